/*
 * The constructor builds the status bar and menus, and AddCommand records each item's id with its
 * handler as it goes. Connections then ties the recorded pairs to the frame in one pass, and the
 * destructor unties them from the same list. A command must therefore be added before the
 * constructor's last step.
 */
#include "app/MainFrame.h"

#include "app/AboutBox.h"
#include "resources/Icons.h"

namespace quillot {

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxFrameNameStr) {
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    statusBar = CreateStatusBar(1, wxSTB_SIZEGRIP, wxID_ANY, wxStatusLineNameStr);
    menuBar = new wxMenuBar(0);

    fileMenu = new wxMenu();
    auto* open = new wxMenuItem(fileMenu, wxID_OPEN, "&Open...\tCtrl+O");
    open->SetBitmap(OpenIcon());
    // The handlers are virtual, so the member pointer stored here reaches a derived class's
    // override when the event comes.
    AddCommand(fileMenu, open, wxCommandEventHandler(MainFrame::OnOpen));
    recentMenu = new wxMenu();
    // Appended directly and not through AddCommand, because an item that opens a submenu has no
    // command to handle. The submenu is left empty here.
    fileMenu->Append(new wxMenuItem(fileMenu, wxID_ANY, "Open &Recent", wxEmptyString,
                                    wxITEM_NORMAL, recentMenu));
    auto* save = new wxMenuItem(fileMenu, wxID_SAVE, "&Save\tCtrl+S");
    save->SetBitmap(SaveIcon());
    AddCommand(fileMenu, save, wxCommandEventHandler(MainFrame::OnSave));
    // Save and Save As start disabled, and nothing in this class enables them.
    save->Enable(false);
    auto* saveAs = new wxMenuItem(fileMenu, wxID_SAVEAS, "Save &As...");
    saveAs->SetBitmap(SaveAsIcon());
    AddCommand(fileMenu, saveAs, wxCommandEventHandler(MainFrame::OnSaveAs));
    saveAs->Enable(false);
    fileMenu->AppendSeparator();
    auto* exit = new wxMenuItem(fileMenu, wxID_EXIT, "E&xit\tCtrl+Q", "Exit the application");
    exit->SetBitmap(ExitIcon());
    AddCommand(fileMenu, exit, wxCommandEventHandler(MainFrame::OnExit));
    menuBar->Append(fileMenu, "&File");

    viewMenu = new wxMenu();
    const struct {
        const char* label;
        wxObjectEventFunction handler;
    } views[] = {
        {"Show &Area Class", wxCommandEventHandler(MainFrame::OnShowAreaClass)},
        {"Show &VRAM and Palette", wxCommandEventHandler(MainFrame::OnShowVramAndPalette)},
        {"Show &Tileset", wxCommandEventHandler(MainFrame::OnShowTileset)},
        {"Show &Map", wxCommandEventHandler(MainFrame::OnShowMap)},
        {"Show Mi&nimap", wxCommandEventHandler(MainFrame::OnShowMinimap)},
    };
    // The table pairs each label with its handler, so another view needs only another row.
    // wxITEM_CHECK is what allows the Check call below, and each view starts ticked.
    for (const auto& view : views) {
        auto* item = new wxMenuItem(viewMenu, wxID_ANY, view.label, wxEmptyString, wxITEM_CHECK);
        AddCommand(viewMenu, item, view.handler);
        item->Check(true);
    }
    menuBar->Append(viewMenu, "&View");

    toolsMenu = new wxMenu();
    // Has a fixed public id, unlike the wxID_ANY items, so other code can name this command.
    AddCommand(toolsMenu, new wxMenuItem(toolsMenu, ID_SCREEN_VIEWER, "&Screen Viewer..."),
               wxCommandEventHandler(MainFrame::OnScreenViewer));
    menuBar->Append(toolsMenu, "&Tools");

    exportMenu = new wxMenu();
    AddCommand(exportMenu, new wxMenuItem(exportMenu, wxID_ANY, "This &Tileset..."),
               wxCommandEventHandler(MainFrame::OnExportThisTileset));
    AddCommand(exportMenu, new wxMenuItem(exportMenu, wxID_ANY, "&All Tilesets..."),
               wxCommandEventHandler(MainFrame::OnExportAllTilesets));
    exportMenu->AppendSeparator();
    AddCommand(exportMenu, new wxMenuItem(exportMenu, wxID_ANY, "This &Map..."),
               wxCommandEventHandler(MainFrame::OnExportThisMap));
    AddCommand(exportMenu, new wxMenuItem(exportMenu, wxID_ANY, "This &Plane..."),
               wxCommandEventHandler(MainFrame::OnExportThisPlane));
    AddCommand(exportMenu, new wxMenuItem(exportMenu, wxID_ANY, "A&ll Planes..."),
               wxCommandEventHandler(MainFrame::OnExportAllPlanes));
    menuBar->Append(exportMenu, "&Export to .PNG");
    // The Help items bind their own handlers to the frame and so stay out of `commands_`. It has
    // to come before SetMenuBar.
    AddHelpMenu(this, menuBar);

    SetMenuBar(menuBar);
    Connections(true);
}

// Runs after a derived class's own destructor, when its overrides can no longer be called.
MainFrame::~MainFrame() { Connections(false); }

void MainFrame::AddCommand(wxMenu* menu, wxMenuItem* item, wxObjectEventFunction handler) {
    menu->Append(item);
    // The id is read from the item and not from what was passed in: for wxID_ANY the toolkit picks
    // a real id when the item is made, and Connect needs that one.
    commands_.push_back({item->GetId(), handler});
}

// The commands were recorded in menu order, which is also handler order.
void MainFrame::Connections(bool connect) {
    if (connect) {
        Connect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MainFrame::OnClose));
        for (const Command& c : commands_) Connect(c.id, wxEVT_MENU, c.handler);
    } else {
        Disconnect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MainFrame::OnClose));
        // Disconnect removes an entry only if id, event type and handler all match, which is why
        // both directions walk the same recorded list.
        for (const Command& c : commands_) Disconnect(c.id, wxEVT_MENU, c.handler);
    }
}

}  // namespace quillot

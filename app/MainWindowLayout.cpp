/*
 * Builds the frame's status bar, menus and extra shortcut keys in one constructor and leaves every
 * command unbound for the derived class. Most items get an automatic id, so they are reached
 * through the protected pointers; Open, Exit and Screen Viewer have fixed ids and need none. Menus
 * are filled, hung on the bar, and the bar is attached to the frame, which from then on owns them.
 * The shortcut table comes last because it needs the ids of finished items.
 */
#include "app/MainWindowLayout.h"

#include <wx/accel.h>

#include "app/AboutBox.h"
#include "resources/Icons.h"

namespace quillot {

MainWindowLayout::MainWindowLayout(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxFrameNameStr) {
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    statusBar = CreateStatusBar(1, wxSTB_SIZEGRIP, wxID_ANY, wxStatusLineNameStr);
    menuBar = new wxMenuBar(0);

    fileMenu = new wxMenu();
    auto* open = new wxMenuItem(fileMenu, wxID_OPEN, "&Open...\tCtrl+O");
    open->SetBitmap(OpenIcon());
    fileMenu->Append(open);
    // Left empty here: the derived window hands it to its file history, which fills it.
    recentMenu = new wxMenu();
    fileMenu->Append(new wxMenuItem(fileMenu, wxID_ANY, "Open &Recent", wxEmptyString,
                                    wxITEM_NORMAL, recentMenu));
    fileMenu->AppendSeparator();
    auto* exit = new wxMenuItem(fileMenu, wxID_EXIT, "E&xit\tCtrl+Q", "Exit the application");
    exit->SetBitmap(ExitIcon());
    fileMenu->Append(exit);
    menuBar->Append(fileMenu, "&File");

    editMenu = new wxMenu();
    copyRoomItem = editMenu->Append(wxID_ANY, "&Copy Room Picture\tCtrl+C");
    menuBar->Append(editMenu, "&Edit");

    viewMenu = new wxMenu();
    // The order must match ViewItem, because the index of a label is also the column its item
    // shows or hides.
    const char* const viewLabels[kViewItemCount] = {
        "Show &Area Class", "Show &VRAM and Palette", "Show &Tileset", "Show &Map",
        "Show Mi&nimap"};
    for (int v = 0; v < kViewItemCount; ++v) {
        viewItems[v] = viewMenu->AppendCheckItem(wxID_ANY, viewLabels[v]);
        // Columns start out shown, so the marks must start out set.
        viewItems[v]->Check(true);
    }
    viewMenu->AppendSeparator();
    planeMapItem = viewMenu->Append(wxID_ANY, "&Plane Map\tCtrl+M");
    contentsItem = viewMenu->AppendCheckItem(wxID_ANY, "Room &Contents");
    animateItem = viewMenu->AppendCheckItem(wxID_ANY, "&Animate Tiles");
    // Neighbouring radio items form one group, so a separator between them would split the choice.
    // The first is selected at the start, and the index in stateItems picks the state from
    // kRoomStates.
    auto* stateMenu = new wxMenu();
    stateItems[0] = stateMenu->AppendRadioItem(wxID_ANY, "As &Decoded");
    stateItems[1] = stateMenu->AppendRadioItem(wxID_ANY, "As &First Seen");
    stateItems[2] = stateMenu->AppendRadioItem(wxID_ANY, "&After the Room's Changes");
    viewMenu->AppendSubMenu(stateMenu, "Room &State");
    viewMenu->AppendSeparator();
    zoomInItem = viewMenu->Append(wxID_ANY, "Zoom &In\tCtrl+=");
    zoomOutItem = viewMenu->Append(wxID_ANY, "Zoom &Out\tCtrl+-");
    actualSizeItem = viewMenu->Append(wxID_ANY, "&Actual Size\tCtrl+0");
    fitItem = viewMenu->AppendCheckItem(wxID_ANY, "&Fit to Window");
    // Only the starting mark; the derived constructor sets it again from the saved zoom.
    fitItem->Check(true);
    menuBar->Append(viewMenu, "&View");

    goMenu = new wxMenu();
    goToRoomItem = goMenu->Append(wxID_ANY, "&Room...\tCtrl+G");
    goToPlaceItem = goMenu->Append(wxID_ANY, "&Place...\tCtrl+P");
    goMenu->AppendSeparator();
    backItem = goMenu->Append(wxID_ANY, "&Back\tAlt+Left", "Show the room shown before");
    forwardItem = goMenu->Append(wxID_ANY, "&Forward\tAlt+Right", "Show the room Back left");
    menuBar->Append(goMenu, "&Go");

    toolsMenu = new wxMenu();
    // A fixed id, because the handler is bound by the constant and no pointer to the item is kept.
    toolsMenu->Append(ID_SCREEN_VIEWER, "&Screen Viewer...");
    objectsItem = toolsMenu->Append(wxID_ANY, "&Objects...", "Every object id with its sprites, bytes and rooms");
    menuBar->Append(toolsMenu, "&Tools");

    exportMenu = new wxMenu();
    exportThisTilesetItem = exportMenu->Append(wxID_ANY, "This &Tileset...");
    exportAllTilesetsItem = exportMenu->Append(wxID_ANY, "&All Tilesets...");
    exportMenu->AppendSeparator();
    exportThisMapItem = exportMenu->Append(wxID_ANY, "This &Map...");
    exportThisPlaneItem = exportMenu->Append(wxID_ANY, "This &Plane...");
    exportAllPlanesItem = exportMenu->Append(wxID_ANY, "A&ll Planes...");
    exportAllMinimapsItem = exportMenu->Append(wxID_ANY, "All &Minimaps...");
    exportMenu->AppendSeparator();
    exportAtlasItem = exportMenu->Append(wxID_ANY, "Web &Atlas...");
    exportMenu->AppendSeparator();
    openExportFolderItem = exportMenu->Append(wxID_ANY, "Open Export &Folder",
                                              "Open the folder the last export wrote into");
    openAtlasItem = exportMenu->Append(wxID_ANY, "Open Atlas in &Browser",
                                       "Open the last web atlas written in the browser");
    menuBar->Append(exportMenu, "&Export to .PNG");
    AddHelpMenu(this, menuBar);

    SetMenuBar(menuBar);
    // The keypad's keys and Ctrl++ zoom as well.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, WXK_NUMPAD_ADD, zoomInItem->GetId()},
                                 {wxACCEL_CTRL, '+', zoomInItem->GetId()},
                                 {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, zoomOutItem->GetId()},
                                 {wxACCEL_CTRL, WXK_NUMPAD0, actualSizeItem->GetId()}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

}  // namespace quillot

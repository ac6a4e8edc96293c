/*
 * Runs the main window from start to close: the constructor builds the panel, restores the saved
 * settings and binds the commands, and OnClose writes the settings back. The open dialog, the
 * recent list and dropped files meet in OpenRomFile, which loads through the panel and then
 * updates the recent list, title and status line. Menu commands read the loaded model through the
 * panel. The plane window is made on first use and shares the panel and the settings store with
 * this frame.
 */
#include "app/QuillotFrame.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "app/ExportCommands.h"
#include "app/WindowPlaces.h"
#include "model/ImageCoverage.h"
#include "model/ImageKind.h"
#include "views/PictureBitmaps.h"
#include "views/ScreenViewDialog.h"

namespace quillot {

QuillotFrame::QuillotFrame(wxWindow* parent, wxWindowID id)
    : MainFrame(parent, id),
      panel(nullptr),
      dropTarget(nullptr),
      fileHistory(9, wxID_FILE1),
      // Values at the root of the per-user store (SettingsStore.h).
      config("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString,
             wxCONFIG_USE_LOCAL_FILE) {
    // The panel has to exist before BindEvents, which sets callbacks on it.
    BuildContent();
    // The menu is attached before Load, so the files read from the store appear in it.
    fileHistory.UseMenu(recentMenu);
    fileHistory.Load(config);
    RestoreWindowPlace(config, *this);
    // SetDropTarget passes ownership to the window, which deletes the target; the member only
    // points at it.
    dropTarget = new QuillotDropTarget(this);
    SetDropTarget(dropTarget);
    BindEvents();
}

void QuillotFrame::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &QuillotFrame::OnClose, this);
    Bind(wxEVT_MENU, &QuillotFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &QuillotFrame::OnExit, this, wxID_EXIT);
    // The ids wxID_FILE1 to wxID_FILE9 match the nine entries the history was made to hold.
    Bind(wxEVT_MENU, &QuillotFrame::OnRecentFile, this, wxID_FILE1, wxID_FILE9);
    for (int v = 0; v < kViewItemCount; ++v) {
        // Each lambda keeps its own copy of the item, which tells the shared handler which column
        // to switch.
        const auto item = static_cast<ViewItem>(v);
        Bind(wxEVT_MENU, [this, item](wxCommandEvent& event) { OnShowColumn(event, item); },
             viewItems[v]->GetId());
    }
    Bind(wxEVT_MENU, &QuillotFrame::OnScreenViewer, this, ID_SCREEN_VIEWER);
    Bind(wxEVT_MENU, &QuillotFrame::OnPlaneMap, this, planeMapItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyRoomPicture(); }, copyRoomItem->GetId());
    // A hidden plane window is not kept up to date; OnPlaneMap calls Follow when it shows the
    // window again.
    panel->onRoomShown = [this] {
        if (planeWindow_ && planeWindow_->IsShown()) planeWindow_->Follow();
    };
    panel->onHoverText = [this](const wxString& text) { ShowStatus(text); };
    const struct {
        wxMenuItem* item;
        void (*run)(wxWindow*, const QuillotPanel&);
    } exports[] = {{exportThisTilesetItem, ExportThisTileset},
                   {exportAllTilesetsItem, ExportAllTilesets},
                   {exportThisMapItem, ExportThisMap},
                   {exportThisPlaneItem, ExportThisPlane},
                   {exportAllPlanesItem, ExportAllPlanes},
                   {exportAllMinimapsItem, ExportAllMinimaps},
                   {exportAtlasItem, ExportWebAtlas}};
    for (const auto& command : exports) {
        // Copied out of the table, because the table is a local that is gone by the time a menu
        // command runs.
        const auto run = command.run;
        Bind(wxEVT_MENU, [this, run](wxCommandEvent&) { run(this, *panel); },
             command.item->GetId());
    }
}

void QuillotFrame::BuildContent() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel = new QuillotPanel(this);
    sizer->Add(panel, 1, wxEXPAND, 0);
    // The panel's own size becomes the client size, so the frame fits round it until
    // RestoreWindowPlace puts a saved place over it.
    const wxSize panelSize = panel->GetSize();
    SetSizer(sizer);
    SetClientSize(panelSize);
}

bool QuillotFrame::OpenRomFile(const wxString& path) {
    // The recent list keeps where the file is, not how it was typed: a
    // relative path would name another file from another folder.
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString absolute = name.GetFullPath();
    const FileResult opened = panel->LoadRomFile(absolute);
    // A failed load returns before the recent list, title and status line are touched.
    if (!opened) {
        wxMessageBox("Could not open the file!\n\n" + absolute + ": " +
                         wxString::FromUTF8(opened.Reason().c_str()),
                     "Message", wxOK | wxICON_ERROR, this);
        return false;
    }
    AddToRecentFiles(absolute);
    ShowTitle(absolute);
    standingStatus_ = panel->Model().Game() == Unknown
                          ? "The cartridge title is neither ZELDA NAYRU nor ZELDA DIN: "
                            "read with the Seasons tables"
                          : "";
    // With no hover text, ShowStatus falls back on the standing status set just above, so that has
    // to come first.
    ShowStatus(wxEmptyString);
    // The arrow keys walk the rooms at once.
    panel->mapView->SetFocus();
    // An image that opens but is not all a game's says so once.
    if (const wxString doubts = DescribeDoubts(panel->Model()); !doubts.empty())
        wxMessageBox(absolute + "\n\n" + doubts, "Message", wxOK | wxICON_WARNING, this);
    return true;
}

// Collects up to two paragraphs, one for an unknown title and one for missing tables. An empty
// result means there is nothing to warn about, and OpenRomFile then shows no message. The header
// checksum is looked at only when the title is unknown.
wxString QuillotFrame::DescribeDoubts(const GameData& model) {
    wxString doubts;
    if (model.Game() == Unknown) {
        doubts += "The cartridge title is \"" + wxString::FromUTF8(HeaderTitle(model.Image())) +
                  "\", neither ZELDA NAYRU nor ZELDA DIN: the image is read with the Seasons "
                  "tables.";
        if (!HeaderChecksumMatches(model.Image()))
            doubts += " Its header checksum does not match either: it may be no cartridge "
                      "image at all.";
    }
    if (const std::string missing = DescribeMissingTables(model); !missing.empty()) {
        if (!doubts.empty()) doubts += "\n\n";
        wxString sentence = wxString::FromUTF8(missing);
        sentence[0] = wxToupper(sentence[0]);
        doubts += sentence + ". The views show what the file has; what lies past its end "
                             "reads as 0xFF bytes.";
    }
    return doubts;
}

void QuillotFrame::ShowTitle(const wxString& path) {
    const GameId game = panel->Model().Game();
    const wxString variant = game == Ages ? "Ages" : game == Seasons ? "Seasons" : "unrecognised";
    SetTitle("Quillot - " + wxFileName(path).GetFullName() + " (" + variant + ")");
}

void QuillotFrame::ShowStatus(const wxString& hover) {
    SetStatusText(hover.empty() ? standingStatus_ : hover);
}

// Draws the room afresh from the model, so the zoom of the view on screen plays no part. False
// means no image, no usable bitmap, or a clipboard that could not be opened or filled.
bool QuillotFrame::CopyRoomPicture() {
    if (!panel->HasImage()) return false;
    const GameData& model = panel->Model();
    const wxBitmap picture =
        ToBitmap(RenderRoom(model.Metatiles(), model.RoomLayout()), model.Colours());
    if (!picture.IsOk()) return false;
    // The locker closes the clipboard again on every way out of the function.
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    return wxTheClipboard->SetData(new wxBitmapDataObject(picture));
}

void QuillotFrame::OnPlaneMap(wxCommandEvent&) {
    if (!panel->HasImage()) {
        ShowStatus("Open a cartridge to see its planes");
        return;
    }
    if (!planeWindow_) {
        planeWindow_ = new PlaneWindow(this, *panel);
        // When the plane window is destroyed the pointer is cleared, and the next command makes a
        // new one. Destroy events of child windows travel up to this handler too, hence the test
        // that the event is about the window itself.
        planeWindow_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == planeWindow_) planeWindow_ = nullptr;
            event.Skip();
        });
        RestorePlaneView(config, *planeWindow_);
    }
    planeWindow_->Show();
    planeWindow_->Follow();
    planeWindow_->Raise();
}

// The list keeps one entry per file, whatever the letter case it was
// opened under; the latest spelling goes to the top.
void QuillotFrame::AddToRecentFiles(const wxString& path) {
    // Runs from the end so that a removal does not shift entries still to be checked. The test
    // comes before the decrement: three entries give 2, 1, 0, and an empty list ends at once
    // without the unsigned index wrapping.
    for (size_t i = fileHistory.GetCount(); i-- > 0;)
        if (fileHistory.GetHistoryFile(i).IsSameAs(path, false)) fileHistory.RemoveFileFromHistory(i);
    fileHistory.AddFileToHistory(path);
}

void QuillotFrame::OnClose(wxCloseEvent&) {
    // Both windows are saved while they still exist, as the values are read from them.
    SaveWindowPlace(config, *this);
    if (planeWindow_) SavePlaneView(config, *planeWindow_);
    // The plane window reads the panel: it goes first.
    if (planeWindow_) {
        PlaneWindow* window = planeWindow_;
        // Cleared before Destroy, so a room change arriving meanwhile finds no plane window to
        // update.
        planeWindow_ = nullptr;
        window->Destroy();
    }
    fileHistory.Save(config);
    config.Flush();
    Destroy();
}

void QuillotFrame::OnOpen(wxCommandEvent&) {
    wxFileDialog dialog(this);
    dialog.SetWildcard("Game Boy ROM Images (*.gb;*.gbc)|*.gb;*.gbc");
    if (dialog.ShowModal() != wxID_OK) return;
    OpenRomFile(dialog.GetPath());
}

// Closing sends the event that OnClose handles, so leaving by the menu saves the settings too.
void QuillotFrame::OnExit(wxCommandEvent&) { Close(false); }

void QuillotFrame::OnRecentFile(wxCommandEvent& event) {
    // Ids become list positions: wxID_FILE1 gives 0 and wxID_FILE1 + 2 gives 2. A position past
    // the present count is ignored.
    const size_t index = size_t(event.GetId() - wxID_FILE1);
    if (index >= fileHistory.GetCount()) return;
    OpenRomFile(fileHistory.GetHistoryFile(index));
}

// The panel is laid out again so that its sizers take account of the column that came or went.
void QuillotFrame::ShowColumn(wxWindow* column, bool show) {
    column->Show(show);
    panel->Layout();
}

void QuillotFrame::OnShowColumn(wxCommandEvent& event, ViewItem item) {
    // The order has to follow the ViewItem values, which index this table.
    wxWindow* const columns[kViewItemCount] = {panel->areaClassColumn, panel->vramPaletteColumn,
                                               panel->tilesetColumn, panel->mapColumn,
                                               panel->minimapColumn};
    ShowColumn(columns[item], event.IsChecked());
    // Of the columns, only this one also makes the window shrink to its smallest size.
    if (item == kAreaClass) {
        Layout();
        SetSize(0, 0);  // the window system keeps the smallest size it allows
    }
}

void QuillotFrame::OnScreenViewer(wxCommandEvent&) {
    ScreenViewDialog dialog(this, wxID_ANY, "Screen Viewer", wxDefaultPosition, wxSize(869, 494),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The view gets its image before the dialog appears; ShowModal returns only when the dialog is
    // closed.
    dialog.viewPanel->Attach(panel->Image());
    dialog.viewPanel->RefreshAll();
    dialog.ShowModal();
}

}  // namespace quillot

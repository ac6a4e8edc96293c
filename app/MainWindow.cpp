/*
 * Runs the main window: its constructor builds the panel, restores the saved settings and binds
 * the menu items, and the handlers then pass each command to the shared document, the panel or a
 * dialog. Opening goes through OpenRomFile, which loads the document, then renews the recent list,
 * the title and the status line. Views follow the document through subscriptions, so the window
 * and its children must be gone before document_ is. Menu check marks double as state:
 * contentsItem and animateItem are read back when a window is made or the settings are saved.
 * OnClose writes the settings while the windows they describe still exist.
 */
#include "app/MainWindow.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "app/ExportCommands.h"
#include "app/HistoryCommands.h"
#include "app/ObjectsCommand.h"
#include "app/PlaceCommand.h"
#include "app/WindowPlaces.h"
#include "document/RoomTarget.h"
#include "document/ShownPictures.h"
#include "export/batch/BatchExport.h"
#include "model/ImageChecks.h"
#include "model/ImageCoverage.h"
#include "model/ImageKind.h"
#include "model/RoomStates.h"
#include "views/GoToRoomDialog.h"
#include "views/PictureBitmaps.h"
#include "views/ScreenViewDialog.h"

namespace quillot {

MainWindow::MainWindow(wxWindow* parent, wxWindowID id)
    : MainWindowLayout(parent, id),
      fileHistory_(9, wxID_FILE1),
      // Values at the root of the per-user store (SettingsStore.h).
      config_("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString,
              wxCONFIG_USE_LOCAL_FILE),
      exportMenu_(*this, document_, [this] { return ShownView{contentsItem->IsChecked()}; }) {
    // Comes first because later steps use panel_, and because its SetClientSize would otherwise
    // act on the window after its place is restored.
    BuildContent();
    fileHistory_.UseMenu(recentMenu);
    fileHistory_.Load(config_);
    RestoreWindowPlace(config_, *this);
    dropTarget_ = new QuillotDropTarget(this);
    SetDropTarget(dropTarget_);
    BindEvents();
    // Needs panel_ to exist; planeWindow_ is still null and takes the setting from contentsItem
    // when it is created.
    ShowContents(RestoreContentsShown(config_));
    animator_ = std::make_unique<TileAnimator>(document_);
    animateItem->Check(RestoreTilesAnimated(config_));
    // Checking an item from code sends no menu event, so the animator has to be told separately.
    animator_->Run(animateItem->IsChecked());
    // A zoom the screen has no room for any more is kept, shown as large as
    // the window allows.
    if (const int zoom = RestoreRoomZoom(config_); !SetRoomZoom(zoom)) ShowRoomZoom(zoom);
    // A change in the document replaces any hover text with the standing one. Loads are left out:
    // OpenRomFile sets the line itself after it has rebuilt standingStatus_.
    statusSubscription_ = document_.Subscribe([this](DocumentChange change) {
        if (change != DocumentChange::Loads) ShowStatus(wxEmptyString);
    });
}

// The windows listen to the document: they go while it is still there.
MainWindow::~MainWindow() { DestroyChildren(); }

void MainWindow::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_MENU, &MainWindow::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &MainWindow::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &MainWindow::OnRecentFile, this, wxID_FILE1, wxID_FILE9);
    for (int v = 0; v < kViewItemCount; ++v) {
        // A copy for each handler: the lambda runs long after the loop variable is gone.
        const auto item = static_cast<ViewItem>(v);
        Bind(wxEVT_MENU, [this, item](wxCommandEvent& event) { OnShowColumn(event, item); },
             viewItems[v]->GetId());
    }
    Bind(wxEVT_MENU, &MainWindow::OnScreenViewer, this, ID_SCREEN_VIEWER);
    Bind(wxEVT_MENU,
         [this](wxCommandEvent&) {
             if (!ShowObjectViewer(this, document_)) ShowStatus("Open a cartridge to see its objects");
         },
         objectsItem->GetId());
    Bind(wxEVT_MENU, &MainWindow::OnPlaneMap, this, planeMapItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyRoomPicture(); }, copyRoomItem->GetId());
    Bind(wxEVT_MENU, &MainWindow::OnContents, this, contentsItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { animator_->Run(event.IsChecked()); }, animateItem->GetId());
    for (int s = 0; s < 3; ++s)
        Bind(wxEVT_MENU, [this, s](wxCommandEvent&) { document_.SetRoomState(kRoomStates[s]); },
             stateItems[s]->GetId());
    Bind(wxEVT_MENU, &MainWindow::OnGoToRoom, this, goToRoomItem->GetId());
    Bind(wxEVT_MENU,
         [this](wxCommandEvent&) {
             // False means only that no cartridge is open; a cancelled search returns true, so no
             // message appears for it.
             if (!GoToPlace(this, document_)) ShowStatus("Open a cartridge to find its places");
             panel_->FocusMap();
         },
         goToPlaceItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepRoomZoom(1); }, zoomInItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepRoomZoom(-1); }, zoomOutItem->GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetRoomZoom(1); }, actualSizeItem->GetId());
    // Unchecked, the factor shown stays as the chosen one.
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& event) {
             // RoomScale() is the factor on screen, not the stored choice. If fitting gives 3x,
             // unchecking asks for 3 and the picture keeps its size.
             SetRoomZoom(event.IsChecked() ? kFitRoomZoom : panel_->Scales().RoomScale());
         },
         fitItem->GetId());
    panel_->onHoverText = [this](const wxString& text) { ShowStatus(text); };
    historySubscription_ = BindHistoryCommands(*this, document_, backItem, forwardItem,
                                               [this] { panel_->FocusMap(); });
    // Pairs each export item with the function that runs it; a new export of this kind needs a row
    // here and an item in the layout.
    const struct {
        wxMenuItem* item;
        ExportMenu::Command run;
    } exports[] = {{exportThisTilesetItem, ExportThisTileset},
                   {exportAllTilesetsItem, ExportAllTilesets},
                   {exportThisMapItem, ExportThisMap},
                   {exportThisPlaneItem, ExportThisPlane},
                   {exportAllPlanesItem, ExportAllPlanes},
                   {exportAllMinimapsItem, ExportAllMinimaps},
                   {exportAtlasItem, ExportWebAtlas}};
    for (const auto& command : exports) exportMenu_.Bind(command.item, command.run);
    exportMenu_.BindOpeners(openExportFolderItem, openAtlasItem);
}

// The window takes its first size from the panel, and the sizer then stretches the panel over the
// whole client area.
void MainWindow::BuildContent() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel_ = new EditingPanel(this, document_);
    sizer->Add(panel_, 1, wxEXPAND, 0);
    const wxSize panelSize = panel_->GetSize();
    SetSizer(sizer);
    SetClientSize(panelSize);
}

bool MainWindow::OpenRomFile(const wxString& path) {
    // The recent list keeps where the file is, not how it was typed: a
    // relative path would name another file from another folder.
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString absolute = name.GetFullPath();
    const FileResult opened = document_.Open(std::string(absolute.utf8_str()));
    if (!opened) {
        wxMessageBox("Could not open the file!\n\n" + absolute + ": " +
                         wxString::FromUTF8(opened.Reason().c_str()),
                     "Message", wxOK | wxICON_ERROR, this);
        return false;
    }
    // Reached only after a successful load, so a file that failed to open never enters the list.
    AddToRecentFiles(absolute);
    ShowTitle(absolute);
    // Assigned afresh for each file, so the doubts about the last cartridge do not carry over to
    // the next.
    standingStatus_ = document_.Model().Game() == Unknown
                          ? "The cartridge title is neither ZELDA NAYRU nor ZELDA DIN: "
                            "read with the Seasons tables"
                          : "";
    // A cut, long or modified image says so for as long as it is open.
    for (const std::string& doubt : DescribeImageDoubts(CheckImage(document_.Model().Image()))) {
        wxString sentence = wxString::FromUTF8(doubt);
        sentence[0] = wxToupper(sentence[0]);
        // The separator is left out for the first sentence. A recognised game with two doubts
        // gives "First. Second"; an unknown title puts both after the sentence about the tables.
        standingStatus_ += (standingStatus_.empty() ? "" : ". ") + sentence;
    }
    ShowStatus(wxEmptyString);
    // The arrow keys walk the rooms at once.
    panel_->FocusMap();
    // An image that opens but is not all a game's says so once.
    if (const wxString doubts = DescribeDoubts(document_.Model()); !doubts.empty())
        wxMessageBox(absolute + "\n\n" + doubts, "Message", wxOK | wxICON_WARNING, this);
    return true;
}

// Gathers up to two paragraphs: one about the title, one about missing tables. The header checksum
// is looked at only when the title is unknown, as a further sign that the file is something else.
wxString MainWindow::DescribeDoubts(const GameData& model) {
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
        // A blank line parts the paragraphs, needed only when the title has already put one there.
        if (!doubts.empty()) doubts += "\n\n";
        wxString sentence = wxString::FromUTF8(missing);
        sentence[0] = wxToupper(sentence[0]);
        doubts += sentence + ". The views show what the file has; what lies past its end "
                             "reads as 0xFF bytes.";
    }
    return doubts;
}

// Gives, for example, "Quillot - game.gbc (Ages)", with the doubts after a dash if there are some.
// Reads the document, so it must follow a successful Open.
void MainWindow::ShowTitle(const wxString& path) {
    const GameId game = document_.Model().Game();
    const wxString variant = game == Ages ? "Ages" : game == Seasons ? "Seasons" : "unrecognised";
    const std::string doubts = ImageDoubtWords(CheckImage(document_.Model().Image()));
    SetTitle("Quillot - " + wxFileName(path).GetFullName() + " (" + variant + ")" +
             (doubts.empty() ? wxString() : " - " + wxString::FromUTF8(doubts)));
}

// Hover text comes first, then the note about a room shown alone, then the standing text. Passing
// an empty string therefore restores whichever of the last two applies.
void MainWindow::ShowStatus(const wxString& hover) {
    if (!hover.empty()) {
        SetStatusText(hover);
    } else if (const auto& alone = document_.Alone()) {
        SetStatusText(wxString::FromUTF8(AloneRoomStatus({alone->group, alone->room}).c_str()));
    } else {
        SetStatusText(standingStatus_);
    }
}

// Keeps the menu mark, the panel and an open plane window in agreement; change the setting through
// here rather than on one of them.
void MainWindow::ShowContents(bool show) {
    contentsItem->Check(show);
    panel_->ShowContents(show);
    if (planeWindow_) planeWindow_->ShowContents(show);
}

void MainWindow::OnContents(wxCommandEvent& event) { ShowContents(event.IsChecked()); }

void MainWindow::OnGoToRoom(wxCommandEvent&) {
    if (!document_.HasImage()) {
        ShowStatus("Open a cartridge to go to its rooms");
        return;
    }
    RoomAddress start;
    if (const auto& alone = document_.Alone()) {
        start = {alone->group, alone->room};
    } else {
        // Works on a copy, so narrowing the coordinates leaves the document's selection alone.
        RoomSelection room = document_.Current();
        // Keeps the low four bits, giving 0 to 15: an x of 18 becomes 2.
        room.x &= 15;
        room.y &= 15;
        const ResolvedRoom place = document_.Model().ResolveRoom(room);
        // The dialog starts from the low byte of the resolved room number, so 0x123 is offered as
        // 0x23 with its group beside it.
        start = {place.roomGroup, place.room & 0xFF};
    }
    GoToRoomDialog dialog(this, start);
    if (dialog.ShowModal() != wxID_OK) return;
    // OK can still come without an address; then the room stays as it is and only the focus moves.
    if (const std::optional<RoomAddress> address = dialog.Address()) ShowRoom(document_, *address);
    panel_->FocusMap();
}

// Works out the space needed, refuses before anything is changed, and otherwise grows the window
// and hands over to ShowRoomZoom.
bool MainWindow::SetRoomZoom(int zoom) {
    ScaledLayout& scales = panel_->Scales();
    // The fit value is a marker, not a factor, so it must not be clamped.
    if (zoom != kFitRoomZoom) zoom = std::clamp(zoom, 1, kMaxViewScale);
    // Fitting needs no space of its own: the zero size never exceeds the client area, so the
    // window is not resized.
    const wxSize needs = zoom == kFitRoomZoom ? wxSize() : scales.Needs(zoom, 1);
    // The panel fills the client area (once the frame has laid it out).
    const wxSize have = GetClientSize();
    if (needs.x > have.x || needs.y > have.y) {
        if (IsMaximized() || IsFullScreen()) return false;
        // Each side grows on its own and neither shrinks: 900x500 with a need of 700x600 becomes
        // 900x600.
        const wxSize client(std::max(have.x, needs.x), std::max(have.y, needs.y));
        // Adds the borders, menu and status bar, since the screen has to hold the whole frame. If
        // they take 16x59, a client area of 900x600 needs 916x659.
        const wxSize outer = client + (GetSize() - GetClientSize());
        const int display = wxDisplay::GetFromWindow(this);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : unsigned(display)).GetClientArea();
        if (outer.x > screen.width || outer.y > screen.height) return false;
        // Set before the resize, so that a layout set off by the new size already works with the
        // new zoom.
        scales.SetRoomZoom(zoom);
        SetClientSize(client);
        // Grown to the right and down, then moved back onto the screen.
        wxRect place(GetPosition(), outer);
        // GetRight() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a frame
        // 916 wide at x 1200 moves to 1920 - 916 = 1004. The outer max keeps the left edge on the
        // screen.
        place.x = std::max(screen.x, std::min(place.x, screen.GetRight() + 1 - place.width));
        place.y = std::max(screen.y, std::min(place.y, screen.GetBottom() + 1 - place.height));
        Move(place.GetPosition());
    }
    ShowRoomZoom(zoom);
    return true;
}

// Never resizes the frame, which lets the constructor keep a saved zoom that SetRoomZoom refused.
void MainWindow::ShowRoomZoom(int zoom) {
    panel_->Scales().SetRoomZoom(zoom);
    fitItem->Check(zoom == kFitRoomZoom);
    Layout();
    // The frame's layout may leave the panel's size unchanged, so the panel is told to arrange its
    // views for the new zoom.
    panel_->Layout();
}

void MainWindow::StepRoomZoom(int step) {
    const ScaledLayout& scales = panel_->Scales();
    // Counts from the factor shown: with 5 chosen but only 3 fitting, Zoom In asks for 4.
    const int zoom = scales.RoomScale() + step;
    if (zoom < 1) return;
    // The upper limit is tested here because SetRoomZoom would clamp the factor and report
    // success, and no message would appear.
    if (zoom > kMaxViewScale || !SetRoomZoom(zoom))
        SetStatusText(wxString::Format("No room on the screen for the room view at %dx", zoom));
}

bool MainWindow::CopyRoomPicture() {
    if (!document_.HasImage()) return false;
    const GameData& model = document_.Model();
    // What the view shows: the markers too while Room Contents is on.
    const wxBitmap picture =
        contentsItem->IsChecked()
            ? ToBitmap(ShownRoomWithContents(document_))
            : ToBitmap(RenderRoom(model.Metatiles(), model.RoomLayout()), model.Colours());
    if (!picture.IsOk()) return false;
    // Closes the clipboard again on every way out of the function.
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    return wxTheClipboard->SetData(new wxBitmapDataObject(picture));
}

void MainWindow::OnPlaneMap(wxCommandEvent&) {
    if (!document_.HasImage()) {
        ShowStatus("Open a cartridge to see its planes");
        return;
    }
    // One window is kept and reused; the saved view is restored only when it is created, not each
    // time the command is given.
    if (!planeWindow_) {
        planeWindow_ = new PlaneWindow(this, document_);
        planeWindow_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            // Destroy events also travel up from the child windows, so the pointer is cleared only
            // when the plane window itself goes.
            if (event.GetEventObject() == planeWindow_) planeWindow_ = nullptr;
            event.Skip();
        });
        RestorePlaneView(config_, *planeWindow_);
        planeWindow_->ShowContents(contentsItem->IsChecked());
    }
    planeWindow_->Show();
    planeWindow_->Follow();
    planeWindow_->Raise();
}

// The list keeps one entry per file, whatever the letter case it was
// opened under; the latest spelling goes to the top.
void MainWindow::AddToRecentFiles(const wxString& path) {
    // Runs backwards because a removal shifts the later entries down. With three entries i takes
    // 2, 1, 0, and the test before the decrement stops the unsigned index from wrapping.
    for (size_t i = fileHistory_.GetCount(); i-- > 0;)
        if (fileHistory_.GetHistoryFile(i).IsSameAs(path, false))
            fileHistory_.RemoveFileFromHistory(i);
    fileHistory_.AddFileToHistory(path);
}

// Saves first and destroys last, since the settings are read from live menu items and windows.
void MainWindow::OnClose(wxCloseEvent&) {
    SaveWindowPlace(config_, *this);
    SaveContentsShown(config_, contentsItem->IsChecked());
    SaveTilesAnimated(config_, animateItem->IsChecked());
    animator_.reset();
    SaveRoomZoom(config_, panel_->Scales().RoomZoom());
    if (planeWindow_) SavePlaneView(config_, *planeWindow_);
    if (planeWindow_) {
        PlaneWindow* window = planeWindow_;
        // Cleared before Destroy, so nothing here can reach the dying window; its destroy handler
        // then finds no match.
        planeWindow_ = nullptr;
        window->Destroy();
    }
    fileHistory_.Save(config_);
    config_.Flush();
    // The event is handled here and not skipped, so the frame has to destroy itself.
    Destroy();
}

void MainWindow::OnOpen(wxCommandEvent&) {
    wxFileDialog dialog(this);
    dialog.SetWildcard("Game Boy ROM Images (*.gb;*.gbc)|*.gb;*.gbc");
    if (dialog.ShowModal() != wxID_OK) return;
    OpenRomFile(dialog.GetPath());
}

// Goes through the close event, so leaving by the menu saves the settings just as the close button
// does.
void MainWindow::OnExit(wxCommandEvent&) { Close(false); }

void MainWindow::OnRecentFile(wxCommandEvent& event) {
    // The nine ids run in sequence, so wxID_FILE1 + 2 is entry 2 of the list, counted from 0.
    const size_t index = size_t(event.GetId() - wxID_FILE1);
    if (index >= fileHistory_.GetCount()) return;
    OpenRomFile(fileHistory_.GetHistoryFile(index));
}

void MainWindow::OnShowColumn(wxCommandEvent& event, ViewItem item) {
    // The View items are in the order of the panel's columns.
    panel_->ShowColumn(static_cast<EditingPanel::Column>(item), event.IsChecked());
    if (item == kAreaClass) {
        Layout();
        SetSize(0, 0);  // the window system keeps the smallest size it allows
    }
}

void MainWindow::OnScreenViewer(wxCommandEvent&) {
    ScreenViewDialog dialog(this, wxID_ANY, "Screen Viewer", wxDefaultPosition, wxSize(869, 494),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.viewPanel->Attach(document_.Image());
    dialog.viewPanel->RefreshAll();
    dialog.ShowModal();
}

}  // namespace quillot

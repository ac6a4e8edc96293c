#pragma once
// The main window: the open cartridge (the document the windows share),
// the editing panel that fills the window, the open commands, the
// recent-files list with its settings store, drag and drop, and the View,
// Tools and Export commands.

#include <memory>

#include <wx/filehistory.h>

#include "app/ExportMenu.h"
#include "app/MainWindowLayout.h"
#include "app/QuillotDropTarget.h"
#include "app/RoomVariantMenu.h"
#include "app/SettingsStore.h"
#include "app/TileAnimator.h"
#include "document/CartridgeDocument.h"
#include "views/EditingPanel.h"
#include "views/PlaneWindow.h"

namespace quillot {

class MainWindow : public MainWindowLayout {
public:
    MainWindow(wxWindow* parent, wxWindowID id);
    ~MainWindow() override;

    // Every way of opening a cartridge ends here; true when it is now shown.
    // A file that cannot be read is named in a message box, with the reason,
    // and nothing else changes.
    bool OpenRomFile(const wxString& path);

    // The plane window, opened by View > Plane Map; null until then.
    PlaneWindow* PlaneMap() const { return planeWindow_; }
    // Puts the current room's picture (as "This Map" exports it) on the
    // clipboard; false when there is none or the clipboard is busy.
    bool CopyRoomPicture();

    // View > Zoom: the room view at a chosen whole factor, or kFitRoomZoom
    // (the largest the window gives room for). A factor that needs a larger
    // window makes it larger; false (and nothing changes) when the screen,
    // or a maximised window, has no room for it. A window made smaller
    // later shows the room view smaller, never cut off.
    bool SetRoomZoom(int zoom);

    const CartridgeDocument& Document() const { return document_; }
    const ExportMenu& Exports() const { return exportMenu_; }
    const wxFileHistory& RecentFiles() const { return fileHistory_; }

private:
    friend class PanelTestAccess;

    void BuildContent();
    void BindEvents();
    void OnClose(wxCloseEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnShowColumn(wxCommandEvent& event, ViewItem item);
    void OnScreenViewer(wxCommandEvent& event);
    void OnPlaneMap(wxCommandEvent& event);
    void OnContents(wxCommandEvent& event);
    void OnGoToRoom(wxCommandEvent& event);
    // Zoom In (+1) and Zoom Out (-1) from the factor shown.
    void StepRoomZoom(int step);
    // The zoom set, with the window as large as it is.
    void ShowRoomZoom(int zoom);
    void ShowContents(bool show);
    void ShowSprites(bool show);
    void ShowTitle(const wxString& path);
    // What a person should know about an image that opened: a title of
    // neither game, a file too short for the game's tables. Empty when none.
    static wxString DescribeDoubts(const GameData& model);
    // The standing status text (about the cartridge), or a hover text.
    void ShowStatus(const wxString& hover);
    void AddToRecentFiles(const wxString& path);

    // Declared first: the windows below listen to it.
    CartridgeDocument document_;
    std::unique_ptr<TileAnimator> animator_;  // after the document: it subscribes to it
    std::unique_ptr<RoomVariantMenu> variantMenu_;
    EditingPanel* panel_ = nullptr;
    QuillotDropTarget* dropTarget_ = nullptr;
    wxFileHistory fileHistory_;
    SettingsStore config_;
    PlaneWindow* planeWindow_ = nullptr;
    ExportMenu exportMenu_;
    wxString standingStatus_;
    // Keeps the status line about a room shown alone up to date.
    CartridgeDocument::Subscription statusSubscription_;
    // Enables Go > Back and Forward.
    CartridgeDocument::Subscription historySubscription_;
};

}  // namespace quillot

#pragma once
// Layout of the main window: status bar and menu bar. MainWindow binds
// the menu items to their commands.

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace quillot {

class MainWindowLayout : public wxFrame {
public:
    MainWindowLayout(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Quillot",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                     long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);

    enum { ID_SCREEN_VIEWER = 1000 };

protected:
    wxStatusBar* statusBar;
    wxMenuBar* menuBar;
    wxMenu* fileMenu;
    wxMenu* recentMenu;
    wxMenu* editMenu;
    wxMenu* viewMenu;
    wxMenu* goMenu;
    wxMenu* toolsMenu;
    wxMenu* exportMenu;

    // The View items, one per column of the editing panel, in menu order.
    enum ViewItem { kAreaClass, kVramAndPalette, kTileset, kMap, kMinimap, kViewItemCount };
    wxMenuItem* viewItems[kViewItemCount];
    wxMenuItem* planeMapItem;
    wxMenuItem* contentsItem;
    wxMenuItem* animateItem;
    wxMenuItem* stateItems[3];  // View > Room State, in kRoomStates' order
    // The room view's zoom; "Fit to Window" is checked while it fits.
    wxMenuItem* zoomInItem;
    wxMenuItem* zoomOutItem;
    wxMenuItem* actualSizeItem;
    wxMenuItem* fitItem;
    wxMenuItem* goToRoomItem;
    wxMenuItem* goToPlaceItem;
    wxMenuItem* backItem;
    wxMenuItem* forwardItem;
    wxMenuItem* copyRoomItem;
    wxMenuItem* objectsItem;
    wxMenuItem* exportThisTilesetItem;
    wxMenuItem* exportAllTilesetsItem;
    wxMenuItem* exportThisMapItem;
    wxMenuItem* exportThisPlaneItem;
    wxMenuItem* exportAllPlanesItem;
    wxMenuItem* exportAllMinimapsItem;
    wxMenuItem* exportAtlasItem;
    wxMenuItem* openExportFolderItem;
    wxMenuItem* openAtlasItem;
};

}  // namespace quillot

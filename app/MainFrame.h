#pragma once
// Layout of the main window: status bar, menu bar and one virtual handler
// per command. The handlers only let their event go on; QuillotFrame gives
// them their behaviour.

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <vector>

namespace quillot {

class MainFrame : public wxFrame {
public:
    MainFrame(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Quillot",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
              long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    ~MainFrame() override;

    enum { ID_SCREEN_VIEWER = 1000 };

protected:
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnOpen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSave(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowAreaClass(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowVramAndPalette(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowTileset(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowMap(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowMinimap(wxCommandEvent& event) { event.Skip(); }
    virtual void OnScreenViewer(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportThisTileset(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportAllTilesets(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportThisMap(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportThisPlane(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportAllPlanes(wxCommandEvent& event) { event.Skip(); }

    wxStatusBar* statusBar;
    wxMenuBar* menuBar;
    wxMenu* fileMenu;
    wxMenu* recentMenu;
    wxMenu* viewMenu;
    wxMenu* toolsMenu;
    wxMenu* exportMenu;

private:
    // Ids the toolkit handed out to the automatic items, in handler order.
    struct Command {
        int id;
        wxObjectEventFunction handler;
    };
    std::vector<Command> commands_;

    void AddCommand(wxMenu* menu, wxMenuItem* item, wxObjectEventFunction handler);
    void Connections(bool connect);
};

}  // namespace quillot

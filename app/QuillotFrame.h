#pragma once
// The main window: the editing panel that fills it, the open commands, the
// recent-files list with its settings store, drag and drop, and the View,
// Tools and Export commands.

#include <wx/filehistory.h>
#include <wx/fileconf.h>

#include "app/MainFrame.h"
#include "app/QuillotDropTarget.h"
#include "views/QuillotPanel.h"

namespace quillot {

class QuillotFrame : public MainFrame {
public:
    QuillotFrame(wxWindow* parent, wxWindowID id);

    // Every way of opening a cartridge ends here; true when it is now shown.
    bool OpenRomFile(const wxString& path);

    QuillotPanel* panel;
    QuillotDropTarget* dropTarget;
    wxFileHistory fileHistory;
    wxFileConfig config;

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnOpen(wxCommandEvent& event) override;
    void OnSave(wxCommandEvent& event) override;
    void OnSaveAs(wxCommandEvent& event) override;
    void OnExit(wxCommandEvent& event) override;
    void OnShowAreaClass(wxCommandEvent& event) override;
    void OnShowVramAndPalette(wxCommandEvent& event) override;
    void OnShowTileset(wxCommandEvent& event) override;
    void OnShowMap(wxCommandEvent& event) override;
    void OnShowMinimap(wxCommandEvent& event) override;
    void OnScreenViewer(wxCommandEvent& event) override;
    void OnExportThisTileset(wxCommandEvent& event) override;
    void OnExportAllTilesets(wxCommandEvent& event) override;
    void OnExportThisMap(wxCommandEvent& event) override;
    void OnExportThisPlane(wxCommandEvent& event) override;
    void OnExportAllPlanes(wxCommandEvent& event) override;
    void OnRecentFile(wxCommandEvent& event);

private:
    void BuildContent();
    void AddToRecentFiles(const wxString& path);
    void ShowColumn(wxWindow* column, bool show);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillot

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

private:
    void BuildContent();
    void BindEvents();
    void OnClose(wxCloseEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnShowColumn(wxCommandEvent& event, ViewItem item);
    void OnScreenViewer(wxCommandEvent& event);
    void AddToRecentFiles(const wxString& path);
    void ShowColumn(wxWindow* column, bool show);
};

}  // namespace quillot

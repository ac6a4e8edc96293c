#include "app/QuillotFrame.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>

#include "app/ExportCommands.h"
#include "views/ScreenViewDialog.h"

namespace quillot {

wxBEGIN_EVENT_TABLE(QuillotFrame, MainFrame)
    EVT_MENU(wxID_FILE1, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE2, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE3, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE4, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE5, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE6, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE7, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE8, QuillotFrame::OnRecentFile)
    EVT_MENU(wxID_FILE9, QuillotFrame::OnRecentFile)
wxEND_EVENT_TABLE()

QuillotFrame::QuillotFrame(wxWindow* parent, wxWindowID id)
    : MainFrame(parent, id),
      panel(nullptr),
      dropTarget(nullptr),
      fileHistory(9, wxID_FILE1),
      // On this platform the per-user store is a file in the home folder.
      config("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString,
             wxCONFIG_USE_LOCAL_FILE) {
    BuildContent();
    fileHistory.UseMenu(recentMenu);
    fileHistory.Load(config);
    dropTarget = new QuillotDropTarget(this);
    SetDropTarget(dropTarget);
}

void QuillotFrame::BuildContent() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel = new QuillotPanel(this);
    sizer->Add(panel, 1, wxEXPAND, 0);
    const wxSize panelSize = panel->GetSize();
    SetSizer(sizer);
    SetClientSize(panelSize);
}

bool QuillotFrame::OpenRomFile(const wxString& path) {
    if (!panel->LoadRomFile(path)) return false;
    AddToRecentFiles(path);
    return true;
}

// The list keeps one entry per file, whatever the letter case it was
// opened under; the latest spelling goes to the top.
void QuillotFrame::AddToRecentFiles(const wxString& path) {
    for (size_t i = fileHistory.GetCount(); i-- > 0;)
        if (fileHistory.GetHistoryFile(i).IsSameAs(path, false)) fileHistory.RemoveFileFromHistory(i);
    fileHistory.AddFileToHistory(path);
}

void QuillotFrame::OnClose(wxCloseEvent&) {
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

void QuillotFrame::OnSave(wxCommandEvent&) {}
void QuillotFrame::OnSaveAs(wxCommandEvent&) {}

void QuillotFrame::OnExit(wxCommandEvent&) { Close(false); }

void QuillotFrame::OnRecentFile(wxCommandEvent& event) {
    const size_t index = size_t(event.GetId() - wxID_FILE1);
    if (index >= fileHistory.GetCount()) return;
    OpenRomFile(fileHistory.GetHistoryFile(index));
}

void QuillotFrame::ShowColumn(wxWindow* column, bool show) {
    column->Show(show);
    panel->Layout();
}

void QuillotFrame::OnShowAreaClass(wxCommandEvent& event) {
    ShowColumn(panel->areaClassColumn, event.IsChecked());
    Layout();
    SetSize(0, 0);  // the window system keeps the smallest size it allows
}

void QuillotFrame::OnShowVramAndPalette(wxCommandEvent& event) {
    ShowColumn(panel->vramPaletteColumn, event.IsChecked());
}

void QuillotFrame::OnShowTileset(wxCommandEvent& event) {
    ShowColumn(panel->tilesetColumn, event.IsChecked());
}

void QuillotFrame::OnShowMap(wxCommandEvent& event) {
    ShowColumn(panel->mapColumn, event.IsChecked());
}

void QuillotFrame::OnShowMinimap(wxCommandEvent& event) {
    ShowColumn(panel->minimapColumn, event.IsChecked());
}

void QuillotFrame::OnScreenViewer(wxCommandEvent&) {
    ScreenViewDialog dialog(this, wxID_ANY, "Screen Viewer", wxDefaultPosition, wxSize(869, 494),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.viewPanel->model.Attach(panel->cartridgeImage);
    dialog.viewPanel->RefreshAll();
    dialog.ShowModal();
}

void QuillotFrame::OnExportThisTileset(wxCommandEvent&) { ExportThisTileset(this, *panel); }
void QuillotFrame::OnExportAllTilesets(wxCommandEvent&) { ExportAllTilesets(this, *panel); }
void QuillotFrame::OnExportThisMap(wxCommandEvent&) { ExportThisMap(this, *panel); }
void QuillotFrame::OnExportThisPlane(wxCommandEvent&) { ExportThisPlane(this, *panel); }
void QuillotFrame::OnExportAllPlanes(wxCommandEvent&) { ExportAllPlanes(this, *panel); }

}  // namespace quillot

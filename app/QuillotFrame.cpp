#include "app/QuillotFrame.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>

#include "app/ExportCommands.h"
#include "views/ScreenViewDialog.h"

namespace quillot {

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
    BindEvents();
}

void QuillotFrame::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &QuillotFrame::OnClose, this);
    Bind(wxEVT_MENU, &QuillotFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &QuillotFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &QuillotFrame::OnRecentFile, this, wxID_FILE1, wxID_FILE9);
    for (int v = 0; v < kViewItemCount; ++v) {
        const auto item = static_cast<ViewItem>(v);
        Bind(wxEVT_MENU, [this, item](wxCommandEvent& event) { OnShowColumn(event, item); },
             viewItems[v]->GetId());
    }
    Bind(wxEVT_MENU, &QuillotFrame::OnScreenViewer, this, ID_SCREEN_VIEWER);
    const struct {
        wxMenuItem* item;
        void (*run)(wxWindow*, const QuillotPanel&);
    } exports[] = {{exportThisTilesetItem, ExportThisTileset},
                   {exportAllTilesetsItem, ExportAllTilesets},
                   {exportThisMapItem, ExportThisMap},
                   {exportThisPlaneItem, ExportThisPlane},
                   {exportAllPlanesItem, ExportAllPlanes}};
    for (const auto& command : exports) {
        const auto run = command.run;
        Bind(wxEVT_MENU, [this, run](wxCommandEvent&) { run(this, *panel); },
             command.item->GetId());
    }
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

void QuillotFrame::OnShowColumn(wxCommandEvent& event, ViewItem item) {
    wxWindow* const columns[kViewItemCount] = {panel->areaClassColumn, panel->vramPaletteColumn,
                                               panel->tilesetColumn, panel->mapColumn,
                                               panel->minimapColumn};
    ShowColumn(columns[item], event.IsChecked());
    if (item == kAreaClass) {
        Layout();
        SetSize(0, 0);  // the window system keeps the smallest size it allows
    }
}

void QuillotFrame::OnScreenViewer(wxCommandEvent&) {
    ScreenViewDialog dialog(this, wxID_ANY, "Screen Viewer", wxDefaultPosition, wxSize(869, 494),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.viewPanel->Attach(panel->Image());
    dialog.viewPanel->RefreshAll();
    dialog.ShowModal();
}

}  // namespace quillot

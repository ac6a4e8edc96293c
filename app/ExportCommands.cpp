#include "app/ExportCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "export/FileNaming.h"
#include "views/QuillotPanel.h"

namespace quillot {
namespace {

SavePathAnswer& Answer() {
    static SavePathAnswer answer;
    return answer;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

void ShowFailure(wxWindow* parent, const wxString& text) {
    wxMessageBox(text, "Message", wxOK | wxICON_ERROR, parent);
}

void SingleFileFailed(wxWindow* parent) { ShowFailure(parent, "Could not save the file!"); }
void BatchFailed(wxWindow* parent) {
    ShowFailure(parent, "A file failed to save, aborting operation.");
}

// A batch can run for many seconds: a progress dialog shows that the window
// is working. It closes before any message is shown.
class BatchProgress {
public:
    BatchProgress(wxWindow* parent, const wxString& what) : parent_(parent), what_(what) {}

    ExportProgress Callback() {
        return [this](int done, int total) { Update(done, total); };
    }
    void Close() { dialog_.reset(); }

private:
    void Update(int done, int total) {
        if (total <= 0) return;
        const wxString text = wxString::Format("%s: %d of %d files written", what_, done, total);
        if (!dialog_)
            dialog_ = std::make_unique<wxProgressDialog>(
                "Exporting", text, total, parent_, wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
        dialog_->Update(std::min(done, total), text);
    }

    wxWindow* parent_;
    wxString what_;
    std::unique_ptr<wxProgressDialog> dialog_;
};

// A model of the command's own over the panel's image, so that the views'
// selection stays as it is.
std::unique_ptr<GameData> PrivateModel(const QuillotPanel& panel) {
    auto game = std::make_unique<GameData>();
    game->Attach(panel.cartridgeImage);
    return game;
}

}  // namespace

void SetSavePathAnswer(SavePathAnswer answer) { Answer() = std::move(answer); }

wxString AskPngSavePath(wxWindow* parent, const wxString& suggested) {
    if (Answer()) return Answer()(parent, suggested);
    wxFileDialog dialog(parent, "Select a file", wxEmptyString, wxEmptyString,
                        "PNG File (*.png)|*.png",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    dialog.SetFilename(suggested);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

void ExportThisTileset(wxWindow* parent, QuillotPanel& panel) {
    GameData& live = panel.model;
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedTilesetName(live.gameId, live.areaKey)));
    if (path.empty()) return;
    if (!live.ExportTileset(Utf8(path))) SingleFileFailed(parent);
}

void ExportAllTilesets(wxWindow* parent, QuillotPanel& panel) {
    if (!panel.model.HasImage()) return;
    const auto game = PrivateModel(panel);
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedAllTilesetsName(game->gameId)));
    if (path.empty()) return;
    BatchProgress progress(parent, "Tilesets");
    const bool written = game->ExportAllTilesets(StripExtension(Utf8(path)), 0, 128,
                                                 progress.Callback());
    progress.Close();
    if (!written) BatchFailed(parent);
}

void ExportThisMap(wxWindow* parent, QuillotPanel& panel) {
    GameData& live = panel.model;
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(
        parent, FromUtf8(ProposedMapName(live.gameId, panel.currentPlane, live.roomIndex)));
    if (path.empty()) return;
    if (!live.ExportMap(Utf8(path))) SingleFileFailed(parent);
}

void ExportThisPlane(wxWindow* parent, QuillotPanel& panel) {
    if (!panel.model.HasImage()) return;
    const int plane = panel.currentPlane;
    const auto game = PrivateModel(panel);
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedPlaneName(game->gameId, plane)));
    if (path.empty()) return;
    if (!game->ExportPlane(Utf8(path), plane)) SingleFileFailed(parent);
}

void ExportAllPlanes(wxWindow* parent, QuillotPanel& panel) {
    if (!panel.model.HasImage()) return;
    const auto game = PrivateModel(panel);
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedAllPlanesName(game->gameId)));
    if (path.empty()) return;
    BatchProgress progress(parent, "Planes");
    const bool written = game->ExportAllPlanes(StripExtension(Utf8(path)), progress.Callback());
    progress.Close();
    if (!written) BatchFailed(parent);
}

}  // namespace quillot

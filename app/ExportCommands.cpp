#include "app/ExportCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "document/CartridgeDocument.h"
#include "export/Atlas.h"
#include "export/Exports.h"
#include "export/FileNaming.h"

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

// The message box text, then which file and why.
wxString Explained(const char* text, const std::string& path, const FileResult& result) {
    return wxString(text) + "\n\n" + FromUtf8(path) + ": " + FromUtf8(result.Reason());
}

void ReportSingleFile(wxWindow* parent, const std::string& path, const FileResult& result) {
    if (!result) ShowFailure(parent, Explained("Could not save the file!", path, result));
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

// Runs a batch with a progress dialog; on failure names the file the batch
// reports as the first it could not write.
template <class Export>
void RunBatch(wxWindow* parent, const wxString& what, Export exportAll) {
    BatchProgress progress(parent, what);
    BatchOptions options;
    options.progress = progress.Callback();
    const BatchResult written = exportAll(options);
    progress.Close();
    if (written) return;
    ShowFailure(parent, Explained("A file failed to save, aborting operation.", written.failedPath,
                                  written.result));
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

void ExportThisTileset(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString path =
        AskPngSavePath(parent, FromUtf8(ProposedTilesetName(live.Game(), live.Loaded().areaKey)));
    if (path.empty()) return;
    ReportSingleFile(parent, Utf8(path), ExportTileset(live, Utf8(path)));
}

void ExportAllTilesets(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedAllTilesetsName(live.Game())));
    if (path.empty()) return;
    const std::string base = StripExtension(Utf8(path));
    RunBatch(parent, "Tilesets", [&](const BatchOptions& options) {
        return quillot::ExportAllTilesets(live, base, 0, kAreaCount, options);
    });
}

void ExportThisMap(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(
        parent,
        FromUtf8(ProposedMapName(live.Game(), document.Current().plane, live.Loaded().roomIndex)));
    if (path.empty()) return;
    ReportSingleFile(parent, Utf8(path), ExportMap(live, Utf8(path)));
}

void ExportThisPlane(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const int plane = document.Current().plane;
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedPlaneName(live.Game(), plane)));
    if (path.empty()) return;
    ReportSingleFile(parent, Utf8(path), ExportPlane(live, plane, Utf8(path)));
}

void ExportAllPlanes(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedAllPlanesName(live.Game())));
    if (path.empty()) return;
    const std::string base = StripExtension(Utf8(path));
    RunBatch(parent, "Planes", [&](const BatchOptions& options) {
        return quillot::ExportAllPlanes(live, base, options);
    });
}

}  // namespace quillot

namespace quillot {

void ExportAllMinimaps(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString path = AskPngSavePath(parent, FromUtf8(VariantPrefix(live.Game()) + "MINIMAP_"));
    if (path.empty()) return;
    const std::string base = StripExtension(Utf8(path));
    RunBatch(parent, "Minimaps", [&](const BatchOptions& options) {
        return quillot::ExportAllMinimaps(live, base, options);
    });
}

// The atlas goes into the folder chosen; its progress counts planes.
void ExportWebAtlas(wxWindow* parent, const CartridgeDocument& document) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return;
    const wxString suggested = FromUtf8(VariantPrefix(live.Game()) + "ATLAS");
    wxString folder;
    if (Answer()) {
        folder = Answer()(parent, suggested);
    } else {
        wxDirDialog dialog(parent, "Select a folder for the web atlas", wxEmptyString,
                           wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON);
        if (dialog.ShowModal() == wxID_OK) folder = dialog.GetPath();
    }
    if (folder.empty()) return;
    BatchProgress progress(parent, "Web atlas");
    BatchOptions options;
    options.progress = progress.Callback();
    const BatchResult written = ExportAtlas(live, Utf8(folder), options);
    progress.Close();
    if (!written)
        ShowFailure(parent, Explained("A file failed to save, aborting operation.", written.failedPath, written.result));
}

}  // namespace quillot

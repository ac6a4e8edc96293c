/*
 * Each export command takes the same path: stop when the model has no image, get a path from a
 * dialog or from the installed answer, write, and turn the outcome into an ExportReport. Single
 * pictures end in ReportSingleFile; the tileset, plane and minimap batches go through AskBatchBase
 * and RunBatch. The atlas runs those steps itself, as it needs a folder and not a name start. A
 * report with `written` false stands for no image, a cancel or a failure, and a failure has
 * already shown its message by then. The commands share two values that live as long as the
 * program: the installed answer and the last batch folder.
 */
#include "app/ExportCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "document/CartridgeDocument.h"
#include "document/ShownPictures.h"
#include "export/atlas/Atlas.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/batch/FolderSnapshot.h"
#include "export/png/CompactPng.h"
#include "views/BatchFolderDialog.h"
#include "views/BatchProgressDialog.h"

namespace quillot {
namespace {

// Returned by reference, so that SetSavePathAnswer can replace the one function that every dialog
// step here tests first. It starts empty, which tests false and leads to the real dialogs.
SavePathAnswer& Answer() {
    static SavePathAnswer answer;
    return answer;
}

// Dialogs and reports use wxString while the exporters take UTF-8 std::string paths. Converting
// explicitly both ways keeps a folder name with accents intact whatever the locale. FromUTF8 gives
// an empty string for bytes that are not valid UTF-8.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

void ShowFailure(wxWindow* parent, const wxString& text) {
    wxMessageBox(text, "Message", wxOK | wxICON_ERROR, parent);
}

// The message box text, then which file and why.
wxString Explained(const char* text, const std::string& path, const FileResult& result) {
    return wxString(text) + "\n\n" + FromUtf8(path) + ": " + FromUtf8(result.Reason());
}

// "/maps/ROOM.png" gives "/maps"; a bare "ROOM.png" has no folder part and gives the working
// directory, so a report's folder is not left empty for it. A batch base such as "/maps/ROOM_"
// works the same way, its last part being only the start of a name.
wxString FolderOfPath(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    return folder.empty() ? wxFileName::GetCwd() : folder;
}

// The write has already happened when this runs: callers pass its result in as an argument. On
// failure the message names the path and the reason, and the default report goes back with
// `written` still false.
ExportReport ReportSingleFile(wxWindow* parent, const std::string& path, const FileResult& result) {
    ExportReport report;
    if (!result) {
        ShowFailure(parent, Explained("Could not save the file!", path, result));
        return report;
    }
    report.written = true;
    report.summary = "Written to " + FromUtf8(path);
    report.folder = FolderOfPath(FromUtf8(path));
    return report;
}

// The last folder a batch went into, proposed for the next one.
wxString& LastBatchFolder() {
    static wxString folder;
    return folder;
}

// The batches ask for a folder and the start of the names; the base path
// (folder and start), empty when the user cancels.
wxString AskBatchBase(wxWindow* parent, const wxString& title, const wxString& prefix,
                      BatchFolderDialog::Names names) {
    // The answer stands for the whole base path, so neither the dialog nor the remembered folder
    // is touched.
    if (Answer()) return Answer()(parent, prefix);
    wxString folder = LastBatchFolder().empty() ? wxFileName::GetCwd() : LastBatchFolder();
    BatchFolderDialog dialog(parent, title, folder, prefix, true, std::move(names));
    if (dialog.ShowModal() != wxID_OK) return wxString();
    // Stored only after OK, so a cancelled dialog leaves the earlier proposal as it was.
    LastBatchFolder() = dialog.Folder();
    return dialog.Base();
}

// Shared by the plane and minimap dialogs, because both batches name their files alike after the
// prefix.
std::vector<std::string> PlaneNames(const GameData& live, const std::string& prefix) {
    std::vector<std::string> names;
    for (const PlaneFile& file : PlaneBatchFiles(live, prefix)) names.push_back(file.path);
    return names;
}

// A batch can run for many seconds: a progress dialog shows that the window
// is working, and stays at the end with what was written. A failure closes
// it before its message is shown; the next batch closes the last one's.
class BatchProgress {
public:
    BatchProgress(wxWindow* parent, const wxString& what) : parent_(parent), what_(what) {
        // Looked up by window name because Close drops the pointer to a finished dialog, and the
        // object that made it is gone when the next batch starts.
        if (wxWindow* last = wxWindow::FindWindowByName("batchProgress")) last->Destroy();
    }

    // The callback holds `this`, so the BatchProgress must outlive the export call that uses it.
    // Callers keep it as a local declared before the options.
    ExportProgress Callback() {
        return [this](int done, int total) { Update(done, total); };
    }
    void Close(const ExportReport& report) {
        // There is no dialog when no step with a positive total was reported, and then there is
        // nothing to finish or destroy.
        if (!dialog_) return;
        if (report.written)
            dialog_->Finish(report.summary, report.warning, report.folder, report.atlasPage);
        else
            dialog_->Destroy();
        // From here the dialog goes on without this object, either left open with its summary or
        // on its way to being destroyed, so no later step may reach it.
        dialog_ = nullptr;
    }

private:
    void Update(int done, int total) {
        if (total <= 0) return;
        // Made at the first step and not in the constructor, so a batch that fails before it
        // reports progress never flashes a dialog.
        if (!dialog_) dialog_ = new BatchProgressDialog(parent_);
        // Only the text is capped: done 33 of total 32 would read "32 of 32 files written", while
        // Step gets the count as it came.
        dialog_->Step(wxString::Format("%s: %d of %d files written", what_, std::min(done, total), total),
                      done, total);
    }

    wxWindow* parent_;
    wxString what_;
    BatchProgressDialog* dialog_ = nullptr;
};

// Runs a batch with a progress dialog; on failure names the file the batch
// reports as the first it could not write. `one` and `many` name the files.
template <class Export>
ExportReport RunBatch(wxWindow* parent, const wxString& what, const char* one, const char* many,
                      const std::string& base, Export exportAll) {
    // Constructed before the export starts, which clears away the last batch's dialog even if this
    // batch reports no step.
    BatchProgress progress(parent, what);
    BatchOptions options;
    options.progress = progress.Callback();
    const BatchResult written = exportAll(options);
    ExportReport report;
    if (written) {
        report.written = true;
        report.folder = FolderOfPath(FromUtf8(base));
        report.summary = FromUtf8(WrittenSummary(written.written, one, many, Utf8(report.folder)));
    }
    // The report must be complete by now, as Close reads `written`, the summary and the folder
    // from it to choose between finishing and destroying the dialog.
    progress.Close(report);
    if (written) return report;
    ShowFailure(parent, Explained("A file failed to save, aborting operation.", written.failedPath,
                                  written.result));
    return report;
}

}  // namespace

void SetSavePathAnswer(SavePathAnswer answer) { Answer() = std::move(answer); }

wxString AskPngSavePath(wxWindow* parent, const wxString& suggested) {
    if (Answer()) return Answer()(parent, suggested);
    // wxFD_CHANGE_DIR moves the working directory to the chosen file's folder. The batches propose
    // that directory as long as no batch folder is remembered, so a single export also steers the
    // first batch's proposal.
    wxFileDialog dialog(parent, "Select a file", wxEmptyString, wxEmptyString,
                        "PNG File (*.png)|*.png",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    dialog.SetFilename(suggested);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

ExportReport ExportThisTileset(wxWindow* parent, const CartridgeDocument& document, const ShownView&) {
    const GameData& live = document.Model();
    // The empty report has `written` false, which makes ExportMenu::Report leave the status bar
    // and the opener items alone. The same holds for the cancel below.
    if (!live.HasImage()) return {};
    const wxString path =
        AskPngSavePath(parent, FromUtf8(ProposedTilesetName(live.Game(), live.Loaded().areaKey)));
    if (path.empty()) return {};
    return ReportSingleFile(parent, Utf8(path), ExportTileset(live, Utf8(path)));
}

ExportReport ExportAllTilesets(wxWindow* parent, const CartridgeDocument& document, const ShownView&) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    const wxString path = AskBatchBase(parent, "Export All Tilesets", FromUtf8(ProposedAllTilesetsName(live.Game())),
                                       [&live](const std::string& prefix) {
                                           std::vector<std::string> names;
                                           // Lists the same range, area 0 up to kAreaCount, that
                                           // the batch below is given; change both together or the
                                           // dialog names other files than are written.
                                           for (const TilesetFile& file : TilesetBatchFiles(live, prefix, 0, kAreaCount))
                                               names.push_back(file.path);
                                           return names;
                                       });
    if (path.empty()) return {};
    // The base is completed with a different ending for each file, so an extension in the answer
    // is taken off first.
    const std::string base = StripExtension(Utf8(path));
    return RunBatch(parent, "Tilesets", "tileset", "tilesets", base, [&](const BatchOptions& options) {
        // This is the exporter's overload, told apart by its arguments, and not the command
        // calling itself.
        return quillot::ExportAllTilesets(live, base, 0, kAreaCount, options);
    });
}

// With Room Contents on, the room's markers as `map --contents` draws them;
// with Object Sprites on, the sprites as `map --sprites` (and `--contents`).
ExportReport ExportThisMap(wxWindow* parent, const CartridgeDocument& document, const ShownView& view) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    const wxString path = AskPngSavePath(
        parent,
        FromUtf8(ProposedMapName(live.Game(), document.Current().plane, live.Loaded().roomIndex)));
    if (path.empty()) return {};
    // Sprites are tested first because that picture can carry the markers too. With both switches
    // on, this branch runs with `contents` true; with only Room Contents on, the next one does;
    // with neither, the plain map is exported.
    if (view.sprites)
        return ReportSingleFile(parent, Utf8(path),
                                WritePicturePng(Utf8(path), ShownRoomWithSprites(document, view.contents), false));
    if (view.contents)
        return ReportSingleFile(parent, Utf8(path),
                                WritePicturePng(Utf8(path), ShownRoomWithContents(document), false));
    return ReportSingleFile(parent, Utf8(path), ExportMap(live, Utf8(path)));
}

// With Room Contents on, as `plane --contents` draws it; with Object
// Sprites on, as `plane --sprites` (and `--contents`).
ExportReport ExportThisPlane(wxWindow* parent, const CartridgeDocument& document, const ShownView& view) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    // Read once, so the proposed name and the exported picture refer to the same plane.
    const int plane = document.Current().plane;
    const wxString path = AskPngSavePath(parent, FromUtf8(ProposedPlaneName(live.Game(), plane)));
    if (path.empty()) return {};
    // Same order as in ExportThisMap: the sprite export takes `contents` as an argument, so
    // testing `contents` first would lose the sprites when both are on.
    if (view.sprites)
        return ReportSingleFile(parent, Utf8(path),
                                ExportPlaneSprites(live, plane, Utf8(path), 1, false, view.contents,
                                                   &document.SpriteBook()));
    if (view.contents) return ReportSingleFile(parent, Utf8(path), ExportPlaneContents(live, plane, Utf8(path)));
    return ReportSingleFile(parent, Utf8(path), ExportPlane(live, plane, Utf8(path)));
}

ExportReport ExportAllPlanes(wxWindow* parent, const CartridgeDocument& document, const ShownView&) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    // The lambda holds the model by reference, which is enough because the dialog is modal and
    // ends before this function returns.
    const wxString path = AskBatchBase(parent, "Export All Planes", FromUtf8(ProposedAllPlanesName(live.Game())),
                                       [&live](const std::string& prefix) { return PlaneNames(live, prefix); });
    if (path.empty()) return {};
    const std::string base = StripExtension(Utf8(path));
    return RunBatch(parent, "Planes", "plane", "planes", base, [&](const BatchOptions& options) {
        return quillot::ExportAllPlanes(live, base, options);
    });
}

}  // namespace quillot

namespace quillot {

ExportReport ExportAllMinimaps(wxWindow* parent, const CartridgeDocument& document, const ShownView&) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    // The start of the names is built here from the variant prefix, and PlaneNames then completes
    // it per plane for the dialog.
    const wxString path = AskBatchBase(parent, "Export All Minimaps", FromUtf8(VariantPrefix(live.Game()) + "MINIMAP_"),
                                       [&live](const std::string& prefix) { return PlaneNames(live, prefix); });
    if (path.empty()) return {};
    const std::string base = StripExtension(Utf8(path));
    return RunBatch(parent, "Minimaps", "minimap", "minimaps", base, [&](const BatchOptions& options) {
        return quillot::ExportAllMinimaps(live, base, options);
    });
}

// The atlas goes into the folder chosen; its progress counts planes. Files
// of another cartridge found there are named in the report.
ExportReport ExportWebAtlas(wxWindow* parent, const CartridgeDocument& document, const ShownView&) {
    const GameData& live = document.Model();
    if (!live.HasImage()) return {};
    const wxString suggested = FromUtf8(VariantPrefix(live.Game()) + "ATLAS");
    wxString folder;
    if (Answer()) {
        // Here the answer is the folder itself and not a base path, so no extension is stripped
        // from it.
        folder = Answer()(parent, suggested);
    } else {
        // The empty file name makes wxFileName treat the whole path as a folder. With "/maps"
        // remembered and "ATLAS" suggested, AppendDir proposes "/maps/ATLAS", giving the atlas a
        // folder of its own.
        wxFileName proposed(LastBatchFolder().empty() ? wxFileName::GetCwd() : LastBatchFolder(), wxEmptyString);
        proposed.AppendDir(suggested);
        BatchFolderDialog dialog(parent, "Export Web Atlas", proposed.GetPath(), wxEmptyString, false,
                                 [](const std::string&) {
                                     // The atlas's names are fixed, so the prefix handed in is
                                     // ignored.
                                     return std::vector<std::string>{"index.html", "atlas.js", "atlas.css",
                                                                     "data/", "tiles/", "leaflet/"};
                                 });
        if (dialog.ShowModal() == wxID_OK) folder = dialog.Folder();
        if (!folder.empty()) LastBatchFolder() = wxFileName(folder, wxEmptyString).GetPath(wxPATH_GET_VOLUME);
    }
    if (folder.empty()) return {};
    // Taken before the first write, since afterwards the folder would hold the new atlas's files
    // among those found there.
    const FolderSnapshot before = AtlasFolderSnapshot(Utf8(folder));
    BatchProgress progress(parent, "Web atlas");
    BatchOptions options;
    options.progress = progress.Callback();
    const BatchResult written = ExportAtlas(live, Utf8(folder), options);
    ExportReport report;
    if (written) {
        report.written = true;
        // The chosen folder is reported as it is. RunBatch would use FolderOfPath, which for
        // "/maps/ATLAS" gives "/maps", the parent.
        report.folder = folder;
        report.atlasPage = wxFileName(folder, "index.html").GetFullPath();
        report.summary = FromUtf8(WrittenSummary(written.written, "plane", "planes", Utf8(folder)));
        report.warning = FromUtf8(DescribeForeignFiles(Utf8(folder), before.Compare()));
    }
    // As in RunBatch, the report is filled first, then the dialog closed, then a failure shown.
    progress.Close(report);
    if (!written)
        ShowFailure(parent, Explained("A file failed to save, aborting operation.", written.failedPath, written.result));
    return report;
}

}  // namespace quillot

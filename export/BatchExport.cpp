// The batch exports: one file per area (and season variant) or per plane,
// stopping at the first file that cannot be written. Each walks a model of
// its own over the image, so the caller's model stays as it is.

#include "export/Exports.h"
#include "export/FileNaming.h"
#include "export/PictureAssembly.h"
#include "export/PngWriter.h"

namespace quillot {

namespace {

// Writes `files` in order with `write`, telling `progress` after each.
template <class File, class Write>
FileResult WriteEach(const std::vector<File>& files, const ExportProgress& progress, Write write) {
    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
        const FileResult written = write(files[static_cast<size_t>(done)]);
        if (!written) return written;
        if (progress) progress(done + 1, total);
    }
    return FileResult::Success();
}

}  // namespace

FileResult ExportAllTilesets(const GameData& game, const std::string& base, int first, int end,
                             const ExportProgress& progress) {
    GameData walker;
    walker.Attach(game.Image());
    return WriteEach(TilesetBatchFiles(walker, base, first, end), progress,
                     [&](const TilesetFile& file) {
                         walker.LoadArea(file.area, file.season < 0 ? 0 : file.season);
                         return ExportTileset(walker, file.path);
                     });
}

FileResult ExportAllPlanes(const GameData& game, const std::string& base,
                           const ExportProgress& progress) {
    GameData walker;
    walker.Attach(game.Image());
    return WriteEach(PlaneBatchFiles(walker, base), progress, [&](const PlaneFile& file) {
        return ExportPlaneWith(walker, file.plane, file.path);
    });
}

FileResult ExportAllMinimaps(const GameData& game, const std::string& base,
                             const ExportProgress& progress) {
    const std::vector<RgbImage> minimaps = BuildPlaneMinimaps(game);
    return WriteEach(PlaneBatchFiles(game, base), progress, [&](const PlaneFile& file) {
        return WriteRgbPng(file.path, minimaps[static_cast<size_t>(file.plane)]);
    });
}

}  // namespace quillot

// The batch exports: one file per area (and season variant) or per plane.
// The model keeps what earlier loads left in its memory, as the game does,
// so each file is drawn on a fresh model of its own: it is the file the
// single command writes, whichever thread draws it and whatever it drew
// before. The caller's model is only read.

#include "export/batch/BatchExport.h"

#include <optional>
#include <utility>

#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/batch/ParallelBatch.h"
#include "export/pictures/ContentMarkers.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "export/animation/AnimatedExports.h"
#include "export/png/CompactPng.h"
#include "export/png/PngWriter.h"

namespace quillot {

namespace {

template <class File>
std::vector<std::string> PathsOf(const std::vector<File>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const File& file : files) paths.push_back(file.path);
    return paths;
}

// A model over the same image with nothing loaded.
struct FreshModel {
    explicit FreshModel(const GameData& game) {
        model.Attach(game.Image());
        model.SetRoomState(game.RoomStateChoice());
        model.SetRoomVariants(game.RoomVariantChoice());
    }
    GameData model;
};

}  // namespace

BatchResult ExportAllTilesets(const GameData& game, const std::string& base, int first, int end,
                              const BatchOptions& options) {
    const std::vector<TilesetFile> files = TilesetBatchFiles(game, base, first, end);
    return RunBatchFiles(PathsOf(files), options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            const TilesetFile& file = files[index];
            FreshModel fresh(game);
            fresh.model.LoadArea(file.area, file.season < 0 ? 0 : file.season);
            return ExportTileset(fresh.model, file.path, options.scale);
        };
    });
}

BatchResult ExportAllPlanes(const GameData& game, const std::string& base, const BatchOptions& options) {
    const std::vector<PlaneFile> files = PlaneBatchFiles(game, base);
    // One book of sprite pictures for every plane of the batch.
    std::optional<ObjectSpriteBook> book;
    if (options.sprites) book.emplace(game.Image());
    return RunBatchFiles(PathsOf(files), options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            if (options.animated) {
                AnimatedPicture made;
                const FileResult result = ExportAnimatedPlane(game, files[index].plane, files[index].path,
                                                              options.scale, options.indexed,
                                                              ContentLayers{options.contents, options.sprites}, &made,
                                                              book ? &*book : nullptr);
                if (result && made.cut && made.frames > 1 && options.notice)
                    options.notice(files[index].path +
                                   ": the tile animation does not repeat within 60 seconds; the file stops there");
                return result;
            }
            if (options.sprites)
                return ExportPlaneSprites(game, files[index].plane, files[index].path, options.scale,
                                          options.indexed, options.contents, &*book);
            if (options.contents)
                return ExportPlaneContents(game, files[index].plane, files[index].path,
                                           options.scale, options.indexed);
            return ExportPlane(game, files[index].plane, files[index].path, options.scale,
                               options.indexed);
        };
    });
}

BatchResult ExportAllMinimaps(const GameData& game, const std::string& base,
                              const BatchOptions& options) {
    // Building them all is quick next to writing them; only the writes run
    // on several threads.
    const std::vector<RgbImage> minimaps = BuildPlaneMinimaps(game);
    const std::vector<PlaneFile> files = PlaneBatchFiles(game, base);
    return RunBatchFiles(PathsOf(files), options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            return WritePicturePng(files[index].path, minimaps[static_cast<size_t>(files[index].plane)],
                                   options.indexed);
        };
    });
}

}  // namespace quillot

#pragma once
// The PNG exports: the loaded tileset, the loaded room, a whole plane, and
// the batches. They only read the model they are given (the batches and the
// plane walk private models over the same image), so an export never
// changes what a window shows. Each returns why it failed, if it did.
// `scale` enlarges the picture (nearest neighbour, 1 to kMaxScale).

#include <functional>
#include <string>

#include "model/GameData.h"

namespace quillot {

// Called after every file a batch export has written.
using ExportProgress = std::function<void(int done, int total)>;

// The pictures of the single exports, unscaled, in the model's palette.
IndexedImage TilesetPicture(const GameData& game);
IndexedImage MapPicture(const GameData& game);

// The metatile sheet of the loaded tileset, in the loaded palette.
FileResult ExportTileset(const GameData& game, const std::string& path, int scale = 1);
// The loaded room's picture, 15 columns of a large room.
FileResult ExportMap(const GameData& game, const std::string& path, int scale = 1);
// The whole plane in true colour (`indexed`: as a palette PNG when it has
// 256 colours or fewer, the same pixels).
FileResult ExportPlane(const GameData& game, int plane, const std::string& path, int scale = 1,
                       bool indexed = false);

// How a batch runs. Files are the same, byte for byte, whatever `jobs`.
struct BatchOptions {
    int scale = 1;
    int jobs = 1;  // worker threads, each with a model of its own; 0: one per core
    bool indexed = false;  // planes and minimaps: palette PNGs where they fit
    bool contents = false;  // planes: draw the rooms' contents over them
    // Both are told in file order, from the calling thread or a worker, one
    // call at a time.
    ExportProgress progress;                                 // files written so far
    std::function<void(const std::string& path)> written;  // each file written
};

struct BatchResult {
    FileResult result = FileResult::Success();
    std::string failedPath;  // the first file, in order, that could not be written
    int written = 0;
    int total = 0;  // files in the batch
    int threads = 0;  // distinct threads that worked on it, the caller's among them
    explicit operator bool() const { return static_cast<bool>(result); }
};

// Batches stop taking new files at the first that cannot be written.
BatchResult ExportAllTilesets(const GameData& game, const std::string& base, int first, int end,
                              const BatchOptions& options = {});
BatchResult ExportAllPlanes(const GameData& game, const std::string& base, const BatchOptions& options = {});
BatchResult ExportAllMinimaps(const GameData& game, const std::string& base,
                              const BatchOptions& options = {});

}  // namespace quillot

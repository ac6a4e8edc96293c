#pragma once
// The batch exports: one file per area (and season variant), per plane or
// per minimap. Each file is drawn on a private model over the same image,
// so a batch can run on several threads and still write the same files;
// the caller's model is only read.

#include <functional>
#include <string>

#include "model/FileResult.h"
#include "model/GameData.h"

namespace quillot {

// Called after every file a batch export has written.
using ExportProgress = std::function<void(int done, int total)>;

// How a batch runs. Files are the same, byte for byte, whatever `jobs`.
struct BatchOptions {
    int scale = 1;
    int jobs = 1;  // worker threads, each with a model of its own; 0: one per core
    bool indexed = false;  // planes and minimaps: palette PNGs where they fit
    bool contents = false;  // planes: draw the rooms' contents over them
    bool sprites = false;   // planes: draw the objects' sprites (markers then only for the rest)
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

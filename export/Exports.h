#pragma once
// The PNG exports: the loaded tileset, the loaded room, a whole plane, and
// the batches. They only read the model they are given (the batches and the
// plane walk a private model over the same image), so an export never
// changes what a window shows. Each returns why it failed, if it did.

#include <functional>
#include <string>

#include "model/GameData.h"

namespace quillot {

// Called after every file a batch export has written.
using ExportProgress = std::function<void(int done, int total)>;

// The metatile sheet of the loaded tileset, in the loaded palette.
FileResult ExportTileset(const GameData& game, const std::string& path);
// The loaded room's picture, 15 columns of a large room.
FileResult ExportMap(const GameData& game, const std::string& path);
// The whole plane in true colour.
FileResult ExportPlane(const GameData& game, int plane, const std::string& path);
// The same, walking the rooms in `walker`, a model the caller lends for it.
FileResult ExportPlaneWith(GameData& walker, int plane, const std::string& path);

// Batches stop at the first file that cannot be written; the progress
// callback has then been told how many were.
FileResult ExportAllTilesets(const GameData& game, const std::string& base, int first, int end,
                             const ExportProgress& progress = {});
FileResult ExportAllPlanes(const GameData& game, const std::string& base,
                           const ExportProgress& progress = {});
FileResult ExportAllMinimaps(const GameData& game, const std::string& base,
                             const ExportProgress& progress = {});

}  // namespace quillot

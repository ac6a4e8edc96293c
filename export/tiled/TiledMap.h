#pragma once
// Plane pictures as maps for the Tiled editor: a TMX map (orthogonal,
// 16 x 16 tiles, CSV layer data) with one tile layer whose cells point into
// the tileset of their own room's area and season, and an object layer with
// a rectangle per room. Each tileset is an external .tsx beside the map,
// with a PNG of its 256 metatiles (the tileset export's sheet), so maps in
// one folder share them.

#include <string>
#include <vector>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "model/GameData.h"

namespace quillot {

// The tile layer's and the object layer's names.
inline constexpr char kTiledTileLayer[] = "metatiles";
inline constexpr char kTiledRoomLayer[] = "rooms";

// One tileset: an area, with its season where the area has season variants,
// and which of the sheets it is drawn with on the planes: 0 the area's own,
// else a sheet that graphics left by an earlier area changed (named by a
// hash of its pixels).
struct TiledTileset {
    int area;
    int season;  // -1: the area has no season variants (drawn with season 0)
    uint32_t variant = 0;
    bool operator<(const TiledTileset& other) const {
        if (area != other.area) return area < other.area;
        return season != other.season ? season < other.season : variant < other.variant;
    }
    bool operator==(const TiledTileset& other) const {
        return area == other.area && season == other.season && variant == other.variant;
    }
};

// "tileset_0A" or "tileset_01_C", with "_v" and 8 hex digits for a variant
// sheet: the .tsx and .png names without extension.
std::string TiledTilesetName(const TiledTileset& tileset);

// The tilesets the rooms of `plane` use, in ascending order.
std::vector<TiledTileset> PlaneTiledTilesets(const GameData& game, int plane);

// Writes NAME.tsx and NAME.png into `folder` ("" for the current one); the
// area's own sheet (variant sheets are written with the maps that use them).
FileResult WriteTiledTileset(const GameData& game, const TiledTileset& tileset, const std::string& folder);

// Writes the map of `plane` to `path`; its tilesets are expected beside it.
FileResult WriteTiledMap(const GameData& game, int plane, const std::string& path);

// The folder part of a path, with its final separator ("" when none).
std::string FolderOf(const std::string& path);

// `tmx`: the map and its tilesets. `all-tmx`: every plane as
// DIR/planeNN.tmx, tilesets shared, on options.jobs threads; the tilesets
// come first in the progress.
BatchResult ExportTiledPlane(const GameData& game, int plane, const std::string& path,
                             const BatchOptions& options);
BatchResult ExportAllTiledPlanes(const GameData& game, const std::string& folder,
                                 const BatchOptions& options);

}  // namespace quillot

#pragma once
// The metatile sheets a plane is really drawn with. The plane export walks
// its rooms on one model, and an area drawn after another may find graphics
// the other left in video RAM; its sheet then differs from the area's own
// (loaded alone). Each distinct sheet becomes a tileset of its own, so a
// Tiled map draws exactly the plane export's picture.

#include <map>
#include <vector>

#include "export/rooms/RoomFacts.h"
#include "export/tiled/TiledMap.h"
#include "model/GameData.h"

namespace quillot {

struct TiledPlaneWalk {
    std::vector<IndexedImage> layouts;       // per room, in the order of PlaneRooms
    std::vector<TiledTileset> tilesets;      // per room: the sheet it is drawn with
    std::vector<size_t> order;               // the rooms (indexes of the two above) in the order drawn
    std::map<TiledTileset, RgbImage> variantSheets;  // sheets that differ from their area's own
};

// Walks `rooms` of `plane` as the plane export does (a fresh model, rooms in
// order of area, row, column).
TiledPlaneWalk WalkTiledPlane(const GameData& game, int plane, const std::vector<RoomFacts>& rooms);

// The metatile sheet of the loaded state, in true colour.
RgbImage TrueColourSheet(const GameData& game);

}  // namespace quillot

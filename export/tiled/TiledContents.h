#pragma once
// The "contents" object layer of a plane's Tiled map: one object per chest,
// warp and object entry of every room, with its kind, id, subid, name,
// condition and (for warps) destination as properties. Entries with a
// position are points (warp tiles and chests: their metatile's rectangle;
// edge warps: the edge; whole-screen warps: the room); entries without one
// sit at the room's top-left corner with "positioned" false.

#include <string>
#include <vector>

#include "export/rooms/RoomFacts.h"
#include "model/GameData.h"

namespace quillot {

inline constexpr char kTiledContentsLayer[] = "contents";

// The layer's XML (layer `layerId`, objects numbered from `firstObjectId`);
// `objects` receives how many it holds.
std::string TiledContentsLayer(const GameData& game, int plane, const std::vector<RoomFacts>& rooms, int layerId,
                               int firstObjectId, int& objects);

}  // namespace quillot

#pragma once
// What the web atlas shows of a room's contents: one entry per chest, warp
// and object, in the sentence the window's status bar says of it
// (export/contents/EntryWords.h), with the layer it goes
// in, its pixel centre in the room when it has one, and for a warp where
// its destination lies on the atlas's planes.

#include <optional>
#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/RoomContents.h"
#include "model/RoomPlaces.h"

namespace quillot {

struct AtlasWarpTarget {
    int group = 0;
    int room = 0;
    // The first place a plane shows the room as drawn (no add-2); none when
    // no plane of the atlas draws it.
    std::optional<RoomPlace> place;
    // A plane that reaches the room only with 2 added to its group, or -1.
    int addTwoPlane = -1;
};

struct AtlasContent {
    // "chests", "warps", "enemies", "interactions", "parts", "item-drops":
    // the page's layers.
    std::string layer;
    std::string text;
    std::optional<int> x, y;  // pixel centre in the room
    std::optional<AtlasWarpTarget> to;
};

// The entries of one room, chests, then warps, then objects in their order.
std::vector<AtlasContent> AtlasRoomContents(GameId game, const RoomContents& contents, const RoomPlaces& places);

}  // namespace quillot

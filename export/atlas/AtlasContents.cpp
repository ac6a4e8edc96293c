/*
 * Flattens a room's chests, warps and objects into one list of atlas entries, each with its hover
 * sentence and layer. Chests and position warps are placed at their metatile's centre, objects
 * bring their own pixel position, and a warp also carries its destination, looked up among the
 * places the caller passes. The order of the list is relied on elsewhere: AtlasSprites.cpp
 * computes entry numbers from it.
 */
#include "export/atlas/AtlasContents.h"

#include "export/contents/EntryWords.h"
#include "model/PlaneGeometry.h"

namespace quillot {
namespace {

// The centre of the metatile at `yx`.
void PlaceAtMetatile(AtlasContent& entry, uint8_t yx) {
    // The low nibble is the column, the high nibble the row: with 16-pixel metatiles, 0x23 gives x
    // 56 and y 40.
    entry.x = (yx & 0x0F) * kMetatilePixels + kMetatilePixels / 2;
    entry.y = (yx >> 4) * kMetatilePixels + kMetatilePixels / 2;
}

const char* LayerOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Interaction: return "interactions";
        case ObjectKind::Enemy:
        case ObjectKind::RandomEnemy: return "enemies";
        case ObjectKind::Part: return "parts";
        case ObjectKind::ItemDrop: return "item-drops";
    }
    return "";
}

AtlasWarpTarget TargetOf(const Warp& warp, const RoomPlaces& places) {
    AtlasWarpTarget target;
    target.group = warp.to.group;
    target.room = warp.to.room;
    // Stops at the first place without add-2, so addTwoPlane comes only from places listed before
    // that one, and the first of them is kept.
    for (const RoomPlace& place : places.Of(warp.to.group, warp.to.room)) {
        if (!place.addTwo) {
            target.place = place;
            break;
        }
        if (target.addTwoPlane < 0) target.addTwoPlane = place.plane;
    }
    return target;
}

}  // namespace

std::vector<AtlasContent> AtlasRoomContents(GameId game, const RoomContents& contents, const RoomPlaces& places) {
    std::vector<AtlasContent> entries;
    for (const Chest& chest : contents.chests) {
        AtlasContent entry{"chests", HoverChest(game, chest), {}, {}, {}};
        PlaceAtMetatile(entry, chest.yx);
        entries.push_back(std::move(entry));
    }
    for (const Warp& warp : contents.warps) {
        // Whole-screen and edge warps belong to the room, not to one tile.
        AtlasContent entry{"warps", HoverWarp(game, warp), {}, {}, TargetOf(warp, places)};
        if (warp.kind == WarpKind::Position && warp.yx) PlaceAtMetatile(entry, *warp.yx);
        entries.push_back(std::move(entry));
    }
    for (const RoomObject& object : contents.objects.objects) {
        AtlasContent entry{LayerOf(object.kind), HoverObject(game, object), {}, {}, {}};
        // A position needs both coordinates; with one missing, the entry stays without x and y.
        if (object.y && object.x) {
            entry.x = *object.x;
            entry.y = *object.y;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace quillot

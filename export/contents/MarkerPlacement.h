#pragma once
// Where a room's contents get markers: one box per chest, warp tile,
// screen-edge and whole-screen warp, enemy, interaction, part and item drop,
// in room pixels, in drawing order. Drawing walks this list, and the hover
// texts test the same boxes, topmost first. Entries without a position
// (random enemies, self-placing interactions) get no marker. Toolkit-free.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/GameData.h"
#include "model/RoomContents.h"

namespace quillot {

enum class MarkerKind { Chest, WarpTile, WarpEdge, WarpScreen, Enemy, Interaction, Part, ItemDrop };

// Geometry of the room a marker is drawn in.
struct MarkerRoom {
    int left = 0, top = 0;        // of the room in the picture
    int width = 160, height = 128;  // shown pixels
    int rightHalfFrom = 0x58;     // player X from which an edge exit is the right half
};
MarkerRoom MarkerRoomFor(const GameData& game, bool largeRoom, int left = 0, int top = 0);

// A marker as drawn: which entry, and the box it covers in room pixels.
struct PlacedMarker {
    MarkerKind kind = MarkerKind::Chest;
    size_t index = 0;  // into the room's chests, warps or objects, by kind
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
    bool hollow = false;  // conditional, with the state unknown
    bool border = false;  // a whole-screen warp: only a band along the room's edges
    bool Covers(int x, int y) const;
};
// The markers of a room in drawing order (later ones on top). Entries whose
// condition cannot hold in `state` get none.
std::vector<PlacedMarker> PlaceContentMarkers(const MarkerRoom& room, const RoomContents& contents,
                                              const std::optional<int>& state = std::nullopt);

}  // namespace quillot

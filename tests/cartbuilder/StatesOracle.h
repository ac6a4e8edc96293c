#pragma once
// What a room looks like in each state, worked out from the description
// alone: the room's cells, its area record, the state tables and the chest
// lists, without reading the built image.

#include <string>
#include <vector>

#include "model/RoomStates.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::cart {

struct ExpectedChange {
    int yx = 0;
    int before = 0, after = 0;
    std::string condition;
};

struct ExpectedRoomState {
    Bytes cells;  // row order, the decoded room's width (10 or 16)
    int width = 0;
    std::vector<ExpectedChange> changes;
    bool byCode = false;
};

// Room `room` of `group` in `state`, its area taken in `season`: the tile
// changes on the room's own area and layout, variants as `picks` choose
// those of tiles (linked game, toggle blocks, water level).
ExpectedRoomState ExpectRoomState(const CartridgeDescription& desc, int group, int room, int season, RoomState state,
                                  const RoomVariantPicks& picks = {});

// The kinds of variant the room has, in kind order.
std::vector<VariantKind> ExpectVariantKinds(const CartridgeDescription& desc, int group, int room);

// Where the state's variants take the room's picture from.
VariantPlace ExpectVariantPlace(const CartridgeDescription& desc, int group, int room, int season, RoomState state,
                                const RoomVariantPicks& picks = {});

// The room as the state draws it: the variants' area and layout, then the
// tile changes.
ExpectedRoomState ExpectRoomInState(const CartridgeDescription& desc, int group, int room, int season,
                                    RoomState state, const RoomVariantPicks& picks = {});

}  // namespace quillot::cart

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

// Room `room` of `group` in `state`, its area taken in `season`.
ExpectedRoomState ExpectRoomState(const CartridgeDescription& desc, int group, int room, int season, RoomState state);

}  // namespace quillot::cart

#pragma once
// Which rooms a player of the map planes can come upon: a room a map plane
// (overworld, dungeon floor or room list) shows, or one some warp leads to.
// The others are shown only on the planes of whole room groups, told apart.

#include <utility>
#include <vector>

#include "model/GameData.h"

namespace quillot {

class RoomReach {
public:
    explicit RoomReach(const GameData& game);
    bool Reached(int group, int room) const;
    // (group, room) pairs of the rooms neither shown nor warped to, in
    // group then room order.
    std::vector<std::pair<int, int>> Unreached() const;

private:
    std::vector<bool> reached_;  // 8 x 256
};

}  // namespace quillot

#pragma once
// Where a room (group, room number) appears: the planes and grid positions
// that show it, with the Ages add-2 rule where that is what reaches its
// group. Some rooms are on no plane at all.

#include <vector>

#include "model/GameData.h"

namespace quillot {

struct RoomPlace {
    int plane = 0;
    int x = 0;
    int y = 0;
    bool addTwo = false;
    RoomSelection Selection() const {
        RoomSelection s;
        s.plane = plane;
        s.x = x;
        s.y = y;
        s.addTwo = addTwo;
        return s;
    }
};

// The places of every room of a cartridge, worked out once.
class RoomPlaces {
public:
    explicit RoomPlaces(const GameData& game);
    // In plane, row, column order; empty for a room on no plane.
    const std::vector<RoomPlace>& Of(int group, int room) const;

private:
    std::vector<std::vector<RoomPlace>> places_;  // 8 x 256
};

}  // namespace quillot

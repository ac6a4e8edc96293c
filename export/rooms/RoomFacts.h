#pragma once
// What identifies each room of a plane: its grid position, its room number,
// its area and the layout group its layout comes from. The JSON listing,
// the Tiled maps and the cartridge diff all name rooms by these.

#include <vector>

#include "model/GameData.h"

namespace quillot {

struct RoomFacts {
    int x;
    int y;
    int room;         // the room number in the plane's room group
    int area;         // 0-127
    int season;       // the plane's season
    int layoutGroup;  // the area's layout group (the table has 0-7)
};

// Every room of `plane`, row by row.
std::vector<RoomFacts> PlaneRooms(const GameData& game, int plane);

}  // namespace quillot

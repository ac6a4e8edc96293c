#pragma once
// The demo's dungeons: large rooms (16 x 11 metatiles, 15 shown) with brick
// walls, doors towards their neighbours and one feature each (pillars, a
// pool, torches, statues, a treasure chest, stairs with a name plate), laid
// out on a few floors, plus the rooms of the two fixed room lists.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/demo/MetatileSheet.h"

namespace quillot::demo {

MetatileSheet DungeonSheet();

struct DungeonGroup {
    std::map<int, Bytes> rooms;  // room number -> 176 metatile numbers
    std::vector<int> treasureRooms;  // rooms of the fixed list
};

struct Dungeons {
    DungeonGroup group4, group5;
    std::vector<std::array<uint8_t, 64>> floors;  // every floor of the game
    static constexpr int kEmptyRoom = 0xFF;       // dark, for grid cells without a room
};

// `fixed4` and `fixed5` are the room numbers of the two fixed room lists.
Dungeons MakeDungeons(const MetatileSheet& sheet, int floorCount, const std::vector<int>& fixed4,
                      const std::vector<int>& fixed5);

}  // namespace quillot::demo

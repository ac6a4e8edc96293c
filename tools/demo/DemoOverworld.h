#pragma once
// The demo's overworlds: a present-day map (meadows, a forest rim, a rocky
// ridge, a lake with a river, a walled town and the signboard in the first
// room), its long-ago twin, and the sea floor, each 16 x 16 rooms of 10 x 8
// metatiles.

#include <vector>

#include "tools/demo/MetatileSheet.h"

namespace quillot::demo {

// What a room mostly shows; it picks the room's area.
enum class RoomLook { Field, Lake, Town, Sea };

struct Overworld {
    static constexpr int kWidth = 160;   // metatiles
    static constexpr int kHeight = 128;
    std::vector<uint8_t> cells = std::vector<uint8_t>(kWidth * kHeight, 0);
    std::vector<RoomLook> looks = std::vector<RoomLook>(256, RoomLook::Field);

    // The 80 metatile numbers of room (x, y), row by row.
    Bytes Room(int x, int y) const;
};

// Tileset of the overworlds (land tiles, town tiles in bank 1, signboards).
MetatileSheet LandSheet();
// Tileset of the sea floor (sea tiles in bank 1, rocks and a signboard).
MetatileSheet SeaSheet();

Overworld MakePresent(const MetatileSheet& land);
Overworld MakePast(const MetatileSheet& land);
Overworld MakeSeaFloor(const MetatileSheet& sea, bool deep);

}  // namespace quillot::demo

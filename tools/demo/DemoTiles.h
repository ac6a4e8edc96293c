#pragma once
// The demo cartridge's tile graphics, drawn by hand in tiny pixel strings,
// and the tile numbers (as metatiles address them) of every piece.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot::demo {

// Overworld terrain: video RAM bank 0 at 0x9000 (tile bytes 0x00-0x7F).
namespace land {
enum : uint8_t {
    Grass, Tufts, TallGrass, Flower, Path, TreeTop, TreeBottom, Bush, Rock, Water, ShoreTop, ShoreLeft,
    Cliff, CliffTop, Fence, Bridge, Paving, Count
};
}
// Dungeon pieces: video RAM bank 0 at 0x9000, in place of the terrain.
namespace dungeon {
enum : uint8_t {
    Brick, Floor, Carpet, Pillar, TorchTop, TorchBottom, StatueTop, StatueBottom, ChestTop, ChestBottom,
    Stairs, Pool, Void, Door, Block, Count
};
}
// Buildings: video RAM bank 1 at 0x9000 (attribute bit 3).
namespace town {
enum : uint8_t { Roof, RoofTop, RoofCorner, RoofSide, Eave, EaveCorner, Wall, WallSide, Window, DoorTop, DoorBottom, Count };
}
// Sea floor: video RAM bank 1 at 0x9000 (attribute bit 3).
namespace sea {
enum : uint8_t { Sand, WeedTop, WeedBottom, Coral, Bubbles, Shell, Count };
}
// Shared by every primary set at 0x8800 in bank 0: the font (tile byte 0x80
// + character number) and the pieces of a signboard after it.
constexpr uint8_t kFontBase = 0x80;
uint8_t FontTile(char c);
namespace sign {
enum : uint8_t { Corner = 0xA8, Top, Side, Foot };
}

Bytes LandTiles();
Bytes DungeonTiles();
Bytes TownTiles();
Bytes SeaTiles();
Bytes CommonTiles();  // font and signboard
// Three looks of the water tile for its animation; the first one stays.
Bytes WaterFrame(int frame);

}  // namespace quillot::demo

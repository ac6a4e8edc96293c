#pragma once
// The frame records of the tile animations: six bytes that say what one
// transfer copies into video RAM (a source, a destination, a block count),
// read from the frame record table and applied unchanged. Both the static
// first picture of an animation set and the animation clock copy through
// here, so the two agree on every byte.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot {

class GameData;

// Tiles of the tile cache (0-1023) a transfer wrote, as a range; empty when
// it wrote nothing.
struct TileRange {
    int first = 0;
    int end = 0;  // one past the last
    bool Empty() const { return end <= first; }
};

// An animation set's header: the mask byte and the four slot lists.
struct AnimationSetHeader {
    // Bits 0-3 enable slots 0-3 (cleared here for a list outside the
    // switchable window), bit 7 forces the first step; 0 for set 255 or a
    // set outside the window.
    unsigned mask = 0;
    uint16_t lists[4] = {};  // bank 4: the slot's first delay, then its pairs
};
AnimationSetHeader ReadAnimationSet(const GameData& game, int id);

// Copies frame record `record` of the image's frame record table into
// `vram` (16 384 bytes, bank 1 from 0x2000), as the engine's transfer does.
// Says which tiles the copy covered; records pointing outside video RAM or
// at a source outside the switchable window copy nothing.
TileRange CopyAnimationFrame(const GameData& game, uint8_t record, Bytes& vram);
// The tiles that copy would cover, without copying.
TileRange AnimationFrameTiles(const GameData& game, uint8_t record, size_t vramSize);

}  // namespace quillot

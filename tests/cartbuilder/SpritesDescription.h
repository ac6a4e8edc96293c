#pragma once
// How the objects of a synthetic cartridge are drawn, in the engine's own
// terms: each kind's data records (plain, or a sub-table by subid), its
// animations and sprite frames, the object graphics headers with their
// tiles, the standard sprite palettes and the item drop table. The builder
// writes every table at the game's address; the common sprites are the
// primary graphics set 0x83 of CartridgeDescription.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/MemoryCursor.h"
#include "tests/cartbuilder/GfxEncoders.h"

namespace quillot::cart {

struct SpriteRecordDesc {
    uint8_t gfx = 0;
    uint8_t base = 0;   // interactions 0-7F, enemies even 0-1E, parts any
    uint8_t flags = 0;  // interactions and enemies 0-F (palette, bank); parts a whole OAM byte
    uint8_t animation = 0;  // interactions 0-F
};
// A plain record, or (subTable) one record per subid behind a pointer; a
// subid past the last takes the last. An enemy's sub-table gives only flags
// and tile base: its records share one header.
struct ObjectDataDesc {
    std::vector<SpriteRecordDesc> bySubid;
    bool subTable = false;  // parts have none
};

struct OamSpriteDesc {
    int8_t dy = 0;
    int8_t dx = 0;
    uint8_t tile = 0;
    uint8_t flags = 0;
};
using OamFrameDesc = std::vector<OamSpriteDesc>;

// Records of (duration, frame index), looping back to the first.
struct AnimationDesc {
    std::vector<std::pair<uint8_t, uint8_t>> records;
};

struct KindSpritesDesc {
    std::map<int, ObjectDataDesc> records;
    std::map<int, std::vector<AnimationDesc>> animations;  // by id, then animation number
    std::map<int, std::vector<OamFrameDesc>> frames;       // by id, then frame index
};

struct GfxHeaderDesc {
    GfxMode mode = GfxMode::Copy;
    Bytes tiles;         // 512 bytes: the 32 tiles it loads
    bool endBit = false;  // ends a chain of headers
};

using SpritePaletteDesc = std::array<uint16_t, 4>;

struct SpritesDesc {
    KindSpritesDesc interactions;
    KindSpritesDesc enemies;
    KindSpritesDesc parts;
    std::map<int, GfxHeaderDesc> gfxHeaders;  // 1-255
    std::array<SpritePaletteDesc, 6> standardPalettes{};
    std::array<std::pair<uint8_t, uint8_t>, 16> itemDrops{};  // (tile offset, flags)
};

}  // namespace quillot::cart

#pragma once
// A description of a synthetic cartridge in the engine's own terms, from
// which CartridgeBuilder lays out a complete image and Oracle composes the
// pictures the model should show for it. Everything here is uncompressed:
// the builder chooses the encodings and places the tables.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/GameConstants.h"
#include "model/MemoryCursor.h"
#include "tests/cartbuilder/ContentsDescription.h"
#include "tests/cartbuilder/DictionaryEncoder.h"
#include "tests/cartbuilder/GfxEncoders.h"
#include "tests/cartbuilder/RoomEncoders.h"
#include "tests/cartbuilder/StatesDescription.h"
#include "tests/cartbuilder/SpritesDescription.h"
#include "tests/cartbuilder/TextsDescription.h"

namespace quillot::cart {

// One entry of a graphics transfer list: raw tile data (16-byte blocks, any
// multiple of 16; the builder splits it into entries of at most 2 048 bytes)
// written at a video RAM address in the given stream format.
struct GfxTransfer {
    GfxMode mode = GfxMode::Copy;
    int vramBank = 0;               // 0 or 1
    uint16_t vramAddress = 0x8000;  // 0x8000-0x9FF0, a multiple of 16
    Bytes data;
    LzOptions lz;                   // used by the two back-reference modes
    MaskOptions mask;               // used by the masked fill
};
using GraphicsSet = std::vector<GfxTransfer>;  // applied in order

// An animation frame is copied unchanged (1-256 blocks of 16 bytes).
struct AnimationFrame {
    int vramBank = 0;
    uint16_t vramAddress = 0x8000;
    Bytes data;
    // The delay byte written before the frame's record: the first frame's is
    // the counter the slot starts with, every other's is how long the frame
    // before it stays (0 lasts 256 screen frames). None: 0 for the first
    // frame, 8 for the others.
    std::optional<uint8_t> delay;
};
// The engine's static first picture applies a slot's frames last to first,
// so frame 0 is what video RAM holds afterwards (where frames overlap).
struct AnimationSlot {
    bool enabled = true;  // bit of the set's mask byte
    std::vector<AnimationFrame> frames;
    // The frame the loop marker after the last frame goes back to (its
    // delay byte). None: the marker's second byte is left out.
    std::optional<int> loopTo;
};
struct AnimationSet {
    std::array<std::optional<AnimationSlot>, 4> slots;  // missing: null pointer
    bool forceFirstStep = false;  // bit 7 of the mask byte
};

// Colours are the console's 15-bit values (red bits 0-4, green 5-9, blue 10-14).
using Palette = std::array<uint16_t, 4>;
struct PaletteTransfer {
    int firstPalette = 0;            // 0-15
    std::vector<Palette> palettes;   // 1-8, first + count <= 16
};
using PaletteSet = std::vector<PaletteTransfer>;

struct Metatile {
    std::array<uint8_t, 4> tiles{};       // top-left, top-right, bottom-left, bottom-right
    std::array<uint8_t, 4> attributes{};  // palette 0-2, bank 3, flips 5 and 6
};

// A dictionary the tileset streams reference; empty content lets the builder
// gather one from the tilesets that use it.
struct DictionaryDesc {
    bool longForm = false;
    Bytes content;
};

struct TilesetDesc {
    std::vector<Metatile> metatiles;  // up to 256; missing ones repeat metatile 0
    int dictionary = 0;               // index into CartridgeDescription::dictionaries
    int entries = 1;                  // transfer entries the 512 mapping bytes are split into (1, 2, 4, 8 ...)
    DictionaryOptions options;
};

struct AreaRecordDesc {
    uint8_t flags1 = 0;
    uint8_t flags2 = 0;
    uint8_t secondaryGfx = 0;
    uint8_t primaryGfx = 0;
    uint8_t palette = 0;
    uint8_t tileset = 0;
    uint8_t layoutGroup = 0;
    uint8_t animation = 0xFF;  // 255: none
};
struct AreaDesc {
    AreaRecordDesc record;
    // Seasons only: one record per season 0-3 behind a 0xFF marker.
    std::optional<std::array<AreaRecordDesc, 4>> seasons;
};

struct RoomDesc {
    Bytes cells;  // 80 (small) or 176 (large) metatile numbers, row order
    SmallRoomMode mode = SmallRoomMode::ByteMask;  // small rooms only
    RoomMaskOptions maskOptions;
    LargeRoomOptions largeOptions;
};

struct LayoutGroupDesc {
    bool small = true;
    std::map<int, RoomDesc> rooms;  // room number -> layout; missing rooms are all metatile 0
    Bytes dictionary;               // large rooms: empty = gathered from the rooms' rows
};

struct CartridgeDescription {
    GameId game = Ages;
    std::string title;   // empty: the game's own title
    int bankCount = 64;  // image size in banks of 0x4000

    std::map<int, GraphicsSet> primaryGfx;     // set number -> list
    std::map<int, GraphicsSet> secondaryGfx;   // set 0 is never loaded by the engine
    std::map<int, AnimationSet> animations;
    std::map<int, PaletteSet> paletteSets;     // 14 and 15 are laid under every load
    std::vector<DictionaryDesc> dictionaries{DictionaryDesc{false, {}}, DictionaryDesc{true, {}}};
    std::map<int, TilesetDesc> tilesets;
    std::map<int, AreaDesc> areas;             // 0-127
    std::map<int, LayoutGroupDesc> layoutGroups;  // 0-7 (see LayoutGroupCapacity)
    std::array<Bytes, 8> roomAreas;            // per room group: 256 area numbers (missing: 0)
    std::vector<std::array<uint8_t, 64>> floors;  // dungeon floors, 8 x 8 room numbers
    std::optional<ContentsDesc> contents;         // chests, warps and objects (needs 64 banks)
    std::optional<TextsDesc> texts;               // texts and place names (needs 64 banks)
    std::optional<StatesDesc> states;             // the tables that change decoded rooms
    SeasonsVariantTablesDesc seasonsVariants;     // Seasons: Temple Remains and Moblin's Keep
    std::optional<SpritesDesc> sprites;           // how objects are drawn (needs 64 banks)
};

// How many layout group records fit before the area table begins.
int LayoutGroupCapacity(GameId game);

}  // namespace quillot::cart

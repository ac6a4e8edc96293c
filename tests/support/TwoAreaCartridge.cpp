/*
 * Describes a cartridge from arithmetic patterns alone and has the builder turn such a description
 * into an image. TwoAreaDescription takes its tiles, colours, metatiles and room cells from the
 * local helpers, then ties them together by number: a room grid names an area, and the area's
 * record names its sets and layout group. Nothing is random, so the same game gives the same
 * description every time.
 */
#include "tests/support/TwoAreaCartridge.h"

#include <stdexcept>

#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot::test {
namespace {

using namespace cart;

// 16 tiles at 0x9000 (tile bytes 0-15); both sets write the same range so
// nothing of one survives the other.
GraphicsSet TileSet(int seed, GfxMode mode) {
    Bytes data(16 * 16);
    // The i / 16 term shifts the pattern from tile to tile, and the low byte is kept: seed 1, byte
    // 17 gives (37 + 119 + 13) * 4 = 676, stored as 164.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>((seed * 37 + i * 7 + (i / 16) * 13) * (seed + 3));
    GfxTransfer transfer;
    transfer.mode = mode;
    transfer.vramAddress = 0x9000;
    transfer.data = data;
    return {transfer};
}

PaletteSet Colours(int seed) {
    PaletteTransfer transfer;
    for (int p = 0; p < 8; ++p) {
        Palette palette{};
        // The mask keeps a colour to its 15 bits. With seeds 1 and 2 it cuts nothing, since the
        // largest sum is 8198 + 7147 + 951 + 609 = 16905.
        for (int c = 0; c < 4; ++c)
            palette[static_cast<size_t>(c)] =
                static_cast<uint16_t>((seed * 4099 + p * 1021 + c * 317 + p * c * 29) & 0x7FFF);
        transfer.palettes.push_back(palette);
    }
    return {transfer};
}

// Metatiles of the 16 tiles in every palette, some flipped.
TilesetDesc Tileset(int stride) {
    TilesetDesc tileset;
    for (int m = 0; m < 256; ++m) {
        Metatile metatile;
        for (int q = 0; q < 4; ++q) {
            metatile.tiles[static_cast<size_t>(q)] = static_cast<uint8_t>((m * stride + q * 5) % 16);
            // Bits 0-2 are the palette, bits 5 and 6 the two flips, taken from bits 3 and 4 of m.
            // Stride 3, m 10, q 1 gives palette 13 % 8 = 5 and one flip: 0x25.
            metatile.attributes[static_cast<size_t>(q)] =
                static_cast<uint8_t>((m + q * stride) % 8 | ((m >> 3) & 1) << 5 | ((m >> 4) & 1) << 6);
        }
        tileset.metatiles.push_back(metatile);
    }
    return tileset;
}

AreaRecordDesc Record(uint8_t primary, uint8_t palette, uint8_t tileset, uint8_t layoutGroup) {
    AreaRecordDesc record;
    record.primaryGfx = primary;
    record.palette = palette;
    record.tileset = tileset;
    record.layoutGroup = layoutGroup;
    return record;
}

Bytes Cells(int room, size_t count, int salt) {
    Bytes cells(count);
    // Neighbouring cells differ by salt + room, so room 2 with salt 3 starts 14, 19, 24. Values
    // wrap at 256, the number of metatiles in a tileset.
    for (size_t i = 0; i < count; ++i)
        cells[i] = static_cast<uint8_t>(room * 7 + static_cast<int>(i) * salt + room * static_cast<int>(i));
    return cells;
}

}  // namespace

CartridgeDescription TwoAreaDescription(GameId game) {
    CartridgeDescription desc;
    desc.game = game;
    desc.primaryGfx[1] = TileSet(1, GfxMode::Copy);
    desc.primaryGfx[2] = TileSet(2, GfxMode::ShortLz);
    desc.paletteSets[1] = Colours(1);
    desc.paletteSets[2] = Colours(2);
    desc.tilesets[1] = Tileset(3);
    desc.tilesets[2] = Tileset(5);

    // Areas 0-2 read the small rooms and areas 3-4 the large ones, so the room grids below must
    // keep to that split.
    desc.areas[0].record = Record(1, 1, 1, 0);
    desc.areas[1].record = Record(1, 1, 1, 0);
    desc.areas[2].record = Record(2, 2, 2, 0);
    desc.areas[3].record = Record(1, 2, 2, 1);
    desc.areas[4].record = Record(2, 1, 1, 1);
    if (game == Seasons)
        desc.areas[1].seasons = std::array<AreaRecordDesc, 4>{
            Record(1, 1, 1, 0), Record(2, 1, 2, 0), Record(1, 2, 2, 0), Record(2, 2, 1, 0)};

    LayoutGroupDesc small;
    // Every other room is left out (all metatile 0) to keep the streams
    // within one bank.
    for (int room = 0; room < 256; room += 2) small.rooms[room].cells = Cells(room, 80, 3);
    desc.layoutGroups[0] = small;
    LayoutGroupDesc large;
    large.small = false;
    // These are exactly the rooms 0-63 that the floors below show.
    for (int room = 0; room < 64; ++room) large.rooms[room].cells = Cells(room, 176, 5);
    desc.layoutGroups[1] = large;

    // Areas scattered over the grids, so that sorting by area matters.
    for (int room = 0; room < 256; ++room) {
        // This picks area 2 for rooms 0, 5, 10 and so on, as 7 and 5 share no factor.
        desc.roomAreas[0].push_back(static_cast<uint8_t>((room * 7) % 5 == 0 ? 2 : 1));
        desc.roomAreas[4].push_back(static_cast<uint8_t>(room % 3 == 0 ? 4 : 3));
        desc.roomAreas[5].push_back(static_cast<uint8_t>(room % 4 == 1 ? 4 : 3));
    }
    std::array<uint8_t, 64> floor{};
    for (int p = 0; p < 64; ++p) floor[static_cast<size_t>(p)] = static_cast<uint8_t>(p);
    desc.floors.assign(26, floor);
    return desc;
}

Bytes BuildTwoAreaCartridge(const CartridgeDescription& desc) {
    BuildResult built = BuildCartridge(desc);
    if (!built.Ok()) throw std::runtime_error("cannot build the test cartridge: " + built.error);
    return built.image;
}

}  // namespace quillot::test

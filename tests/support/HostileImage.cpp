#include "tests/support/HostileImage.h"

#include "tests/support/ImageFixture.h"

namespace quillot::test {

Bytes HostileImage(GameId id) {
    const GameTables& t = TablesFor(id);
    ImageFixture f(id);
    f.bytes.resize(0x68000, 0xFF);
    f.Title(id == Ages ? "ZELDA NAYRU" : std::string("ZELDA DIN") + '\0');

    // Graphics: a list that crosses the end of the window; a list of 300
    // continued LZ entries whose streams and destinations run off their ends.
    f.PutWord(1, t.primaryGfxTable + 0, 0x7FFC);
    f.PutWord(1, t.primaryGfxTable + 2, 0x7000);
    for (int i = 0; i < 300; ++i) f.Put(1, 0x7000 + 6 * i, {0xC3, 0x7F, 0xF0, 0x9F, 0xF1, 0xFF});
    f.PutWord(4, t.secondaryGfxTable + 2, 0x7000);
    for (int i = 0; i < 300; ++i) f.Put(4, 0x7000 + 6 * i, {0x80 | 0x19, 0x7F, 0xFF, 0x9F, 0xF0, 0xFF});
    // Animation set 0: slot lists that never terminate inside the window,
    // one starting at the window's last byte, one just past it.
    f.PutWord(4, t.animationSetTable + 0, 0x6000);
    f.Put(4, 0x6000, {0x0F, 0xFE, 0x7F, 0xFF, 0x7F, 0x00, 0x61, 0xFF, 0x3F});
    for (int a = 0x6101; a < 0x7FFF; a += 2) f.Put(4, a, {0x01, 0x00});
    f.Put(4, t.animationFrameTable + 6, {0x03, 0x40, 0x00, 0x9F, 0xF1, 0xFF});
    // Palettes: lists that never end, sets 14/15 included, eight palettes from 15.
    for (int set : {0, 14, 15}) f.PutWord(1, t.paletteHeaderTable + 2 * set, 0x7800);
    for (int i = 0; i < 300; ++i) f.Put(1, 0x7800 + 3 * i, {0xFF, 0x00, 0x7F});
    // Tilesets: 0 (loaded by number only) never ends and decodes 32 767
    // bytes per entry into nowhere; 1 would run past 0xE000; 2 fails its
    // dictionary bound; 3 writes odd mapping numbers that send the metatile
    // mapping into RAM and beyond.
    f.PutWord(1, t.tilesetLayoutTable + 0, 0x7A00);
    f.Put(1, 0x7A00, {0x00, 0x02, 0x7F, 0xF0, 0x00, 0x00, 0xFF, 0xFF});
    for (int i = 1; i < 300; ++i) f.Put(1, 0x7A00 + 8 * i, {0x00, 0x02, 0x7F, 0xF0, 0x00, 0x00, 0xFF, 0xFF});
    f.PutWord(1, t.tilesetLayoutTable + 2, 0x7E00);
    f.Put(1, 0x7E00, {0x00, 0x02, 0x40, 0x00, 0xDC, 0x03, 0xFF, 0xFF});
    f.PutWord(1, t.tilesetLayoutTable + 4, 0x7E10);
    f.Put(1, 0x7E10, {0x01, 0x02, 0x40, 0x00, 0xD0, 0x07, 0x8F, 0xFF});
    f.PutWord(1, t.tilesetLayoutTable + 6, 0x7E20);
    f.Put(1, 0x7E20, {0x02, 0x3F, 0x7F, 0x00, 0xDC, 0x03, 0x02, 0x00});
    f.PutWord(1, t.dictionaryTable + 0, 0x7F00);
    f.Put(1, 0x7F00, {0x00, 0x40, 0x00});  // short form, bank 0
    f.PutWord(1, t.dictionaryTable + 2, 0x7F10);
    f.Put(1, 0x7F10, {0x80, 0x7F, 0xFF});  // long form at the window's end
    f.PutWord(1, t.dictionaryTable + 4, 0x7F20);
    f.Put(1, 0x7F20, {0xBF, 0x00, 0x00});  // bank 0x3F, base 0: the fixed bank
    f.PutWord(t.metatileMappingBank, 0x4000, 0xFFFF);
    f.PutWord(t.metatileMappingBank, 0x4002, 0x9000);
    // Areas: layout groups 8 and above, heavy tilesets and graphics.
    const int areas[][8] = {
        {0x00, 0x80, 1, 1, 0, 2, 8, 0}, {0x00, 0x80, 1, 0, 14, 1, 0xFF, 0}, {0x00, 0x80, 0, 1, 15, 3, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 1, 0xFF}, {0xFF, 0x00, 0x40, 0, 0, 3, 2, 0}, {0, 0, 0, 0, 0, 3, 3, 0},
    };
    for (int a = 0; a < 6; ++a) {
        const auto& r = areas[a];
        f.Put(4, t.areaTable + 8 * a, {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    // Layout groups: addresses and banks at and beyond every edge.
    f.Put(4, t.layoutGroupTable + 0, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    f.Put(4, t.layoutGroupTable + 8, {1, 0x3F, 0xFF, 0x7F, 0xFE, 0xFF, 0x7F, 0});
    f.Put(4, t.layoutGroupTable + 16, {0, 0x19, 0x00, 0x7F, 0x19, 0xFF, 0x7F, 0});
    f.Put(4, t.layoutGroupTable + 24, {1, 0x04, 0x00, 0x40, 0x40, 0x00, 0x40, 0});
    // Room-to-area arrays: across the window's end, unmapped, video RAM, work RAM.
    const int arrays[8] = {0x7FC0, 0xFFFF, 0x6000, 0x0000, 0x9000, 0xD000, 0x8000, 0xE000};
    for (int g = 0; g < 8; ++g) f.PutWord(4, t.roomAreaTable + 2 * g, arrays[g]);
    // Runs of rooms share an area, as in the games, so the heavy sets load a few times per plane.
    for (int r = 0; r < 256; ++r) f.Put(4, 0x6000 + r, {0x80 | ((r / 43) % 6)});
    return f.bytes;
}

}  // namespace quillot::test

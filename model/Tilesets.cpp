// Tilesets: the dictionary-compressed layout the engine unpacks into work
// RAM, and the metatile table built from its mapping numbers.

#include <cstring>

#include "model/Decoders.h"
#include "model/GameData.h"

namespace quillot {

namespace {

// Unpacks a tileset's layout into work RAM and builds the table of 256 metatiles from it. The
// order matters: the metatile table is built from mapping numbers in work RAM, so the layout is
// decoded first, and the palette rule comes last because it rewrites the finished table. A key
// joins the tileset number (low byte) with the palette flag (bit 8), and a key already loaded is
// skipped.
constexpr unsigned kTilesetRamBank = 3;
constexpr int kMappingAddress = 0xDC00;        // 256 little-endian mapping numbers
constexpr int kMetatileTableAddress = 0xD000;  // 8 bytes per metatile
constexpr int kTilesetListLimit = 256;
constexpr int kPaletteSixFlag = 0x100;

}  // namespace

void GameData::LoadTileset(int key) {
    // The tileset may no longer be the one of the loaded area, so that area is forgotten.
    loaded_.areaKey = -1;
    LoadAreaTileset(key);
}

void GameData::LoadAreaTileset(int key) {
    // The flag is part of the comparison: 005 and 105 share a layout, but the rule overwrites
    // attributes, so switching it off takes a rebuild.
    if (key == loaded_.tilesetKey) return;
    loaded_.tilesetKey = key;
    ++generations_.metatileTable;
    DecodeTilesetLayout(key & 0xFF);
    BuildMetatileTable();
    if (key & kPaletteSixFlag) ApplyPaletteSixRule();
}

void GameData::DecodeTilesetLayout(int number) {
    const uint16_t listAddress = At(kGfxTableBank, Tables().tilesetLayoutTable + 2 * int64_t{number}).NextWordLE();
    MemoryCursor entry = At(kGfxTableBank, listAddress);
    // Bounds a list whose entries all say that another follows.
    for (int i = 0; i < kTilesetListLimit; ++i) {
        const uint8_t dictionary = entry.NextByte();
        const unsigned srcBank = entry.NextByte() & 0x3F;
        const uint16_t srcAddress = entry.NextWordBE();
        const uint16_t destination = entry.NextWordBE();
        const uint16_t sizeWord = entry.NextWordBE();
        // A destination of DC03 is address DC00 in RAM bank 3. In the size word, bit 15 says
        // another entry follows: 8100 is 256 bytes and more to come.
        const int dstAddress = destination & 0xFFF0;
        const int size = sizeWord & 0x7FFF;

        const uint16_t headerAddress = At(kGfxTableBank, Tables().dictionaryTable + 2 * dictionary).NextWordLE();
        MemoryCursor header = At(kGfxTableBank, headerAddress);
        const uint8_t form = header.NextByte();
        const int dictBase = header.NextWordBE();

        // A block that would reach E000 ends the whole list, not just its own entry; a failed
        // decode below does the same.
        if (dstAddress + size >= 0xE000) return;
        MemoryCursor src = At(srcBank, srcAddress);
        MemoryCursor dst = RamAt(destination & 0x0F, dstAddress);
        if (!DictionaryDecode(*this, src, dst, size, form & 0x3F, dictBase, form & 0x80)) return;
        if (!(sizeWord & 0x8000)) return;
    }
}

void GameData::BuildMetatileTable() {
    const unsigned bank = Tables().metatileMappingBank;
    const PinnedCursor tileQuads(At(bank, At(bank, 0x4000).NextWordLE()));
    const PinnedCursor attributeQuads(At(bank, At(bank, 0x4002).NextWordLE()));
    const PinnedCursor mapping(At(kTilesetRamBank, kMappingAddress));
    MemoryCursor tableCursor = RamAt(kTilesetRamBank, kMetatileTableAddress);
    PinnedCursor table(tableCursor);
    for (int m = 0; m < 256; ++m) {
        const int n = mapping.Byte(2 * m) | (mapping.Byte(2 * m + 1) << 8);
        const MemoryCursor entry = At(bank, 0x4004 + 3 * int64_t{n});
        const uint8_t e0 = entry.Byte(0), e1 = entry.Byte(1), e2 = entry.Byte(2);
        // Two 12-bit numbers share three bytes: 34 12 56 gives tile quad 134 and attribute quad
        // 256.
        const int tileQuad = (e1 >> 4) * 256 + e0;
        const int attributeQuad = (e1 & 0x0F) * 256 + e2;
        // Eight bytes per metatile: four tile numbers, then four attributes.
        if (table.CanWrite(8 * m, 8) && tileQuads.Holds(4 * tileQuad, 4) &&
            attributeQuads.Holds(4 * attributeQuad, 4)) {
            std::memcpy(table.WriteAt(8 * m), tileQuads.ReadAt(4 * tileQuad), 4);
            std::memcpy(table.WriteAt(8 * m + 4), attributeQuads.ReadAt(4 * attributeQuad), 4);
            continue;
        }
        // Copies the same eight bytes one at a time when any of the three ranges fails its check.
        for (int k = 0; k < 4; ++k) {
            table.Store(8 * m + k, tileQuads.Byte(4 * tileQuad + k));
            table.Store(8 * m + 4 + k, attributeQuads.Byte(4 * attributeQuad + k));
        }
    }
}

void GameData::ApplyPaletteSixRule() {
    MemoryCursor tableCursor = RamAt(kTilesetRamBank, kMetatileTableAddress);
    PinnedCursor table(tableCursor);
    for (int m = 64; m < 128; ++m)
        for (int k = 4; k < 8; ++k) {
            const uint8_t attribute = table.Byte(8 * m + k);
            // Palette 6 becomes 0 and the upper five bits stay: 0E becomes 08. This touches the
            // attribute bytes of metatiles 64-127.
            if ((attribute & 0x07) == 6) table.Store(8 * m + k, attribute & 0xF8);
        }
}

}  // namespace quillot

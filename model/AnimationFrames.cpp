// A frame record copied into video RAM.

#include "model/AnimationFrames.h"

#include <algorithm>

#include "model/Decoders.h"
#include "model/GameData.h"

namespace quillot {

namespace {
bool InWindow(int64_t address) { return address >= 0x4000 && address < 0x8000; }
}  // namespace

AnimationSetHeader ReadAnimationSet(const GameData& game, int id) {
    AnimationSetHeader header;
    if (id < 0 || id >= 255) return header;
    const int64_t set = game.At(kAreaBank, game.Tables().animationSetTable + 2 * int64_t{id}).NextWordLE();
    if (!InWindow(set)) return header;
    MemoryCursor bytes = game.At(kAreaBank, set);
    header.mask = bytes.NextByte();
    // All four list words are read whatever the mask says. A list outside the window clears only
    // its own slot's bit, so the other slots and bit 7 stay as they were.
    for (int s = 0; s < 4; ++s) {
        header.lists[s] = bytes.NextWordLE();
        if (!InWindow(header.lists[s])) header.mask &= ~(1u << s);
    }
    return header;
}

namespace {

struct FrameRecord {
    bool copies = false;
    uint8_t srcBank = 0;
    uint16_t srcAddress = 0;
    int32_t offset = 0;  // in video RAM, bank 1 from 0x2000
    int blocks = 0;
};

FrameRecord ReadFrameRecord(const GameData& game, uint8_t record) {
    MemoryCursor entry = game.At(kAreaBank, game.Tables().animationFrameTable + 6 * int64_t{record});
    FrameRecord r;
    r.srcBank = entry.NextByte();
    // Source and destination are stored high byte first, unlike the set pointers and lists above.
    r.srcAddress = entry.NextWordBE();
    const uint16_t destination = entry.NextWordBE();
    // The stored count is one less than the blocks copied: 0 means 1 block and 255 means 256,
    // which needs the int.
    r.blocks = entry.NextByte() + 1;
    const int dstAddress = destination & 0xFFF0;
    r.copies = dstAddress >= 0x8000 && dstAddress < 0xA000 && InWindow(r.srcAddress);
    // Bit 0 of the destination picks the bank and the low four bits are not part of the address:
    // 0x8801 gives 0x2000 + 0x800 = 0x2800, tile 640.
    r.offset = (destination & 1) * 0x2000 + (dstAddress - 0x8000);
    return r;
}

TileRange TilesOf(const FrameRecord& r, size_t vramSize) {
    if (!r.copies) return {};
    const int tiles = static_cast<int>(vramSize / 16);
    // Both ends are clamped to the tiles `vramSize` holds, so callers can index video RAM by the
    // range.
    return {std::min(r.offset / 16, tiles), std::min(r.offset / 16 + r.blocks, tiles)};
}

}  // namespace

TileRange CopyAnimationFrame(const GameData& game, uint8_t record, Bytes& vram) {
    const FrameRecord r = ReadFrameRecord(game, record);
    if (!r.copies) return {};
    MemoryCursor src = game.At(r.srcBank, r.srcAddress);
    MemoryCursor dst(&vram, r.offset);
    GfxCopy(src, dst, 16 * r.blocks);
    return TilesOf(r, vram.size());
}

// Shares the record reading and range with CopyAnimationFrame, so AnimationClock can save exactly
// the tiles a transfer is about to overwrite.
TileRange AnimationFrameTiles(const GameData& game, uint8_t record, size_t vramSize) {
    return TilesOf(ReadFrameRecord(game, record), vramSize);
}

}  // namespace quillot

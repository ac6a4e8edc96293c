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
    for (int s = 0; s < 4; ++s) {
        header.lists[s] = bytes.NextWordLE();
        if (!InWindow(header.lists[s])) header.mask &= ~(1u << s);
    }
    return header;
}

TileRange CopyAnimationFrame(const GameData& game, uint8_t record, Bytes& vram) {
    MemoryCursor entry = game.At(kAreaBank, game.Tables().animationFrameTable + 6 * int64_t{record});
    const uint8_t srcBank = entry.NextByte();
    const uint16_t srcAddress = entry.NextWordBE();
    const uint16_t destination = entry.NextWordBE();
    const int blocks = entry.NextByte() + 1;
    const int dstAddress = destination & 0xFFF0;
    if (dstAddress < 0x8000 || dstAddress >= 0xA000 || !InWindow(srcAddress)) return {};
    const int32_t offset = (destination & 1) * 0x2000 + (dstAddress - 0x8000);
    MemoryCursor src = game.At(srcBank, srcAddress);
    MemoryCursor dst(&vram, offset);
    GfxCopy(src, dst, 16 * blocks);
    const int tiles = static_cast<int>(vram.size() / 16);
    return {std::min(offset / 16, tiles), std::min(offset / 16 + blocks, tiles)};
}

}  // namespace quillot

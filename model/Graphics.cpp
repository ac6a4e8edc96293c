// Video RAM graphics: the transfer lists of the primary and secondary
// graphics sets, the first frames of an animation set, and the decoding of
// video RAM into the tile cache.

#include <algorithm>
#include <array>
#include <cstring>

#include "model/AnimationFrames.h"
#include "model/Decoders.h"
#include "model/GameData.h"

namespace quillot {

namespace {

bool InWindow(int64_t address) { return address >= 0x4000 && address < 0x8000; }

constexpr int kGfxListLimit = 256;

// The eight pixels of each bit plane byte, one byte per pixel (0 or 1) in
// memory order, leftmost pixel (bit 7) first.
const std::array<uint64_t, 256>& SpreadBitsTable() {
    static const std::array<uint64_t, 256> table = [] {
        std::array<uint64_t, 256> spread{};
        for (int b = 0; b < 256; ++b) {
            uint8_t pixels[8];
            for (int x = 0; x < 8; ++x) pixels[x] = static_cast<uint8_t>((b >> (7 - x)) & 1);
            std::memcpy(&spread[b], pixels, 8);
        }
        return spread;
    }();
    return table;
}

}  // namespace

void GameData::LoadGraphics(int primary, int secondary, int animation) {
    loaded_.areaKey = -1;
    LoadAreaGraphics(primary, secondary, animation);
}

void GameData::LoadAreaGraphics(int primary, int secondary, int animation) {
    if (!animationShown_ && primary == loaded_.primaryGfx && secondary == loaded_.secondaryGfx &&
        animation == loaded_.animationGfx)
        return;
    std::fill(memory_.vram.begin(), memory_.vram.end(), 0);
    ++generations_.videoRam;
    loaded_.primaryGfx = loaded_.secondaryGfx = -1;
    LoadPrimaryGfx(primary);
    LoadSecondaryGfx(secondary);
    tilesetVram_ = memory_.vram;
    animationShown_ = false;
    LoadAnimationSet(animation);
}

void GameData::LoadPrimaryGfx(int id) {
    loaded_.primaryGfx = id;
    RunGfxList(kGfxTableBank, BankWord(kGfxTableBank, Tables().primaryGfxTable + 2 * int64_t{id}));
}

void GameData::LoadSecondaryGfx(int id) {
    loaded_.secondaryGfx = id;
    if (id == 0) return;  // set 0 means "no secondary graphics"
    RunGfxList(kAreaBank, BankWord(kAreaBank, Tables().secondaryGfxTable + 2 * int64_t{id}));
}

void GameData::RunGfxList(unsigned bank, int address) {
    if (!InWindow(address)) return;
    MemoryCursor entry = At(bank, address);
    for (int i = 0; i < kGfxListLimit; ++i) {
        const uint8_t head = entry.NextByte();
        const uint16_t source = entry.NextWordBE();
        const uint16_t destination = entry.NextWordBE();
        const uint8_t blocks = entry.NextByte();
        TransferGfx(head >> 6, head & 0x3F, source, destination & 0x0F, destination & 0xFFF0,
                    (blocks & 0x7F) + 1);
        if (!(blocks & 0x80)) break;
    }
}

void GameData::TransferGfx(int mode, unsigned srcBank, int srcAddress, unsigned dstBank,
                           int dstAddress, int blocks) {
    if (!InWindow(srcAddress)) return;
    MemoryCursor src = At(srcBank, srcAddress);
    MemoryCursor dst = RamAt(dstBank & 1, (dstAddress & 0x1FFF) + 0x8000);
    const int count = 16 * blocks;
    switch (mode & 3) {
        case 0: GfxCopy(src, dst, count); break;
        case 1: GfxLzDecode(src, dst, count, false); break;
        case 2: GfxMaskDecode(src, dst, count); break;
        case 3: GfxLzDecode(src, dst, count, true); break;
    }
}

void GameData::LoadAnimationSet(int id) {
    loaded_.animationGfx = id;
    const AnimationSetHeader header = ReadAnimationSet(*this, id);
    int64_t listStart[4] = {};
    for (int s = 0; s < 4; ++s) listStart[s] = header.lists[s] + 1;  // the first delay is not used here
    const unsigned mask = header.mask;

    for (int s = 0; s < 4; ++s) {
        if (!(mask & (1u << s)) || !InWindow(listStart[s])) continue;
        // Pairs of (frame record, second byte), up to and including the first
        // whose second byte is 0xFF. The engine reads the list through the
        // switchable window, so it ends at the window's end at the latest.
        const MemoryCursor list = At(kAreaBank, listStart[s]);
        const int maxPairs = static_cast<int>((0x8000 - listStart[s] + 1) / 2);
        int pairs = 0;
        while (pairs < maxPairs) {
            ++pairs;
            if (list.Byte(2 * pairs - 1) == 0xFF) break;
        }
        // Applied last to first, so the first frame is what stays in video RAM.
        for (int k = pairs - 1; k >= 0; --k) CopyAnimationFrame(*this, list.Byte(2 * k), memory_.vram);
    }
}

void GameData::ShowAnimationVideoRam(const Bytes& vram) {
    if (vram.size() != memory_.vram.size()) return;
    memory_.vram = vram;
    ++generations_.videoRam;
    animationShown_ = true;
}

void GameData::ShowStillVideoRam() {
    if (!animationShown_) return;
    LoadAreaGraphics(loaded_.primaryGfx, loaded_.secondaryGfx, loaded_.animationGfx);
}

const TileCache& GameData::Tiles() const {
    DecodeTiles();
    return tiles_;
}

void GameData::DecodeTiles() const {
    if (tilesMadeAt_ == generations_.videoRam) return;
    tilesMadeAt_ = generations_.videoRam;
    tiles_.resize(1024);
    const std::array<uint64_t, 256>& spread = SpreadBitsTable();
    for (size_t i = 0; i < tiles_.size(); ++i) {
        IndexedImage& tile = tiles_[i];
        if (tile.Width() != 8 || tile.Height() != 8) tile.Resize(8, 8);
        const uint8_t* bytes = memory_.vram.data() + 16 * i;
        for (int row = 0; row < 8; ++row) {
            // The first byte holds bit 0 of every pixel's colour, the second bit 1.
            const uint64_t pixels = spread[bytes[2 * row]] | (spread[bytes[2 * row + 1]] << 1);
            std::memcpy(tile.Row(row), &pixels, 8);
        }
    }
}

}  // namespace quillot

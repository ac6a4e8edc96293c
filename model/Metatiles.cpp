// The metatile cache (256 pictures of four attributed tiles) and the colour
// statistics of the plane overviews.

#include "model/GameData.h"

namespace quillot {

namespace {

// Each entry takes 8 bytes, four tile numbers and then their four attributes, so 256 entries fill
// 0x800 bytes.
constexpr size_t kMetatileTableOffset = 0x3000;  // work RAM bank 3, 0xD000

}  // namespace

const MetatileCache& GameData::Metatiles() const {
    BuildMetatiles();
    return metatiles_;
}

// Builds just the one asked for. The reference points into the cache, so its picture may be
// redrawn by a later call once video RAM or the table has changed.
const IndexedImage& GameData::Metatile(int number) const {
    ForgetStaleMetatiles();
    const int m = number & 0xFF;
    if (!metatileMade_[static_cast<size_t>(m)]) BuildMetatile(m);
    return metatiles_[static_cast<size_t>(m)];
}

void GameData::BuildMetatiles() const {
    ForgetStaleMetatiles();
    for (int m = 0; m < 256; ++m)
        if (!metatileMade_[static_cast<size_t>(m)]) BuildMetatile(m);
}

// Metatiles are made one by one as they are asked for; those made from
// older video RAM or an older table are made again.
void GameData::ForgetStaleMetatiles() const {
    // Must come first: BuildMetatile draws from tiles_, which has to match the current video RAM.
    DecodeTiles();
    // The size test catches the first call, before the flags exist.
    if (metatilesMadeAt_.videoRam == generations_.videoRam &&
        metatilesMadeAt_.metatileTable == generations_.metatileTable && metatileMade_.size() == 256)
        return;
    metatilesMadeAt_ = generations_;
    metatiles_.resize(256);
    // Only the flags are cleared; the old pictures stay until BuildMetatile draws over them.
    metatileMade_.assign(256, false);
}

void GameData::BuildMetatile(int m) const {
    IndexedImage& metatile = metatiles_[static_cast<size_t>(m)];
    if (metatile.Width() != 16 || metatile.Height() != 16) metatile.Resize(16, 16);
    const uint8_t* entry = memory_.wram.data() + kMetatileTableOffset + 8 * static_cast<size_t>(m);
    // Quarters run left to right, then down: q = 2 lands at (0, 8).
    for (int q = 0; q < 4; ++q)
        DrawAttributedTile(metatile, 8 * (q & 1), 8 * (q >> 1), tiles_, entry[q], entry[4 + q]);
    metatileMade_[static_cast<size_t>(m)] = true;
}

// Adds 64 pixels to counts without clearing them, so the caller must zero the array first. Bytes
// outside video RAM read as 0xFF, which counts as colour 3.
void GameData::TileHistogram(int tile, uint32_t counts[4]) const {
    const auto byte = [this](int64_t i) -> unsigned {
        const Bytes& vram = memory_.vram;
        return i >= 0 && i < static_cast<int64_t>(vram.size()) ? vram[static_cast<size_t>(i)] : 0xFF;
    };
    const int64_t start = 16 * int64_t{tile};
    for (int row = 0; row < 8; ++row) {
        const unsigned low = byte(start + 2 * row);
        const unsigned high = byte(start + 2 * row + 1);
        for (int bit = 0; bit < 8; ++bit) ++counts[((low >> bit) & 1) | (((high >> bit) & 1) << 1)];
    }
}

AttributedTile GameData::MetatileQuarter(int metatile, int quarter) const {
    const size_t entry = kMetatileTableOffset + 8 * static_cast<size_t>(metatile & 0xFF);
    const size_t q = static_cast<size_t>(quarter & 3);
    return {memory_.wram[entry + q], memory_.wram[entry + 4 + q]};
}

uint32_t GameData::MetatileAverageColour(int metatile) const {
    const auto tableByte = [this](int64_t i) -> uint8_t {
        // The number is not masked here, unlike in MetatileQuarter: metatile 256 starts at 0x800,
        // past the table, and reads 0xFF.
        return i >= 0 && i < 0x800 ? memory_.wram[kMetatileTableOffset + static_cast<size_t>(i)] : 0xFF;
    };
    uint32_t counts[32] = {};
    const int64_t entry = 8 * int64_t{metatile};
    for (int q = 0; q < 4; ++q) {
        const uint8_t tile = tableByte(entry + q);
        const uint8_t attribute = tableByte(entry + 4 + q);
        // Eight palettes of four colours share counts; attribute 2 adds to entries 8 to 11.
        TileHistogram(AttributedTileNumber(tile, attribute), counts + 4 * (attribute & 7));
    }
    const RgbPalette& colours = Colours();
    uint32_t sum[3] = {};
    for (int c = 0; c < 32; ++c) {
        const uint32_t colour = PaletteColour(colours, c);
        for (int k = 0; k < 3; ++k) sum[k] += counts[c] * ((colour >> (8 * k)) & 0xFF);
    }
    // Four quarters of 64 pixels make 256, so this is the mean of each channel, rounded down.
    return (sum[0] / 256) | ((sum[1] / 256) << 8) | ((sum[2] / 256) << 16);
}

}  // namespace quillot

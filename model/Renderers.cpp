// Attributed tiles and the pictures built from the tile and metatile caches.

#include "model/Renderers.h"

#include <algorithm>
#include <cstring>

namespace quillot {

namespace {

uint64_t ReverseBytes(uint64_t v) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(v);
#else
    uint64_t r = 0;
    for (int i = 0; i < 8; ++i, v >>= 8) r = (r << 8) | (v & 0xFF);
    return r;
#endif
}

}  // namespace

int AttributedTileNumber(uint8_t tile, uint8_t attribute) {
    const int number = tile < 128 ? tile + 256 : tile;
    return (attribute & 0x08) ? number + 512 : number;
}

void DrawAttributedTile(IndexedImage& dst, int x, int y, const TileCache& tiles, uint8_t tile,
                        uint8_t attribute) {
    const size_t number = static_cast<size_t>(AttributedTileNumber(tile, attribute));
    if (number >= tiles.size()) return;
    const IndexedImage& src = tiles[number];
    const int w = src.Width();
    const int h = src.Height();
    const uint8_t shift = static_cast<uint8_t>(4 * (attribute & 0x07));
    const bool flipX = attribute & 0x20;
    const bool flipY = attribute & 0x40;
    // Write straight into the destination, reading the source mirrored, and
    // only over the part of the tile that lands inside the picture.
    const int x0 = std::max(0, -x), x1 = std::min(w, dst.Width() - x);
    const int y0 = std::max(0, -y), y1 = std::min(h, dst.Height() - y);
    if (w == 8 && x0 == 0 && x1 == 8) {
        // Whole rows of eight: a row is one 64-bit word, mirrored by
        // reversing its bytes; the palette shift (at most 28) is added to
        // every byte at once, modulo 256 as the byte-wise loop does.
        const uint64_t add = 0x0101010101010101ull * shift;
        constexpr uint64_t kHigh = 0x8080808080808080ull;
        for (int ty = y0; ty < y1; ++ty) {
            uint64_t row;
            std::memcpy(&row, src.Row(flipY ? h - 1 - ty : ty), 8);
            if (flipX) row = ReverseBytes(row);
            row = ((row & ~kHigh) + add) ^ (row & kHigh);
            std::memcpy(dst.Row(y + ty) + x, &row, 8);
        }
        return;
    }
    for (int ty = y0; ty < y1; ++ty) {
        const uint8_t* from = src.Row(flipY ? h - 1 - ty : ty);
        uint8_t* to = dst.Row(y + ty);  // indexed from x: no pointer before the row's start
        if (flipX) {
            for (int tx = x0; tx < x1; ++tx) to[x + tx] = static_cast<uint8_t>(from[w - 1 - tx] + shift);
        } else {
            for (int tx = x0; tx < x1; ++tx) to[x + tx] = static_cast<uint8_t>(from[tx] + shift);
        }
    }
}

const RgbPalette& GreyPalette() {
    static const RgbPalette greys{255, 255, 255, 170, 170, 170, 85, 85, 85, 0, 0, 0};
    return greys;
}

IndexedImage RenderTileSheet(const TileCache& tiles) {
    IndexedImage sheet(256, 256);
    for (int bank = 0; bank < 2; ++bank)
        for (int row = 0; row < 32; ++row)
            for (int col = 0; col < 16; ++col) {
                const size_t number = static_cast<size_t>(bank * 512 + 16 * row + col);
                if (number < tiles.size())
                    BlitWhole(sheet, tiles[number], 128 * bank + 8 * col, 8 * row, uint8_t{255});
            }
    return sheet;
}

RgbImage RenderPaletteSwatch(const RgbPalette& rgbPalette) {
    RgbImage swatch(128, 64);
    for (int p = 0; p < 8; ++p)
        for (int c = 0; c < 4; ++c) {
            const uint32_t colour = PaletteColour(rgbPalette, 4 * p + c);
            for (int y = 16 * c; y < 16 * c + 16; ++y)
                std::fill_n(swatch.Row(y) + 16 * p, 16, colour);
        }
    return swatch;
}

IndexedImage RenderBgMap(const TileCache& tiles, const MemoryCursor& map) {
    IndexedImage picture(256, 256);
    for (int i = 0; i < 1024; ++i)
        DrawAttributedTile(picture, 8 * (i & 31), 8 * (i / 32), tiles, map.Byte(i), map.Byte(i + 0x2000));
    return picture;
}

IndexedImage RenderMetatileSheet(const MetatileCache& metatiles) {
    IndexedImage sheet(256, 256);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const size_t m = static_cast<size_t>(16 * r + c);
            if (m < metatiles.size()) BlitWhole(sheet, metatiles[m], 16 * c, 16 * r, uint8_t{255});
        }
    return sheet;
}

namespace {

// BlitWhole of a metatile into a room picture. A 16 x 16 metatile wholly
// inside takes rows of a fixed width, which the compiler copies many pixels
// at a time: every plane export draws every metatile of every room.
void DrawMetatile(IndexedImage& room, const IndexedImage& metatile, int x, int y) {
    constexpr int kSide = 16;
    constexpr uint8_t kKey = 255;
    if (metatile.Width() != kSide || metatile.Height() != kSide || x < 0 || y < 0 ||
        x + kSide > room.Width() || y + kSide > room.Height()) {
        BlitWhole(room, metatile, x, y, kKey);
        return;
    }
    for (int row = 0; row < kSide; ++row) {
        uint8_t* to = room.Row(y + row) + x;
        // Local copies: the compiler need not fear that the rows overlap.
        uint8_t pixels[kSide], under[kSide];
        std::memcpy(pixels, metatile.Row(row), kSide);
        std::memcpy(under, to, kSide);
        for (int k = 0; k < kSide; ++k) pixels[k] = pixels[k] == kKey ? under[k] : pixels[k];
        std::memcpy(to, pixels, kSide);
    }
}

}  // namespace

int RoomPictureColumns(const IndexedImage& layout, RoomColumns columns) {
    // The 16th column of a large room is not part of its picture on screen.
    return layout.Width() == 16 && columns == RoomColumns::Shown ? 15 : layout.Width();
}

IndexedImage RenderRoom(const MetatileCache& metatiles, const IndexedImage& layout,
                        RoomColumns columns) {
    const int w = RoomPictureColumns(layout, columns);
    const int h = layout.Height();
    IndexedImage room(16 * w, 16 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t m = layout.At(x, y);
            if (m < metatiles.size()) DrawMetatile(room, metatiles[m], 16 * x, 16 * y);
        }
    return room;
}

}  // namespace quillot

#include "export/atlas/AtlasTiles.h"

#include <algorithm>

#include "export/batch/FileNaming.h"

namespace quillot {

RgbImage HalvePicture(const RgbImage& picture) {
    RgbImage half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) {
            uint32_t sum[3] = {0, 0, 0};
            uint32_t count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= picture.Width() || sy >= picture.Height()) continue;
                    const uint32_t pixel = picture.At(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += (pixel >> (8 * c)) & 0xFF;
                    ++count;
                }
            uint32_t mean = 0;
            for (int c = 0; c < 3; ++c) mean |= ((sum[c] + count / 2) / count) << (8 * c);
            half.At(x, y) = mean;
        }
    return half;
}

RgbImage CutTile(const RgbImage& picture, int column, int row) {
    RgbImage tile(kAtlasTileSize, kAtlasTileSize);
    tile.Fill(kAtlasOutside);
    const int left = column * kAtlasTileSize, top = row * kAtlasTileSize;
    const int width = std::clamp(picture.Width() - left, 0, kAtlasTileSize);
    const int height = std::clamp(picture.Height() - top, 0, kAtlasTileSize);
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = picture.Row(top + y) + left;
        std::transform(from, from + width, tile.Row(y), [](uint32_t p) { return p & 0xFFFFFFu; });
    }
    return tile;
}

int TileCount(int pixels) { return pixels <= 0 ? 0 : (pixels + kAtlasTileSize - 1) / kAtlasTileSize; }

std::string TileName(const RgbImage& tile) {
    // FNV-1a, and a multiply-rotate hash: a clash would need both at once.
    uint64_t first = 0xCBF29CE484222325ull;
    uint64_t second = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(tile.Width()) << 32 ^
                      static_cast<uint64_t>(tile.Height());
    for (uint32_t pixel : tile.Pixels()) {
        for (int b = 0; b < 3; ++b) first = (first ^ ((pixel >> (8 * b)) & 0xFF)) * 0x100000001B3ull;
        second = (second ^ (pixel & 0xFFFFFFu)) * 0xFF51AFD7ED558CCDull;
        second = (second << 29) | (second >> 35);
    }
    return HexDigits(static_cast<uint32_t>(first >> 32), 8) + HexDigits(static_cast<uint32_t>(first), 8) +
           HexDigits(static_cast<uint32_t>(second >> 32), 8) + HexDigits(static_cast<uint32_t>(second), 8);
}

}  // namespace quillot

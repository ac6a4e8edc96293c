#include "export/atlas/AtlasTiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "export/batch/FileNaming.h"
#include "export/png/CompactPng.h"
#include "export/png/PngRows.h"
#include "export/png/PngWriter.h"

namespace quillot {

namespace {

// The rounded mean of one to four pixels, channel by channel.
uint32_t MeanOf(const uint32_t* pixels, uint32_t count) {
    uint32_t sum[3] = {0, 0, 0};
    for (uint32_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) sum[c] += (pixels[i] >> (8 * c)) & 0xFF;
    uint32_t mean = 0;
    for (int c = 0; c < 3; ++c) mean |= ((sum[c] + count / 2) / count) << (8 * c);
    return mean;
}

// The same for four pixels, all three channels at once: red and blue add up
// in 16-bit lanes of one word, green in another, and no sum (at most 1020)
// reaches the next lane.
uint32_t MeanOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    constexpr uint32_t kRedBlue = 0xFF00FF;
    const uint32_t redBlue = (a & kRedBlue) + (b & kRedBlue) + (c & kRedBlue) + (d & kRedBlue);
    const uint32_t green = (a >> 8 & 0xFF) + (b >> 8 & 0xFF) + (c >> 8 & 0xFF) + (d >> 8 & 0xFF);
    return ((redBlue + 0x20002) >> 2 & kRedBlue) | ((green + 2) >> 2) << 8;
}

}  // namespace

RgbImage HalvePicture(const RgbImage& picture) {
    RgbImage half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
    const int fullColumns = picture.Width() / 2;
    for (int y = 0; y < half.Height(); ++y) {
        const uint32_t* top = picture.Row(2 * y);
        uint32_t* to = half.Row(y);
        if (2 * y + 1 < picture.Height()) {
            const uint32_t* bottom = picture.Row(2 * y + 1);
            for (int x = 0; x < fullColumns; ++x)
                to[x] = MeanOfFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
            if (fullColumns < half.Width()) {
                const uint32_t edge[2] = {top[2 * fullColumns], bottom[2 * fullColumns]};
                to[fullColumns] = MeanOf(edge, 2);
            }
        } else {
            // The last row of an odd height.
            for (int x = 0; x < half.Width(); ++x)
                to[x] = MeanOf(top + 2 * x, 2 * x + 1 < picture.Width() ? 2 : 1);
        }
    }
    return half;
}

RgbImage CutTile(const RgbImage& picture, int column, int row) {
    RgbImage tile(kAtlasTileSize, kAtlasTileSize, kAtlasOutside);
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
    // Four lanes over 64-bit words (two pixels each), each a multiply and
    // shift chain of its own, so they run side by side; mixed into two
    // 64-bit halves at the end.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                         0x082EFA98EC4E6C89ull ^ static_cast<uint64_t>(tile.Width()) << 32 ^
                             static_cast<uint64_t>(tile.Height())};
    const std::vector<uint32_t>& pixels = tile.Pixels();
    const size_t words = pixels.size() / 2;
    auto mask = [](uint64_t word) { return word & 0x00FFFFFF00FFFFFFull; };  // bits 24-31 are no colour
    size_t i = 0;
    for (; i + 4 <= words; i += 4)
        for (size_t k = 0; k < 4; ++k) {
            uint64_t word;
            std::memcpy(&word, pixels.data() + 2 * (i + k), sizeof word);
            lanes[k] = (lanes[k] ^ mask(word)) * kMultiplier;
            lanes[k] ^= lanes[k] >> 29;
        }
    for (size_t p = 2 * i; p < pixels.size(); ++p) lanes[p % 4] = (lanes[p % 4] ^ (pixels[p] & 0xFFFFFFu)) * kMultiplier;
    auto mix = [](uint64_t h) {  // MurmurHash3's finaliser
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    };
    const uint64_t first = mix(lanes[0] ^ mix(lanes[1] + lanes[2]) ^ (lanes[3] << 1 | lanes[3] >> 63));
    const uint64_t second = mix(lanes[3] ^ mix(lanes[2] + lanes[0]) ^ (lanes[1] << 7 | lanes[1] >> 57));
    return HexDigits(static_cast<uint32_t>(first >> 32), 8) + HexDigits(static_cast<uint32_t>(first), 8) +
           HexDigits(static_cast<uint32_t>(second >> 32), 8) + HexDigits(static_cast<uint32_t>(second), 8);
}

namespace {

// The tile's pixels in a form that is equal exactly when the pixels are:
// its size, then its colours in order of first appearance and the palette
// numbers packed as its PNG holds them, or (over 256 colours) every pixel.
std::vector<uint8_t> CompactPixels(const RgbImage& tile, const TileColours& colours) {
    std::vector<uint8_t> form;
    for (int value : {tile.Width(), tile.Height()})
        for (int shift = 0; shift < 32; shift += 8) form.push_back(static_cast<uint8_t>(value >> shift));
    if (!colours.indexed) {
        form.push_back(0);
        for (uint32_t pixel : tile.Pixels())
            for (int shift = 0; shift < 24; shift += 8) form.push_back(static_cast<uint8_t>(pixel >> shift));
        return form;
    }
    const size_t count = colours.palette.size() / 3;
    form.push_back(static_cast<uint8_t>(count));
    form.push_back(static_cast<uint8_t>(count >> 8));
    form.insert(form.end(), colours.palette.begin(), colours.palette.end());
    const int bits = PaletteBitDepth(count);
    const size_t start = form.size();
    form.resize(start + PngRowStreamSize(colours.numbers.Width(), colours.numbers.Height(), bits));
    IndexedRowsInto(colours.numbers, bits, form.data() + start);
    return form;
}

}  // namespace

TileColours TileColoursOf(const RgbImage& tile) {
    TileColours colours;
    colours.indexed = ToPalettePicture(tile, colours.numbers, colours.palette);
    return colours;
}

FileResult WriteTile(const std::string& path, const RgbImage& tile, const TileColours& colours) {
    if (!colours.indexed) return WriteRgbPng(path, tile);
    return WritePackedIndexedPng(path, colours.numbers, colours.palette, kSmallPaletteCompression);
}

TileClaims::Outcome TileClaims::Claim(const std::string& name, const RgbImage& tile, const TileColours& colours) {
    std::vector<uint8_t> form = CompactPixels(tile, colours);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto [at, added] = pixels_.try_emplace(name, std::move(form));
    if (added) return Outcome::First;
    return at->second == form ? Outcome::Again : Outcome::Clash;
}

}  // namespace quillot

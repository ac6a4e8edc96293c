// Pixel operations that turn the model's pictures into 24-bit colour.

#include "model/Picture.h"

#include <cstring>

namespace quillot {

void AddToAll(IndexedImage& image, int delta) {
    const uint8_t shift = static_cast<uint8_t>(delta);
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) row[x] = static_cast<uint8_t>(row[x] + shift);
    }
}

std::vector<uint8_t> ToRgb24(const IndexedImage& image, const RgbPalette& palette) {
    std::vector<uint8_t> rgb;
    if (image.Empty()) return rgb;
    rgb.resize(static_cast<size_t>(image.Width()) * image.Height() * 3);
    // Colours the palette does not hold come out black rather than reading past it.
    const size_t colours = palette.size() / 3;
    uint8_t* out = rgb.data();
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, out += 3) {
            const size_t c = row[x];
            if (c < colours) {
                out[0] = palette[3 * c];
                out[1] = palette[3 * c + 1];
                out[2] = palette[3 * c + 2];
            }
        }
    }
    return rgb;
}

void PackRgb24(const uint32_t* pixels, size_t count, uint8_t* out) {
    size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Four pixels make twelve bytes: one 8-byte and one 4-byte store.
    for (; i + 4 <= count; i += 4, out += 12) {
        const uint64_t p0 = pixels[i] & 0xFFFFFFu, p1 = pixels[i + 1] & 0xFFFFFFu;
        const uint64_t p2 = pixels[i + 2] & 0xFFFFFFu, p3 = pixels[i + 3] & 0xFFFFFFu;
        const uint64_t low = p0 | (p1 << 24) | (p2 << 48);
        const uint32_t high = static_cast<uint32_t>((p2 >> 16) | (p3 << 8));
        std::memcpy(out, &low, 8);
        std::memcpy(out + 8, &high, 4);
    }
#endif
    for (; i < count; ++i, out += 3) {
        out[0] = static_cast<uint8_t>(pixels[i]);
        out[1] = static_cast<uint8_t>(pixels[i] >> 8);
        out[2] = static_cast<uint8_t>(pixels[i] >> 16);
    }
}

std::vector<uint8_t> ToRgb24(const RgbImage& image) {
    std::vector<uint8_t> rgb;
    if (image.Empty()) return rgb;
    rgb.resize(static_cast<size_t>(image.Width()) * image.Height() * 3);
    // Rows are stored one after the other: the picture is one run of pixels.
    PackRgb24(image.Row(0), static_cast<size_t>(image.Width()) * image.Height(), rgb.data());
    return rgb;
}

uint32_t PaletteColour(const RgbPalette& palette, int c) {
    if (c < 0 || static_cast<size_t>(c) >= palette.size() / 3) return 0;
    const size_t i = 3 * static_cast<size_t>(c);
    return palette[i] | (uint32_t{palette[i + 1]} << 8) | (uint32_t{palette[i + 2]} << 16);
}

}  // namespace quillot

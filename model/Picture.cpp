// Pixel operations that turn the model's pictures into 24-bit colour.

#include "Picture.h"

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

std::vector<uint8_t> ToRgb24(const RgbImage& image) {
    std::vector<uint8_t> rgb;
    if (image.Empty()) return rgb;
    rgb.resize(static_cast<size_t>(image.Width()) * image.Height() * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < image.Height(); ++y) {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, out += 3) {
            out[0] = static_cast<uint8_t>(row[x]);
            out[1] = static_cast<uint8_t>(row[x] >> 8);
            out[2] = static_cast<uint8_t>(row[x] >> 16);
        }
    }
    return rgb;
}

uint32_t PaletteColour(const RgbPalette& palette, int c) {
    if (c < 0 || static_cast<size_t>(c) >= palette.size() / 3) return 0;
    const size_t i = 3 * static_cast<size_t>(c);
    return palette[i] | (uint32_t{palette[i + 1]} << 8) | (uint32_t{palette[i + 2]} << 16);
}

}  // namespace quillot

/*
 * Scales a sprite picture up by repeating its pixels, with a checkerboard behind the transparent
 * ones.
 */
#include "document/ObjectPreview.h"

#include <algorithm>

namespace quillot {

int PreviewFactor(const SpritePicture& picture, int box) {
    const int w = picture.pixels.Width(), h = picture.pixels.Height();
    if (w <= 0 || h <= 0) return 1;
    // Whole division rounds down: 16 x 32 in a box of 100 gives min(6, 3) = 3. A picture larger
    // than the box gives 0, raised to 1, and so overflows the box.
    return std::clamp(std::min(box / w, box / h), 1, 8);
}

RgbImage ObjectPreview(const SpritePicture& picture, int factor) {
    factor = std::max(factor, 1);
    const RgbImage& p = picture.pixels;
    RgbImage out(p.Width() * factor, p.Height() * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const uint32_t pixel = p.At(x / factor, y / factor);
            // Counted in output pixels, so the squares keep their size whatever the factor.
            const bool light = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            out.At(x, y) = (pixel & kOpaque) ? (pixel & 0xFFFFFF) : light ? kCheckerLight : kCheckerDark;
        }
    return out;
}

}  // namespace quillot

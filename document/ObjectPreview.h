#pragma once
// An object's picture enlarged by a whole factor over a checkerboard, so
// that its transparent pixels show as such. Toolkit-free.

#include <cstdint>

#include "model/Picture.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

constexpr uint32_t kCheckerLight = 0xC8C8C8;
constexpr uint32_t kCheckerDark = 0x989898;
constexpr int kCheckerSquare = 8;  // shown pixels a side

// The largest whole factor (1-8) at which a picture fits a square of `box` pixels.
int PreviewFactor(const SpritePicture& picture, int box);
// Each picture pixel as factor x factor pixels; transparent ones show the
// square of the checkerboard they lie on (light in the top left corner).
// Empty for an empty picture.
RgbImage ObjectPreview(const SpritePicture& picture, int factor);

}  // namespace quillot

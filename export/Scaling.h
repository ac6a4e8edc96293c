#pragma once
// Enlarging pictures by a whole factor, nearest neighbour: every pixel
// becomes a factor x factor block, so colours and palette numbers stay.

#include <algorithm>

#include "model/Picture.h"

namespace quillot {

constexpr int kMaxScale = 8;

// A factor of 1 (or less) returns the picture as it is.
template <class Pixel>
Picture<Pixel> ScaleNearest(const Picture<Pixel>& source, int factor) {
    if (factor <= 1) return source;
    Picture<Pixel> scaled(source.Width() * factor, source.Height() * factor);
    for (int y = 0; y < source.Height(); ++y) {
        const Pixel* from = source.Row(y);
        Pixel* to = scaled.Row(y * factor);
        for (int x = 0; x < source.Width(); ++x)
            for (int k = 0; k < factor; ++k) to[x * factor + k] = from[x];
        for (int k = 1; k < factor; ++k)
            std::copy_n(to, scaled.Width(), scaled.Row(y * factor + k));
    }
    return scaled;
}

}  // namespace quillot

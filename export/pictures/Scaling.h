#pragma once
// Enlarging pictures by a whole factor, nearest neighbour: every pixel
// becomes a factor x factor block, so colours and palette numbers stay.

#include <cstddef>
#include <cstdint>

#include "model/NearestEnlarging.h"
#include "model/Picture.h"

namespace quillot {

constexpr int kMaxScale = 8;

// A factor of 1 (or less) returns the picture as it is.
template <class Pixel>
Picture<Pixel> ScaleNearest(const Picture<Pixel>& source, int factor) {
    if (factor <= 1) return source;
    Picture<Pixel> scaled(source.Width() * factor, source.Height() * factor);
    EnlargeNearest<sizeof(Pixel)>(reinterpret_cast<const uint8_t*>(source.Pixels().data()),
                                  static_cast<size_t>(source.Width()) * sizeof(Pixel),
                                  RunsOfFactor(source.Width(), factor), RunsOfFactor(source.Height(), factor),
                                  reinterpret_cast<uint8_t*>(scaled.Row(0)),
                                  static_cast<size_t>(scaled.Width()) * sizeof(Pixel));
    return scaled;
}

}  // namespace quillot

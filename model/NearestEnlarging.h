#pragma once
// Enlarging pictures nearest neighbour: every enlarged pixel shows the
// source pixel under it, so colours and palette numbers stay. The one
// enlarger of the program: the exports' whole factors (ScaleNearest), the
// room views' (EnlargeImage) and the plane window's zoom, a part at a time.
// A pixel is any fixed number of bytes (a palette number, 24-bit RGB, an
// RgbImage's 32-bit word).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quillot {

// Which source pixels a line of enlarged pixels shows, as runs: source pixel
// `first` repeats[0] times, the next one repeats[1] times, and so on.
struct NearestRuns {
    int first = 0;
    std::vector<int> repeats;
    int Length() const;      // enlarged pixels in all
    bool OneToOne() const;  // every source pixel shown once
    int Factor() const;     // how often every source pixel is shown, or 0 when not all alike
};
// Every pixel of a line of `size` pixels `factor` times.
NearestRuns RunsOfFactor(int size, int factor);
// Enlarged pixels origin .. origin + count - 1 at `zoom`: pixel i shows
// source pixel (origin + i) / zoom rounded down, kept within 0 .. size - 1.
NearestRuns RunsAtZoom(int origin, int count, double zoom, int size);

// Writes the enlarged rows to `target`: rows.Length() rows of
// columns.Length() pixels. Strides are in bytes; every source pixel the
// runs name must lie inside the source.
template <size_t PixelBytes>
void EnlargeNearest(const uint8_t* source, size_t sourceStride, const NearestRuns& columns, const NearestRuns& rows,
                    uint8_t* target, size_t targetStride) {
    const size_t rowBytes = static_cast<size_t>(columns.Length()) * PixelBytes;
    const bool oneToOne = columns.OneToOne();
    // A whole factor (the room views, the exports) repeats every pixel as
    // often: a count the compiler keeps at hand.
    const int factor = columns.Factor();
    const size_t sourceColumns = columns.repeats.size();
    uint8_t* to = target;
    for (size_t r = 0; r < rows.repeats.size(); ++r) {
        if (rows.repeats[r] <= 0) continue;
        const uint8_t* from = source + (static_cast<size_t>(rows.first) + r) * sourceStride +
                              static_cast<size_t>(columns.first) * PixelBytes;
        uint8_t* line = to;
        if (oneToOne) {
            std::memcpy(line, from, rowBytes);
        } else if (factor > 0) {
            uint8_t* out = line;
            for (size_t c = 0; c < sourceColumns; ++c, from += PixelBytes)
                for (int k = 0; k < factor; ++k, out += PixelBytes) std::memcpy(out, from, PixelBytes);
        } else {
            uint8_t* out = line;
            for (const int repeat : columns.repeats) {
                for (int k = 0; k < repeat; ++k, out += PixelBytes) std::memcpy(out, from, PixelBytes);
                from += PixelBytes;
            }
        }
        to += targetStride;
        // The block's other rows repeat its first.
        for (int k = 1; k < rows.repeats[r]; ++k, to += targetStride) std::memcpy(to, line, rowBytes);
    }
}

}  // namespace quillot

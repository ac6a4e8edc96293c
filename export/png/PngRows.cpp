#include "export/png/PngRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quillot {
namespace {

// Packs a row of one-byte pixels below 2^Bits into PNG order: the leftmost
// pixel in the highest bits, the last byte's unused bits zero.
template <int Bits>
void PackRow(const uint8_t* from, int width, uint8_t* to) {
    constexpr int kPerByte = 8 / Bits;
    int x = 0;
    for (; x + kPerByte <= width; x += kPerByte) {
        if constexpr (Bits == 4) {
            *to++ = static_cast<uint8_t>(from[x] << 4 | from[x + 1]);
        } else {
            // The pixels one per byte of a word, pixel k from bit 8k; one
            // multiplication also puts pixel k at bit 64 - Bits(k + 1), and no
            // two of its products overlap, so the top byte is the packed byte.
            uint64_t word = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            std::memcpy(&word, from + x, kPerByte);
#else
            for (int k = 0; k < kPerByte; ++k) word |= uint64_t{from[x + k]} << (8 * k);
#endif
            constexpr uint64_t kSpread = Bits == 1 ? 0x8040201008040201u : 0x4010040100000000u;
            *to++ = static_cast<uint8_t>((word * kSpread) >> 56);
        }
    }
    if (x < width) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k) byte = byte << Bits | (x + k < width ? from[x + k] : 0u);
        *to = static_cast<uint8_t>(byte);
    }
}

// Pixels converted a block at a time: a block is read whole before any of
// its bytes are written, which is what lets the conversion work in place.
constexpr int kBlockPixels = 64;

void RgbRow(const uint32_t* from, int width, uint8_t* to) {
    uint32_t block[kBlockPixels];
    for (int x = 0; x < width; x += kBlockPixels) {
        const int count = std::min(kBlockPixels, width - x);
        std::memcpy(block, from + x, sizeof(uint32_t) * static_cast<size_t>(count));
        PackRgb24(block, static_cast<size_t>(count), to);
        to += 3 * count;
    }
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

int PaletteBitDepth(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

size_t PngRowBytes(int width, int bitsPerPixel) {
    return (static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(bitsPerPixel) + 7) / 8;
}

size_t PngRowStreamSize(int width, int height, int bitsPerPixel) {
    return (PngRowBytes(width, bitsPerPixel) + 1) * static_cast<size_t>(std::max(height, 0));
}

void RgbRowsInto(const RgbImage& image, uint8_t* to) {
    const size_t stride = PngRowBytes(image.Width(), 24) + 1;
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = to + stride * static_cast<size_t>(y);
        row[0] = 0;
        RgbRow(image.Row(y), image.Width(), row + 1);
    }
}

void RgbaRowsInto(const RgbImage& image, uint8_t* to) {
    const size_t stride = PngRowBytes(image.Width(), 32) + 1;
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = to + stride * static_cast<size_t>(y);
        row[0] = 0;
        const uint32_t* pixels = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            for (int b = 0; b < 4; ++b) row[1 + 4 * x + b] = static_cast<uint8_t>(pixels[x] >> (8 * b));
    }
}

uint8_t* RgbRowsInPlace(RgbImage& image) {
    uint8_t* stream = reinterpret_cast<uint8_t*>(image.Row(0));
    const size_t stride = PngRowBytes(image.Width(), 24) + 1;
    for (int y = 0; y < image.Height(); ++y) {
        // Row y's bytes run from y (3w + 1) to (y + 1)(3w + 1), its pixels
        // from 4yw to 4(y + 1)w: the bytes never pass pixels still to be
        // read. The filter byte may lie on the row's first pixel, so it is
        // written once the row is read.
        uint8_t* row = stream + stride * static_cast<size_t>(y);
        RgbRow(image.Row(y), image.Width(), row + 1);
        row[0] = 0;
    }
    return stream;
}

void IndexedRowsInto(const IndexedImage& image, int bits, uint8_t* to) {
    const size_t stride = PngRowBytes(image.Width(), bits) + 1;
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = to + stride * static_cast<size_t>(y);
        row[0] = 0;
        switch (bits) {
            case 1: PackRow<1>(image.Row(y), image.Width(), row + 1); break;
            case 2: PackRow<2>(image.Row(y), image.Width(), row + 1); break;
            case 4: PackRow<4>(image.Row(y), image.Width(), row + 1); break;
            default: std::memcpy(row + 1, image.Row(y), static_cast<size_t>(image.Width())); break;
        }
    }
}

void FilterRows(uint8_t* stream, size_t rowBytes, int height, size_t bytesPerPixel, PngFilter filter) {
    if (filter == PngFilter::None) return;
    const size_t stride = rowBytes + 1;
    // From the last row up and right to left, so each byte is filtered
    // against bytes still unfiltered.
    for (int y = height - 1; y >= 0; --y) {
        uint8_t* row = stream + stride * static_cast<size_t>(y) + 1;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        row[-1] = static_cast<uint8_t>(filter);
        for (size_t i = rowBytes; i-- > 0;) {
            const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
            int predicted = 0;
            switch (filter) {
                case PngFilter::Sub: predicted = a; break;
                case PngFilter::Up: predicted = b; break;
                case PngFilter::Average: predicted = (a + b) / 2; break;
                default: predicted = Paeth(a, b, c); break;
            }
            row[i] = static_cast<uint8_t>(row[i] - predicted);
        }
    }
}

}  // namespace quillot

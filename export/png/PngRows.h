#pragma once
// A picture's rows as PNG compresses them: each row a filter byte, then its
// pixels (3 bytes each in true colour, palette numbers packed at 1, 2, 4 or
// 8 bits in a palette picture), then the filter applied.

#include <cstddef>
#include <cstdint>

#include "model/Picture.h"

namespace quillot {

// PNG's row filters (the filter byte); one is used for every row.
enum class PngFilter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The fewest bits per pixel (1, 2, 4 or 8) that number `colours` colours.
int PaletteBitDepth(size_t colours);

// Bytes of one row after its filter byte.
size_t PngRowBytes(int width, int bitsPerPixel);
// Bytes of all rows with their filter bytes.
size_t PngRowStreamSize(int width, int height, int bitsPerPixel);

// The rows of a true-colour picture (red from bits 0-7, green 8-15, blue
// 16-23) into `to`, PngRowStreamSize(width, height, 24) bytes.
void RgbRowsInto(const RgbImage& image, uint8_t* to);
// The same in the picture's own memory, which it then no longer holds as
// pixels: the stream is shorter than the pixels, and each pixel is read
// before its bytes or its row's filter byte can reach it. Returns the
// stream's start.
uint8_t* RgbRowsInPlace(RgbImage& image);

// The rows with an alpha channel from bits 24-31, PngRowStreamSize(width,
// height, 32) bytes.
void RgbaRowsInto(const RgbImage& image, uint8_t* to);

// The rows of a palette picture at `bits` per pixel (1, 2, 4 or 8; every
// pixel below 2^bits) into `to`, PngRowStreamSize(width, height, bits) bytes.
void IndexedRowsInto(const IndexedImage& image, int bits, uint8_t* to);

// Applies `filter` to rows whose filter bytes are 0, in place; pixels of
// `bytesPerPixel` bytes (1 for pictures below 8 bits per pixel).
void FilterRows(uint8_t* stream, size_t rowBytes, int height, size_t bytesPerPixel, PngFilter filter);

}  // namespace quillot

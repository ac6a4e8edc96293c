#pragma once
// The only places the program writes image files: a palette picture or a
// true-colour picture as a PNG with IHDR, (PLTE,) IDAT and IEND and nothing
// else, its rows compressed by libdeflate (export/png/DeflateStream.h).
// Both succeed only when the whole file was written, and otherwise say why;
// a failure leaves no file behind, and a file already at the path as it
// was (export/files/FileOutput.h).

#include <cstdint>
#include <string>
#include <vector>

#include "export/png/PngRows.h"
#include "model/FileResult.h"
#include "model/Picture.h"

namespace quillot {

// How a picture's rows are compressed: the filter of every row and
// libdeflate's level (kDeflateLowestLevel to kDeflateHighestLevel).
struct PngCompression {
    PngFilter filter;
    int level;
};
// Chosen by measuring the plane pictures of the real-size cartridge: see
// docs/export-performance.md.
extern const PngCompression kTrueColourCompression;
// The same for palette pictures: quick for whole planes (--indexed) and for
// tilesets and rooms; for the web atlas's tiles, which are written once and
// loaded often, no larger than before.
extern const PngCompression kQuickPaletteCompression;
extern const PngCompression kSmallPaletteCompression;

// One PLTE entry per complete colour of `palette` (byte count / 3). A pixel
// beyond those colours is refused before any file is made.
FileResult WriteIndexedPng(const std::string& path, const IndexedImage& image,
                           const RgbPalette& palette);

// The same with the fewest bits per pixel the palette needs (1, 2, 4 or 8):
// the same pixels in a smaller file.
FileResult WritePackedIndexedPng(const std::string& path, const IndexedImage& image,
                                 const RgbPalette& palette, const PngCompression& compression);
FileResult EncodePackedIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                                  const PngCompression& compression, std::vector<uint8_t>& bytes);

// Red from bits 0-7, green 8-15, blue 16-23; bits 24-31 are dropped.
FileResult WriteRgbPng(const std::string& path, const RgbImage& image);
FileResult WriteRgbPng(const std::string& path, const RgbImage& image, const PngCompression& compression);
// The same, compressing the rows in the picture's own memory (a plane
// picture is some 20 MB): the picture is used up.
FileResult WriteRgbPng(const std::string& path, RgbImage&& image);

// Red, green, blue and opacity from bits 0-7, 8-15, 16-23 and 24-31.
FileResult WriteRgbaPng(const std::string& path, const RgbImage& image);

// The same PNG files as bytes in memory (for standard output), replacing
// what `bytes` held.
FileResult EncodeIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                            std::vector<uint8_t>& bytes);
FileResult EncodeRgbPng(const RgbImage& image, std::vector<uint8_t>& bytes);

}  // namespace quillot

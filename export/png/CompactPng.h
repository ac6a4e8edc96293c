#pragma once
// True-colour pictures written as palette PNGs whenever they have 256
// colours or fewer: one byte per pixel instead of three, the same pixels.
// A picture of more colours stays true colour.

#include <cstdint>
#include <string>
#include <vector>

#include "export/png/PngWriter.h"
#include "model/FileResult.h"
#include "model/Picture.h"

namespace quillot {

// The picture as palette numbers and a palette (3 bytes per colour, in the
// order the colours first appear, row by row); false, leaving both empty,
// when it has more than 256 colours. Bits 24-31 of a pixel are ignored.
bool ToPalettePicture(const RgbImage& picture, IndexedImage& indices, RgbPalette& palette);

// A palette PNG when the picture allows it (with `compression`), else true
// colour.
FileResult WriteCompactPng(const std::string& path, const RgbImage& picture,
                           const PngCompression& compression = kQuickPaletteCompression);
FileResult EncodeCompactPng(const RgbImage& picture, std::vector<uint8_t>& bytes,
                            const PngCompression& compression = kQuickPaletteCompression);

// The same, giving the picture's memory back before compressing (or
// compressing in it, in true colour): the picture is used up.
FileResult WriteCompactPng(const std::string& path, RgbImage&& picture,
                           const PngCompression& compression = kQuickPaletteCompression);

// `indexed` chooses the compact form, otherwise true colour.
FileResult WritePicturePng(const std::string& path, const RgbImage& picture, bool indexed);
FileResult WritePicturePng(const std::string& path, RgbImage&& picture, bool indexed);
FileResult EncodePicturePng(const RgbImage& picture, bool indexed, std::vector<uint8_t>& bytes);

}  // namespace quillot

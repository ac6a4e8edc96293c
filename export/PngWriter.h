#pragma once
// The only places the program writes image files: a palette picture or a
// true-colour picture as a PNG with IHDR, (PLTE,) IDAT and IEND and nothing
// else. Both return true only when the whole file was written; a file that
// could be opened stays on disk after a failure with whatever was written.

#include <string>

#include "model/Picture.h"

namespace quillot {

// One PLTE entry per complete colour of `palette` (byte count / 3).
bool WriteIndexedPng(const std::string& path, const IndexedImage& image,
                     const RgbPalette& palette);

// Red from bits 0-7, green 8-15, blue 16-23; bits 24-31 are dropped.
bool WriteRgbPng(const std::string& path, const RgbImage& image);

}  // namespace quillot

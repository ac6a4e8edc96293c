#pragma once
// The only places the program writes image files: a palette picture or a
// true-colour picture as a PNG with IHDR, (PLTE,) IDAT and IEND and nothing
// else. Both succeed only when the whole file was written, and otherwise say
// why; a file that could be opened stays on disk after a failure with
// whatever was written.

#include <string>

#include "model/FileResult.h"
#include "model/Picture.h"

namespace quillot {

// One PLTE entry per complete colour of `palette` (byte count / 3). A pixel
// beyond those colours is refused before any file is made.
FileResult WriteIndexedPng(const std::string& path, const IndexedImage& image,
                           const RgbPalette& palette);

// Red from bits 0-7, green 8-15, blue 16-23; bits 24-31 are dropped.
FileResult WriteRgbPng(const std::string& path, const RgbImage& image);

}  // namespace quillot

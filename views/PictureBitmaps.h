#pragma once
// Hands the model's pictures to the toolkit: 24-bit colour, one bitmap
// pixel per picture pixel.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

#include "model/Picture.h"

namespace quillot {

// An empty picture gives a bitmap that is not valid.
wxBitmap ToBitmap(const IndexedImage& picture, const RgbPalette& palette);
wxBitmap ToBitmap(const RgbImage& picture);
// Three bytes a pixel (R, G, B), top row first.
wxBitmap ToBitmap(const std::vector<uint8_t>& rgb24, int width, int height);
wxImage ToImage(const RgbImage& picture);
wxImage ToImage(const IndexedImage& picture, const RgbPalette& palette);
wxImage ToImage(const std::vector<uint8_t>& rgb24, int width, int height);

// Every pixel as a factor x factor block (nearest neighbour, exact: each
// block is whole). A factor of 1 (or less) gives the image itself.
wxImage EnlargeImage(const wxImage& image, int factor);

}  // namespace quillot

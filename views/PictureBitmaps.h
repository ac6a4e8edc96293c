#pragma once
// Hands the model's pictures to the toolkit: 24-bit colour, one bitmap
// pixel per picture pixel.

#include <wx/bitmap.h>
#include <wx/image.h>

#include "model/Picture.h"

namespace quillot {

// An empty picture gives a bitmap that is not valid.
wxBitmap ToBitmap(const IndexedImage& picture, const RgbPalette& palette);
wxBitmap ToBitmap(const RgbImage& picture);
wxImage ToImage(const RgbImage& picture);

}  // namespace quillot

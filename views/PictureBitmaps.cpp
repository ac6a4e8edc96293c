#include "views/PictureBitmaps.h"

#include <cstdlib>
#include <cstring>

#include <wx/image.h>

namespace quillot {
namespace {

wxImage WrapImage(const std::vector<uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * height * 3) return wxImage();
    // wxImage takes the buffer over and frees it with free().
    auto* data = static_cast<unsigned char*>(std::malloc(rgb.size()));
    if (!data) return wxImage();
    std::memcpy(data, rgb.data(), rgb.size());
    return wxImage(width, height, data, false);
}

wxBitmap Wrap(const std::vector<uint8_t>& rgb, int width, int height) {
    const wxImage image = WrapImage(rgb, width, height);
    if (!image.IsOk()) return wxBitmap();
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
}

}  // namespace

wxBitmap ToBitmap(const IndexedImage& picture, const RgbPalette& palette) {
    return Wrap(ToRgb24(picture, palette), picture.Width(), picture.Height());
}

wxBitmap ToBitmap(const RgbImage& picture) {
    return Wrap(ToRgb24(picture), picture.Width(), picture.Height());
}

wxBitmap ToBitmap(const std::vector<uint8_t>& rgb24, int width, int height) { return Wrap(rgb24, width, height); }

wxImage ToImage(const RgbImage& picture) {
    return WrapImage(ToRgb24(picture), picture.Width(), picture.Height());
}

}  // namespace quillot

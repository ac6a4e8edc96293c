/*
 * Turns the model's pictures into wxImage and wxBitmap objects. Indexed pictures are flattened to
 * packed RGB bytes through a palette and copied by WrapImage into a buffer the image owns, while
 * an RgbImage is packed straight into such a buffer. Failure travels as an invalid wxImage, which
 * the bitmap functions pass on as an invalid wxBitmap, so callers test IsOk().
 */
#include "views/PictureBitmaps.h"

#include <cstdlib>
#include <cstring>

#include <wx/image.h>

#include "model/NearestEnlarging.h"

namespace quillot {
namespace {

wxImage WrapImage(const std::vector<uint8_t>& rgb, int width, int height) {
    // The byte count must match exactly, or the image would read past its buffer or show skewed
    // rows: 16 x 11 pixels need 528 bytes. size_t(width) comes first so that the product is not
    // worked out in int.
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
    const wxImage image = ToImage(picture);
    if (!image.IsOk()) return wxBitmap();
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
}

wxBitmap ToBitmap(const std::vector<uint8_t>& rgb24, int width, int height) { return Wrap(rgb24, width, height); }

wxImage ToImage(const IndexedImage& picture, const RgbPalette& palette) {
    return WrapImage(ToRgb24(picture, palette), picture.Width(), picture.Height());
}

wxImage ToImage(const std::vector<uint8_t>& rgb24, int width, int height) {
    return WrapImage(rgb24, width, height);
}

wxImage EnlargeImage(const wxImage& image, int factor) {
    if (factor <= 1 || !image.IsOk()) return image;
    const int width = image.GetWidth(), height = image.GetHeight();
    wxImage large(width * factor, height * factor, false);
    // Strides are in bytes: a row of 10 pixels at factor 3 is read as 30 bytes and written as 90.
    EnlargeNearest<3>(image.GetData(), size_t(width) * 3, RunsOfFactor(width, factor), RunsOfFactor(height, factor),
                      large.GetData(), size_t(width) * factor * 3);
    return large;
}

wxImage ToImage(const RgbImage& picture) {
    if (picture.Empty()) return wxImage();
    // Converted straight into the buffer the image takes over (a plane
    // picture is some 15 MB: no copy on the way).
    const size_t pixels = static_cast<size_t>(picture.Width()) * picture.Height();
    auto* data = static_cast<unsigned char*>(std::malloc(pixels * 3));
    if (!data) return wxImage();
    // One call packs the whole picture, so the rows must lie back to back from Row(0).
    PackRgb24(picture.Row(0), pixels, data);
    return wxImage(picture.Width(), picture.Height(), data, false);
}

}  // namespace quillot

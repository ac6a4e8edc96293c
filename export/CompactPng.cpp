#include "export/CompactPng.h"

#include <cerrno>
#include <new>
#include <unordered_map>

#include "export/PngWriter.h"

namespace quillot {

bool ToPalettePicture(const RgbImage& picture, IndexedImage& indices, RgbPalette& palette) {
    indices = IndexedImage(picture.Width(), picture.Height());
    palette.clear();
    std::unordered_map<uint32_t, uint8_t> numbers;
    numbers.reserve(512);
    // Neighbouring pixels are mostly alike: the last colour skips the lookup.
    uint32_t lastColour = 0;
    uint8_t lastNumber = 0;
    bool haveLast = false;
    const std::vector<uint32_t>& pixels = picture.Pixels();
    uint8_t* out = indices.Empty() ? nullptr : indices.Row(0);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t colour = pixels[i] & 0xFFFFFFu;
        if (!haveLast || colour != lastColour) {
            auto found = numbers.find(colour);
            if (found == numbers.end()) {
                if (numbers.size() == 256) {
                    indices = IndexedImage();
                    palette.clear();
                    return false;
                }
                found = numbers.emplace(colour, static_cast<uint8_t>(numbers.size())).first;
                palette.push_back(static_cast<uint8_t>(colour));
                palette.push_back(static_cast<uint8_t>(colour >> 8));
                palette.push_back(static_cast<uint8_t>(colour >> 16));
            }
            lastColour = colour;
            lastNumber = found->second;
            haveLast = true;
        }
        out[i] = lastNumber;
    }
    return true;
}

FileResult WriteCompactPng(const std::string& path, const RgbImage& picture) {
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(picture, indices, palette)) return WritePackedIndexedPng(path, indices, palette);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return WriteRgbPng(path, picture);
}

FileResult EncodeCompactPng(const RgbImage& picture, std::vector<uint8_t>& bytes) {
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(picture, indices, palette)) return EncodePackedIndexedPng(indices, palette, bytes);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return EncodeRgbPng(picture, bytes);
}

FileResult WritePicturePng(const std::string& path, const RgbImage& picture, bool indexed) {
    return indexed ? WriteCompactPng(path, picture) : WriteRgbPng(path, picture);
}

FileResult EncodePicturePng(const RgbImage& picture, bool indexed, std::vector<uint8_t>& bytes) {
    return indexed ? EncodeCompactPng(picture, bytes) : EncodeRgbPng(picture, bytes);
}

}  // namespace quillot

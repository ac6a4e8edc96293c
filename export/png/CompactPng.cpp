#include "export/png/CompactPng.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>
#include <utility>

#include "export/png/PngWriter.h"

namespace quillot {

namespace {

// Colour to palette number: open addressing over four times the most
// colours a palette holds, so a probe rarely goes past its first slot.
class ColourNumbers {
public:
    ColourNumbers() { numbers_.fill(-1); }
    // The colour's number, adding it while there is room; -1 when full.
    int Find(uint32_t colour, RgbPalette& palette) {
        for (uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kBits);; slot = (slot + 1) & (kSlots - 1)) {
            if (numbers_[slot] < 0) {
                if (count_ == 256) return -1;
                colours_[slot] = colour;
                numbers_[slot] = static_cast<int16_t>(count_);
                palette.push_back(static_cast<uint8_t>(colour));
                palette.push_back(static_cast<uint8_t>(colour >> 8));
                palette.push_back(static_cast<uint8_t>(colour >> 16));
                return count_++;
            }
            if (colours_[slot] == colour) return numbers_[slot];
        }
    }

private:
    static constexpr int kBits = 10;
    static constexpr uint32_t kSlots = 1u << kBits;
    std::array<uint32_t, kSlots> colours_{};
    std::array<int16_t, kSlots> numbers_;  // -1: an empty slot
    int count_ = 0;
};

// Pixels are looked at in runs of this many: a run wholly of the previous
// pixel (sea, sky, blank space) is written without the table. A run of a
// fixed length is checked and written a few vector instructions at a time.
constexpr size_t kRunPixels = 16;

bool RunIsAll(const uint32_t* pixels, uint32_t pixel) {
    uint32_t differs = 0;
    for (size_t k = 0; k < kRunPixels; ++k) differs |= pixels[k] ^ pixel;
    return differs == 0;
}

void FillRun(uint8_t* out, uint8_t number) {
    for (size_t k = 0; k < kRunPixels; ++k) out[k] = number;
}

}  // namespace

bool ToPalettePicture(const RgbImage& picture, IndexedImage& indices, RgbPalette& palette) {
    indices = IndexedImage(picture.Width(), picture.Height());
    palette.clear();
    const size_t count = picture.Pixels().size();
    if (count == 0) return true;
    ColourNumbers numbers;
    const uint32_t* in = picture.Pixels().data();
    uint8_t* out = indices.Row(0);
    // Neighbouring pixels are mostly alike: only a change of colour needs
    // the table.
    uint32_t lastColour = in[0] & 0xFFFFFFu;
    int lastNumber = numbers.Find(lastColour, palette);
    uint32_t lastPixel = in[0];  // bits 24-31 included: equal pixels, equal colours
    for (size_t i = 0; i < count;) {
        const size_t end = std::min(count, i + kRunPixels);
        if (end - i == kRunPixels && RunIsAll(in + i, lastPixel)) {
            FillRun(out + i, static_cast<uint8_t>(lastNumber));
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const uint32_t colour = in[i] & 0xFFFFFFu;
            if (colour != lastColour) {
                lastNumber = numbers.Find(colour, palette);
                if (lastNumber < 0) {
                    indices = IndexedImage();
                    palette.clear();
                    return false;
                }
                lastColour = colour;
            }
            out[i] = static_cast<uint8_t>(lastNumber);
        }
        lastPixel = in[end - 1];
    }
    return true;
}

FileResult WriteCompactPng(const std::string& path, const RgbImage& picture,
                           const PngCompression& compression) {
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(picture, indices, palette)) return WritePackedIndexedPng(path, indices, palette, compression);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return WriteRgbPng(path, picture);
}

FileResult WriteCompactPng(const std::string& path, RgbImage&& picture, const PngCompression& compression) {
    RgbImage rgb = std::move(picture);
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(rgb, indices, palette)) {
            rgb = RgbImage();
            return WritePackedIndexedPng(path, indices, palette, compression);
        }
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return WriteRgbPng(path, std::move(rgb));
}

FileResult EncodeCompactPng(const RgbImage& picture, std::vector<uint8_t>& bytes,
                            const PngCompression& compression) {
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(picture, indices, palette)) return EncodePackedIndexedPng(indices, palette, compression, bytes);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return EncodeRgbPng(picture, bytes);
}

FileResult WritePicturePng(const std::string& path, const RgbImage& picture, bool indexed) {
    return indexed ? WriteCompactPng(path, picture) : WriteRgbPng(path, picture);
}

FileResult WritePicturePng(const std::string& path, RgbImage&& picture, bool indexed) {
    return indexed ? WriteCompactPng(path, std::move(picture)) : WriteRgbPng(path, std::move(picture));
}

FileResult EncodePicturePng(const RgbImage& picture, bool indexed, std::vector<uint8_t>& bytes) {
    return indexed ? EncodeCompactPng(picture, bytes) : EncodeRgbPng(picture, bytes);
}

}  // namespace quillot

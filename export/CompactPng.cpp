/*
 * Writes or encodes a picture as a palette PNG when it has at most 256 colours, and as an RGB PNG
 * otherwise. ToPalettePicture makes the attempt, numbering colours through ColourNumbers in the
 * order they first appear; its false sends the caller on to the RGB writer.
 */
#include "export/CompactPng.h"

#include <cerrno>
#include <new>
#include <array>

#include "export/PngWriter.h"

namespace quillot {

namespace {

// Colour to palette number: open addressing over four times the most
// colours a palette holds, so a probe rarely goes past its first slot.
class ColourNumbers {
public:
    // Emptiness is told by the number, since colour 0 is a real colour and cannot mark a free
    // slot.
    ColourNumbers() { numbers_.fill(-1); }
    // The colour's number, adding it while there is room; -1 when full.
    int Find(uint32_t colour, RgbPalette& palette) {
        // The top 10 bits of the 32-bit product choose the slot: colour 1 starts at 632. A taken
        // slot leads to the next, 1023 back to 0. The search ends because at most 256 of the 1024
        // slots are ever filled.
        for (uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kBits);; slot = (slot + 1) & (kSlots - 1)) {
            if (numbers_[slot] < 0) {
                // Reached only for a new colour, so the 257th fails while known ones are still
                // found.
                if (count_ == 256) return -1;
                colours_[slot] = colour;
                numbers_[slot] = static_cast<int16_t>(count_);
                // Lowest byte first: 0x030201 is stored as 1, 2, 3.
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

}  // namespace

bool ToPalettePicture(const RgbImage& picture, IndexedImage& indices, RgbPalette& palette) {
    indices = IndexedImage(picture.Width(), picture.Height());
    palette.clear();
    const size_t count = picture.Pixels().size();
    // An empty picture has no first pixel or row to read below; it succeeds with an empty palette.
    if (count == 0) return true;
    ColourNumbers numbers;
    const uint32_t* in = picture.Pixels().data();
    // Filled as one run over all pixels, which relies on the rows following one another without
    // gaps.
    uint8_t* out = indices.Row(0);
    // Neighbouring pixels are mostly alike: only a change of colour needs
    // the table.
    uint32_t lastColour = in[0] & 0xFFFFFFu;
    // Cannot fail: the table is still empty, so the first colour gets 0.
    int lastNumber = numbers.Find(lastColour, palette);
    for (size_t i = 0; i < count; ++i) {
        // The top byte is dropped, so pixels that differ only there share a number.
        const uint32_t colour = in[i] & 0xFFFFFFu;
        if (colour != lastColour) {
            lastNumber = numbers.Find(colour, palette);
            if (lastNumber < 0) {
                // Both results are emptied, so the caller never sees a half-numbered picture.
                indices = IndexedImage();
                palette.clear();
                return false;
            }
            lastColour = colour;
        }
        out[i] = static_cast<uint8_t>(lastNumber);
    }
    return true;
}

FileResult WriteCompactPng(const std::string& path, const RgbImage& picture,
                           const PngCompression& compression) {
    // Running out of memory here is returned as ENOMEM and does not fall back to RGB; only too
    // many colours do. The RGB writer below runs outside this try.
    try {
        IndexedImage indices;
        RgbPalette palette;
        if (ToPalettePicture(picture, indices, palette)) return WritePackedIndexedPng(path, indices, palette, compression);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return WriteRgbPng(path, picture);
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

// `indexed` asks for a palette but does not promise one: a picture of 257 colours is still written
// as RGB.
FileResult WritePicturePng(const std::string& path, const RgbImage& picture, bool indexed) {
    return indexed ? WriteCompactPng(path, picture) : WriteRgbPng(path, picture);
}

FileResult EncodePicturePng(const RgbImage& picture, bool indexed, std::vector<uint8_t>& bytes) {
    return indexed ? EncodeCompactPng(picture, bytes) : EncodeRgbPng(picture, bytes);
}

}  // namespace quillot

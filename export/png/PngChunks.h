#pragma once
// The bytes of a PNG file around its compressed image data: the signature,
// IHDR, PLTE for a palette picture, the data in IDAT chunks of 8 KiB (the
// size libpng writes), IEND; nothing else.

#include <cstddef>
#include <cstdint>

namespace quillot {

constexpr int kPngTrueColour = 2;  // colour types of IHDR
constexpr int kPngPalette = 3;
constexpr int kPngTrueColourAlpha = 6;

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 8;
    int colourType = kPngTrueColour;
    const uint8_t* palette = nullptr;  // 3 bytes per colour; kPngPalette only
    size_t paletteColours = 0;
};

// Where the bytes go; Write returns false once a write failed.
class PngByteSink {
public:
    virtual bool Write(const uint8_t* data, size_t size) = 0;

protected:
    ~PngByteSink() = default;
};

// The whole file into `sink`; false at the first failed write.
bool WritePngFile(PngByteSink& sink, const PngHeader& header, const uint8_t* imageData, size_t imageSize);

}  // namespace quillot

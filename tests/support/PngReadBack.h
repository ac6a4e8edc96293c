#pragma once
// Reads a PNG written by the export code back for the tests: the chunk
// sequence and header fields straight from the file's bytes, the palette
// and the pixels through libpng's reader.

#include <cstdint>
#include <string>
#include <vector>

namespace quillot::test {

struct PngContents {
    std::vector<std::string> chunks;  // chunk types in file order
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int compression = 0;
    int filter = 0;
    int interlace = 0;
    std::vector<uint8_t> palette;  // 3 bytes per PLTE entry
    std::vector<uint8_t> pixels;   // 1 byte per pixel (palette, whatever its bit depth) or 3 (RGB)
};

// False (with the reason in `error`) when the file is missing or not a
// complete, valid PNG.
bool ReadPng(const std::string& path, PngContents& png, std::string& error);

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// The most bytes a file of these pixels should take: its unfiltered rows
// compressed by libdeflate at its fastest level, with a little slack, plus the
// signature, the chunk frames and the palette. A file above it was written
// with its compression turned down or off.
size_t CompressedSizeBound(const PngContents& png);

}  // namespace quillot::test

/*
 * Writes a complete PNG into a sink from a filled header and image data that is already
 * compressed. WritePngFile settles the order of the chunks and cuts up the data, WriteChunk frames
 * one chunk, and PutBigEndian lays out the numbers. The first failed write ends the work, so the
 * sink may be left holding part of a file.
 */
#include "export/png/PngChunks.h"

#include <algorithm>
#include <array>

#include "export/png/DeflateStream.h"

namespace quillot {
namespace {

constexpr size_t kIdatBytes = 8192;

// Shifts give the same bytes on any machine: 258 becomes 00 00 01 02.
void PutBigEndian(uint8_t* to, uint32_t value) {
    to[0] = static_cast<uint8_t>(value >> 24);
    to[1] = static_cast<uint8_t>(value >> 16);
    to[2] = static_cast<uint8_t>(value >> 8);
    to[3] = static_cast<uint8_t>(value);
}

// Length, type, data, CRC of type and data.
bool WriteChunk(PngByteSink& sink, const char (&type)[5], const uint8_t* data, size_t size) {
    std::array<uint8_t, 8> head{};
    PutBigEndian(head.data(), static_cast<uint32_t>(size));
    std::copy(type, type + 4, head.begin() + 4);
    std::array<uint8_t, 4> tail{};
    // The type's CRC seeds the data's, so the two need not be copied together.
    PutBigEndian(tail.data(), Crc32(Crc32(0, head.data() + 4, 4), data, size));
    return sink.Write(head.data(), head.size()) && (size == 0 || sink.Write(data, size)) &&
           sink.Write(tail.data(), tail.size());
}

}  // namespace

bool WritePngFile(PngByteSink& sink, const PngHeader& header, const uint8_t* imageData, size_t imageSize) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!sink.Write(kSignature, sizeof kSignature)) return false;
    // Deflate compression, adaptive filtering (method 0), no interlace.
    std::array<uint8_t, 13> ihdr{};
    PutBigEndian(ihdr.data(), header.width);
    PutBigEndian(ihdr.data() + 4, header.height);
    ihdr[8] = static_cast<uint8_t>(header.bitDepth);
    ihdr[9] = static_cast<uint8_t>(header.colourType);
    if (!WriteChunk(sink, "IHDR", ihdr.data(), ihdr.size())) return false;
    if (header.colourType == kPngPalette &&
        !WriteChunk(sink, "PLTE", header.palette, 3 * header.paletteColours))
        return false;
    // 20000 bytes go out as chunks of 8192, 8192 and 3616.
    for (size_t at = 0; at < imageSize; at += kIdatBytes)
        if (!WriteChunk(sink, "IDAT", imageData + at, std::min(kIdatBytes, imageSize - at))) return false;
    return WriteChunk(sink, "IEND", nullptr, 0);
}

}  // namespace quillot

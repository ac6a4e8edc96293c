/*
 * Reads a PNG back in two passes and estimates how large its file may be. The first pass walks the
 * chunks by hand, recording their order and the header fields; only if that succeeds does libpng
 * decode the same file into pixels and palette. The size estimate works on that decoded result, so
 * it needs a picture that has been read successfully.
 */
#include "tests/support/PngReadBack.h"

#include <png.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace quillot::test {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool ParseChunks(const std::vector<uint8_t>& bytes, PngContents& png, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "no PNG signature";
        return false;
    }
    size_t pos = 8;
    // An empty chunk still takes 12 bytes: length, type and CRC, four each. The CRC is stepped
    // over here, not checked.
    while (pos + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(&bytes[pos]);
        const std::string type(bytes.begin() + static_cast<long>(pos) + 4,
                               bytes.begin() + static_cast<long>(pos) + 8);
        // A length that reaches past the end leaves `pos` short of the file's size, which the test
        // after the loop reports.
        if (pos + 12 + length > bytes.size()) break;
        png.chunks.push_back(type);
        const uint8_t* data = &bytes[pos + 8];
        if (type == "IHDR" && length == 13) {
            png.width = BigEndian32(data);
            png.height = BigEndian32(data + 4);
            png.bitDepth = data[8];
            png.colourType = data[9];
            png.compression = data[10];
            png.filter = data[11];
            png.interlace = data[12];
        }
        // With the 13 bytes of IHDR the position goes from 8 to 33.
        pos += 12 + length;
    }
    if (pos != bytes.size()) {
        error = "truncated chunk or trailing bytes";
        return false;
    }
    return true;
}

// libpng's error return lands here; nothing in this frame has a destructor.
bool DecodeWithinErrorFrame(png_structp png, png_infop info, FILE* file,
                            std::vector<uint8_t>* pixels, std::vector<uint8_t>* palette,
                            std::vector<png_bytep>* rows) {
    // The first pass gets 0 and goes on; an error in a libpng call below jumps back here with a
    // non-zero value. The vectors belong to the caller, so their memory is still released after
    // such a jump.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    // Without a PLTE chunk the palette stays empty, and the size estimate then counts no palette
    // chunk.
    if (png_get_PLTE(png, info, &entries, &count) != 0)
        for (int i = 0; i < count; ++i) {
            palette->push_back(entries[i].red);
            palette->push_back(entries[i].green);
            palette->push_back(entries[i].blue);
        }
    // Pixels of fewer than 8 bits come back one to a byte.
    png_set_packing(png);
    // Has to follow the packing request and precede the row size: a 4-bit row of 10 pixels then
    // measures 10 bytes instead of 5.
    png_read_update_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    pixels->resize(stride * height);
    rows->resize(height);
    // The row pointers point into `pixels`, which must not be resized again until the image is
    // read.
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = pixels->data() + y * stride;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool ReadPng(const std::string& path, PngContents& png, std::string& error) {
    png = PngContents{};
    // A file that cannot be opened gives no bytes and fails here as having no signature.
    if (!ParseChunks(ReadFileBytes(path), png, error)) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open";
        return false;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = reader != nullptr ? png_create_info_struct(reader) : nullptr;
    std::vector<png_bytep> rows;
    // If either libpng structure could not be made, decoding is skipped and the clean-up below
    // still runs.
    const bool ok = info != nullptr &&
                    DecodeWithinErrorFrame(reader, info, file, &png.pixels, &png.palette, &rows);
    png_destroy_read_struct(&reader, info != nullptr ? &info : nullptr, nullptr);
    std::fclose(file);
    if (!ok) error = "libpng could not decode it";
    return ok;
}

// Compresses the rows at libdeflate's fastest level and adds a tenth plus the chunk framing. A
// result of 0 means that no bound could be worked out, not a bound of zero.
size_t CompressedSizeBound(const PngContents& png) {
    // The rows as the encoder sees them: a filter byte of 0, then the pixels.
    const size_t stride = png.height == 0 ? 0 : png.pixels.size() / png.height;
    std::vector<uint8_t> raw;
    raw.reserve(png.pixels.size() + png.height);
    for (uint32_t y = 0; y < png.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), png.pixels.begin() + static_cast<long>(y * stride),
                   png.pixels.begin() + static_cast<long>((y + 1) * stride));
    }
    libdeflate_compressor* quickest = libdeflate_alloc_compressor(1);
    if (quickest == nullptr) return 0;
    // Sized for the worst case, so rows that do not compress still fit.
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(quickest, raw.size()));
    const size_t compressed = libdeflate_zlib_compress(quickest, raw.data(), raw.size(), out.data(), out.size());
    libdeflate_free_compressor(quickest);
    if (compressed == 0) return 0;
    // 8 signature, 25 IHDR, 12 IEND, 12 per PLTE and per IDAT of up to 8 KiB.
    const size_t idatChunks = compressed / 8192 + 1;
    // For 20000 compressed bytes and 256 colours: 20000 + 2000 + 45 + 780 + 36 for three IDAT
    // chunks = 22861.
    return compressed + compressed / 10 + 8 + 25 + 12 + (png.palette.empty() ? 0 : 12 + png.palette.size()) +
           12 * idatChunks;
}

}  // namespace quillot::test

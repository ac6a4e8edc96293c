#include "export/png/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "export/files/FileOutput.h"

namespace quillot {

const PngCompression kTrueColourCompression{PNG_FILTER_NONE, 6, Z_DEFAULT_STRATEGY};
const PngCompression kQuickPaletteCompression{PNG_FILTER_NONE, 4, Z_DEFAULT_STRATEGY};
const PngCompression kSmallPaletteCompression{PNG_FILTER_NONE, 6, Z_DEFAULT_STRATEGY};

namespace {

// Everything the libpng calls need, as plain pointers, so that the frame
// holding the error return point owns nothing with a destructor.
struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    int colourType;
    const png_color* palette;  // colour type 3 only
    int paletteSize;
    png_bytep* rows;
    const PngCompression* compression;  // nullptr: libpng's defaults
    int bitDepth = 8;  // below 8: the rows are packed already
};

// Where libpng's output goes, and what went wrong on the way: the errno of a
// failed write, or libpng's own message. Plain data, for the same reason.
// Exactly one of `file` and `memory` is set.
struct PngSink {
    FILE* file;
    std::vector<uint8_t>* memory;
    int writeError;
    char message[128];
};

// Appends to memory without letting an exception cross libpng's C frames.
bool AppendToMemory(std::vector<uint8_t>& memory, png_bytep data, size_t length) {
    try {
        memory.insert(memory.end(), data, data + length);
        return true;
    } catch (...) {
        return false;
    }
}

void WriteBytes(png_structp png, png_bytep data, size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (sink->memory != nullptr) {
        if (!AppendToMemory(*sink->memory, data, length)) {
            sink->writeError = ENOMEM;
            png_error(png, "out of memory");
        }
        return;
    }
    errno = 0;
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->writeError = errno != 0 ? errno : EIO;
        png_error(png, "write error");
    }
}

// Flush errors surface when the file is closed.
void FlushNothing(png_structp) {}

// Records the message instead of printing it; the caller reports the failure.
[[noreturn]] void RecordError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The error handler jumps back here; no local is changed after setjmp and
// none needs destroying, so the jump is safe.
bool WriteWithinErrorFrame(png_structp png, png_infop info, PngSink* sink, const PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, WriteBytes, FlushNothing);
    png_set_IHDR(png, info, layout->width, layout->height, layout->bitDepth, layout->colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout->colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, layout->palette, layout->paletteSize);
    if (const PngCompression* compression = layout->compression) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, compression->filters);
        png_set_compression_level(png, compression->level);
        png_set_compression_strategy(png, compression->strategy);
    }
    png_write_info(png, info);
    png_write_image(png, layout->rows);
    png_write_end(png, nullptr);
    return true;
}

FileResult WritePngStream(PngSink sink, const PngLayout* layout) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, RecordError, IgnoreWarning);
    if (png == nullptr) return FileResult::FromErrno(ENOMEM);
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WriteWithinErrorFrame(png, info, &sink, layout);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (written) return FileResult::Success();
    if (sink.writeError != 0) return FileResult::FromErrno(sink.writeError);
    if (info == nullptr) return FileResult::FromErrno(ENOMEM);
    return FileResult::Failure(sink.message);
}

// Writes the stream into the file's temporary copy, then puts it in place:
// the first failure is the one reported, and leaves no file behind.
FileResult WriteWhole(const std::string& path, const PngLayout& layout) {
    FileOutput file(path);
    if (FileResult opened = file.Open(); !opened) return opened;
    const FileResult written = WritePngStream(PngSink{file.Stream(), nullptr, 0, {}}, &layout);
    if (!written) return written;
    return file.Commit();
}

png_uint_32 Dimension(int value) { return static_cast<png_uint_32>(value < 0 ? 0 : value); }

// The highest palette number of a picture. Blocks of a fixed length let the
// compiler take many bytes at once: this runs over every pixel of a plane.
uint8_t HighestNumber(const std::vector<uint8_t>& pixels) {
    constexpr size_t kBlock = 64;
    uint8_t highest = 0;
    size_t i = 0;
    for (; i + kBlock <= pixels.size(); i += kBlock) {
        uint8_t block = 0;
        for (size_t k = 0; k < kBlock; ++k) block = std::max(block, pixels[i + k]);
        highest = std::max(highest, block);
    }
    for (; i < pixels.size(); ++i) highest = std::max(highest, pixels[i]);
    return highest;
}

// A pixel naming a colour the palette lacks would make a PNG that readers
// reject; it is refused before any file is made.
FileResult CheckColoursInPalette(const IndexedImage& image, const RgbPalette& palette) {
    const size_t colours = palette.size() / 3;
    if (colours >= 256) return FileResult::Success();  // every byte names a colour
    const uint8_t highest = HighestNumber(image.Pixels());
    if (image.Empty() || highest < colours) return FileResult::Success();
    return FileResult::Failure("the picture uses colour " + std::to_string(highest) +
                               " of a palette of " + std::to_string(colours));
}

// A PNG has at least one pixel: a picture without any (a room with no
// layout) is refused before any file is made.
template <class Pixel>
FileResult CheckNotEmpty(const Picture<Pixel>& image) {
    if (!image.Empty()) return FileResult::Success();
    return FileResult::Failure("the picture is empty (" + std::to_string(image.Width()) + " x " +
                               std::to_string(image.Height()) + " pixels)");
}

// The fewest bits per pixel that hold every colour of the palette.
int SmallestBitDepth(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Packs a row of one-byte pixels below 2^Bits into PNG order: the leftmost
// pixel in the highest bits, the last byte's unused bits zero.
template <int Bits>
void PackRow(const uint8_t* from, int width, uint8_t* to) {
    constexpr int kPerByte = 8 / Bits;
    int x = 0;
    for (; x + kPerByte <= width; x += kPerByte) {
        if constexpr (Bits == 4) {
            *to++ = static_cast<uint8_t>(from[x] << 4 | from[x + 1]);
        } else {
            // The pixels one per byte of a word, pixel k from bit 8k; one
            // multiplication also puts pixel k at bit 64 - Bits(k + 1), and no
            // two of its products overlap, so the top byte is the packed byte.
            uint64_t word = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            std::memcpy(&word, from + x, kPerByte);
#else
            for (int k = 0; k < kPerByte; ++k) word |= uint64_t{from[x + k]} << (8 * k);
#endif
            constexpr uint64_t kSpread = Bits == 1 ? 0x8040201008040201u : 0x4010040100000000u;
            *to++ = static_cast<uint8_t>((word * kSpread) >> 56);
        }
    }
    if (x < width) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k) byte = byte << Bits | (x + k < width ? from[x + k] : 0u);
        *to = static_cast<uint8_t>(byte);
    }
}

// The picture's rows at `bits` per pixel (1, 2 or 4), as libpng writes them.
// Packed here, a row costs a fraction of libpng's general packing.
std::vector<uint8_t> PackedRows(const IndexedImage& image, int bits, size_t stride) {
    std::vector<uint8_t> packed(stride * static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* to = packed.data() + stride * static_cast<size_t>(y);
        switch (bits) {
            case 1: PackRow<1>(image.Row(y), image.Width(), to); break;
            case 2: PackRow<2>(image.Row(y), image.Width(), to); break;
            default: PackRow<4>(image.Row(y), image.Width(), to); break;
        }
    }
    return packed;
}

// Builds the libpng view of a palette picture and hands it to `emit`.
template <class Emit>
FileResult WithIndexedLayout(const IndexedImage& image, const RgbPalette& palette,
                             const PngCompression* packed, Emit emit) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    if (FileResult fits = CheckColoursInPalette(image, palette); !fits) return fits;
    std::vector<png_color> entries(palette.size() / 3);
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = png_color{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};

    // Every pixel fits the bit depth: the palette holds no more colours
    // than it gives, and each pixel names one of them (checked above).
    const int bitDepth = packed ? SmallestBitDepth(entries.size()) : 8;
    std::vector<uint8_t> packedRows;
    size_t stride = static_cast<size_t>(image.Width());
    if (bitDepth < 8) {
        stride = (stride * static_cast<size_t>(bitDepth) + 7) / 8;
        packedRows = PackedRows(image, bitDepth, stride);
    }
    // libpng only reads the rows it is given.
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y)
        rows[y] = bitDepth < 8 ? packedRows.data() + stride * static_cast<size_t>(y)
                               : const_cast<png_bytep>(image.Row(y));

    const PngLayout layout{Dimension(image.Width()), Dimension(image.Height()),
                           PNG_COLOR_TYPE_PALETTE,  entries.data(),
                           // Anything above 256 is refused by libpng all the same.
                           static_cast<int>(std::min<size_t>(entries.size(), 0x10000)),
                           rows.data(), packed, bitDepth};
    return emit(layout);
}

// The same for a true-colour picture.
template <class Emit>
FileResult WithRgbLayout(const RgbImage& image, const PngCompression& compression, Emit emit) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    std::vector<uint8_t> converted = ToRgb24(image);
    const size_t stride = static_cast<size_t>(image.Width()) * 3;
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = converted.data() + y * stride;

    const PngLayout layout{Dimension(image.Width()), Dimension(image.Height()),
                           PNG_COLOR_TYPE_RGB, nullptr, 0, rows.data(), &compression};
    return emit(layout);
}

// The same with an alpha channel from bits 24-31.
template <class Emit>
FileResult WithRgbaLayout(const RgbImage& image, const PngCompression& compression, Emit emit) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    const size_t stride = static_cast<size_t>(image.Width()) * 4;
    std::vector<uint8_t> converted(stride * static_cast<size_t>(image.Height()));
    for (size_t i = 0; i < image.Pixels().size(); ++i)
        for (size_t b = 0; b < 4; ++b) converted[4 * i + b] = static_cast<uint8_t>(image.Pixels()[i] >> (8 * b));
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = converted.data() + y * stride;

    const PngLayout layout{Dimension(image.Width()), Dimension(image.Height()),
                           PNG_COLOR_TYPE_RGB_ALPHA, nullptr, 0, rows.data(), &compression};
    return emit(layout);
}

// Emitters: into a file at `path`, or into `bytes` (replacing what it held).
auto IntoFile(const std::string& path) {
    return [&path](const PngLayout& layout) { return WriteWhole(path, layout); };
}

auto IntoMemory(std::vector<uint8_t>& bytes) {
    return [&bytes](const PngLayout& layout) {
        bytes.clear();
        return WritePngStream(PngSink{nullptr, &bytes, 0, {}}, &layout);
    };
}

// The working copies of a large picture may not fit in memory; that is a
// failed write like any other, not an exception for the caller.
template <class Write>
FileResult CatchingBadAlloc(Write write) {
    try {
        return write();
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

}  // namespace

FileResult WriteIndexedPng(const std::string& path, const IndexedImage& image,
                           const RgbPalette& palette) {
    return CatchingBadAlloc([&] { return WithIndexedLayout(image, palette, nullptr, IntoFile(path)); });
}

FileResult WritePackedIndexedPng(const std::string& path, const IndexedImage& image,
                                 const RgbPalette& palette, const PngCompression& compression) {
    return CatchingBadAlloc([&] { return WithIndexedLayout(image, palette, &compression, IntoFile(path)); });
}

FileResult EncodePackedIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                                  const PngCompression& compression, std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc([&] { return WithIndexedLayout(image, palette, &compression, IntoMemory(bytes)); });
}

FileResult WriteRgbPng(const std::string& path, const RgbImage& image) {
    return WriteRgbPng(path, image, kTrueColourCompression);
}

FileResult WriteRgbPng(const std::string& path, const RgbImage& image, const PngCompression& compression) {
    return CatchingBadAlloc([&] { return WithRgbLayout(image, compression, IntoFile(path)); });
}

FileResult EncodeIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                            std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc([&] { return WithIndexedLayout(image, palette, nullptr, IntoMemory(bytes)); });
}

FileResult EncodeRgbPng(const RgbImage& image, std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc([&] { return WithRgbLayout(image, kTrueColourCompression, IntoMemory(bytes)); });
}

FileResult WriteRgbaPng(const std::string& path, const RgbImage& image) {
    return CatchingBadAlloc([&] { return WithRgbaLayout(image, kTrueColourCompression, IntoFile(path)); });
}

}  // namespace quillot

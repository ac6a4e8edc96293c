#include "export/png/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "export/files/FileOutput.h"
#include "export/png/DeflateStream.h"
#include "export/png/PngChunks.h"

namespace quillot {

// Plane pictures are rooms of repeated 16 x 16 metatiles: the compressor
// finds the repeats best in the raw rows, so no filter is also the smallest
// and the quickest. Level 7 is the quickest no larger than zlib's level 6
// was, for planes and for the atlas's tiles; whole palette planes at level
// 6 are a fifth of that and as quick as any level below
// (docs/export-performance.md).
const PngCompression kTrueColourCompression{PngFilter::None, 7};
const PngCompression kQuickPaletteCompression{PngFilter::None, 6};
const PngCompression kSmallPaletteCompression{PngFilter::None, 7};

namespace {

constexpr size_t kMostPaletteColours = 256;

// Into a file; a failed write keeps its errno for the report.
class FileSink final : public PngByteSink {
public:
    explicit FileSink(FILE* file) : file_(file) {}
    bool Write(const uint8_t* data, size_t size) override {
        errno = 0;
        if (std::fwrite(data, 1, size, file_) == size) return true;
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    int Error() const { return error_; }

private:
    FILE* file_;
    int error_ = 0;
};

class MemorySink final : public PngByteSink {
public:
    explicit MemorySink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Write(const uint8_t* data, size_t size) override {
        bytes_.insert(bytes_.end(), data, data + size);
        return true;
    }

private:
    std::vector<uint8_t>& bytes_;
};

// A picture's rows ready to compress: `stream` (filter bytes 0) lies in
// the thread's row buffer or in the picture's own memory.
struct PngRowsToWrite {
    PngHeader header;
    uint8_t* stream = nullptr;
    size_t rowBytes = 0;
    size_t bytesPerPixel = 1;
    PngCompression compression{PngFilter::None, 6};
};

// Where the finished bytes go: into a file at `path`, or into `bytes`
// (replacing what it held).
struct PngDestination {
    const std::string* path = nullptr;
    std::vector<uint8_t>* bytes = nullptr;
};

FileResult Emit(const PngRowsToWrite& rows, const PngDestination& to) {
    const int height = static_cast<int>(rows.header.height);
    FilterRows(rows.stream, rows.rowBytes, height, rows.bytesPerPixel, rows.compression.filter);
    DeflatedBytes deflated;
    if (!DeflateZlib(rows.stream, (rows.rowBytes + 1) * rows.header.height, rows.compression.level, deflated))
        return FileResult::FromErrno(ENOMEM);
    if (to.bytes != nullptr) {
        to.bytes->clear();
        MemorySink sink(*to.bytes);
        WritePngFile(sink, rows.header, deflated.data, deflated.size);
        return FileResult::Success();
    }
    // Written into the file's temporary copy, then put in place: the first
    // failure is the one reported, and leaves no file behind.
    FileOutput file(*to.path);
    if (FileResult opened = file.Open(); !opened) return opened;
    FileSink sink(file.Stream());
    if (!WritePngFile(sink, rows.header, deflated.data, deflated.size)) return FileResult::FromErrno(sink.Error());
    return file.Commit();
}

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
// reject; it is refused before any file is made, as is a palette larger
// than PLTE holds.
FileResult CheckColoursInPalette(const IndexedImage& image, const RgbPalette& palette) {
    const size_t colours = palette.size() / 3;
    if (colours > kMostPaletteColours)
        return FileResult::Failure("a palette of " + std::to_string(colours) + " colours (a PNG holds 256)");
    if (colours == kMostPaletteColours) return FileResult::Success();  // every byte names a colour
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

PngHeader HeaderOf(int width, int height, int bitDepth, int colourType) {
    PngHeader header;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bitDepth = bitDepth;
    header.colourType = colourType;
    return header;
}

// A palette picture, at 8 bits per pixel or (`packed`) the fewest the
// palette needs.
FileResult WriteIndexed(const IndexedImage& image, const RgbPalette& palette, bool packed,
                        const PngCompression& compression, const PngDestination& to) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    if (FileResult fits = CheckColoursInPalette(image, palette); !fits) return fits;
    // Every pixel fits the bit depth: the palette holds no more colours
    // than it gives, and each pixel names one of them (checked above).
    const size_t colours = palette.size() / 3;
    const int bits = packed ? PaletteBitDepth(colours) : 8;
    PngRowsToWrite rows;
    rows.header = HeaderOf(image.Width(), image.Height(), bits, kPngPalette);
    rows.header.palette = palette.data();
    rows.header.paletteColours = colours;
    rows.rowBytes = PngRowBytes(image.Width(), bits);
    rows.stream = ThreadRowBuffer(PngRowStreamSize(image.Width(), image.Height(), bits));
    rows.compression = compression;
    IndexedRowsInto(image, bits, rows.stream);
    return Emit(rows, to);
}

PngRowsToWrite RgbRows(const RgbImage& image, uint8_t* stream, const PngCompression& compression) {
    PngRowsToWrite rows;
    rows.header = HeaderOf(image.Width(), image.Height(), 8, kPngTrueColour);
    rows.rowBytes = PngRowBytes(image.Width(), 24);
    rows.bytesPerPixel = 3;
    rows.stream = stream;
    rows.compression = compression;
    return rows;
}

FileResult WriteRgb(const RgbImage& image, const PngCompression& compression, const PngDestination& to) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    uint8_t* stream = ThreadRowBuffer(PngRowStreamSize(image.Width(), image.Height(), 24));
    RgbRowsInto(image, stream);
    return Emit(RgbRows(image, stream, compression), to);
}

FileResult WriteRgba(const RgbImage& image, const PngCompression& compression, const PngDestination& to) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    PngRowsToWrite rows;
    rows.header = HeaderOf(image.Width(), image.Height(), 8, kPngTrueColourAlpha);
    rows.rowBytes = PngRowBytes(image.Width(), 32);
    rows.bytesPerPixel = 4;
    rows.stream = ThreadRowBuffer(PngRowStreamSize(image.Width(), image.Height(), 32));
    rows.compression = compression;
    RgbaRowsInto(image, rows.stream);
    return Emit(rows, to);
}

FileResult WriteRgbInPlace(RgbImage& image, const PngCompression& compression, const PngDestination& to) {
    if (FileResult empty = CheckNotEmpty(image); !empty) return empty;
    const PngRowsToWrite rows = RgbRows(image, RgbRowsInPlace(image), compression);
    return Emit(rows, to);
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

PngDestination IntoFile(const std::string& path) { return PngDestination{&path, nullptr}; }
PngDestination IntoMemory(std::vector<uint8_t>& bytes) { return PngDestination{nullptr, &bytes}; }

}  // namespace

FileResult WriteIndexedPng(const std::string& path, const IndexedImage& image,
                           const RgbPalette& palette) {
    return CatchingBadAlloc(
        [&] { return WriteIndexed(image, palette, false, kQuickPaletteCompression, IntoFile(path)); });
}

FileResult WritePackedIndexedPng(const std::string& path, const IndexedImage& image,
                                 const RgbPalette& palette, const PngCompression& compression) {
    return CatchingBadAlloc([&] { return WriteIndexed(image, palette, true, compression, IntoFile(path)); });
}

FileResult EncodePackedIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                                  const PngCompression& compression, std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc([&] { return WriteIndexed(image, palette, true, compression, IntoMemory(bytes)); });
}

FileResult WriteRgbPng(const std::string& path, const RgbImage& image) {
    return WriteRgbPng(path, image, kTrueColourCompression);
}

FileResult WriteRgbPng(const std::string& path, const RgbImage& image, const PngCompression& compression) {
    return CatchingBadAlloc([&] { return WriteRgb(image, compression, IntoFile(path)); });
}

FileResult WriteRgbPng(const std::string& path, RgbImage&& image) {
    RgbImage picture = std::move(image);
    return CatchingBadAlloc([&] { return WriteRgbInPlace(picture, kTrueColourCompression, IntoFile(path)); });
}

FileResult EncodeIndexedPng(const IndexedImage& image, const RgbPalette& palette,
                            std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc(
        [&] { return WriteIndexed(image, palette, false, kQuickPaletteCompression, IntoMemory(bytes)); });
}

FileResult EncodeRgbPng(const RgbImage& image, std::vector<uint8_t>& bytes) {
    return CatchingBadAlloc([&] { return WriteRgb(image, kTrueColourCompression, IntoMemory(bytes)); });
}

FileResult WriteRgbaPng(const std::string& path, const RgbImage& image) {
    return CatchingBadAlloc([&] { return WriteRgba(image, kTrueColourCompression, IntoFile(path)); });
}

}  // namespace quillot

#include "export/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillot {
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
};

// libpng's default error handler jumps back here; no local is changed after
// setjmp and none needs destroying, so the jump is safe.
bool WriteWithinErrorFrame(png_structp png, png_infop info, FILE* file, const PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, layout->width, layout->height, 8, layout->colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout->colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, layout->palette, layout->paletteSize);
    png_write_info(png, info);
    png_write_image(png, layout->rows);
    png_write_end(png, nullptr);
    return true;
}

bool WritePngStream(FILE* file, const PngLayout* layout) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WriteWithinErrorFrame(png, info, file, layout);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return written;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Creates or truncates the file; a missing folder leaves nothing behind.
FileHandle CreateBinaryFile(const std::string& path) {
#ifdef _WIN32
    // Paths arrive as UTF-8; Windows file names are UTF-16.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0) return nullptr;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
    return FileHandle(_wfopen(wide.c_str(), L"wb"));
#else
    return FileHandle(std::fopen(path.c_str(), "wb"));
#endif
}

// libpng's stream flush does not report errors, so a full disk could
// otherwise surface only here, after libpng has finished.
bool CloseWritten(FileHandle file) {
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && flushed;
}

png_uint_32 Dimension(int value) { return static_cast<png_uint_32>(value < 0 ? 0 : value); }

bool WriteIndexedPngFile(const std::string& path, const IndexedImage& image,
                         const RgbPalette& palette) {
    FileHandle file = CreateBinaryFile(path);
    if (!file) return false;

    std::vector<png_color> entries(palette.size() / 3);
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = png_color{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};

    // libpng only reads the rows it is given.
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) rows[y] = const_cast<png_bytep>(image.Row(y));

    const PngLayout layout{Dimension(image.Width()), Dimension(image.Height()),
                           PNG_COLOR_TYPE_PALETTE,  entries.data(),
                           // Anything above 256 is refused by libpng all the same.
                           static_cast<int>(std::min<size_t>(entries.size(), 0x10000)),
                           rows.data()};
    return WritePngStream(file.get(), &layout) && CloseWritten(std::move(file));
}

bool WriteRgbPngFile(const std::string& path, const RgbImage& image) {
    FileHandle file = CreateBinaryFile(path);
    if (!file) return false;

    std::vector<uint8_t> converted = ToRgb24(image);
    const size_t stride = static_cast<size_t>(image.Width()) * 3;
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = converted.data() + y * stride;

    const PngLayout layout{Dimension(image.Width()), Dimension(image.Height()),
                           PNG_COLOR_TYPE_RGB, nullptr, 0, rows.data()};
    return WritePngStream(file.get(), &layout) && CloseWritten(std::move(file));
}

}  // namespace

// The working copies of a large picture may not fit in memory; that is a
// failed write like any other, not an exception for the caller.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image,
                     const RgbPalette& palette) {
    try {
        return WriteIndexedPngFile(path, image, palette);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool WriteRgbPng(const std::string& path, const RgbImage& image) {
    try {
        return WriteRgbPngFile(path, image);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace quillot

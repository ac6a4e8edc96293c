// The PNG writers: header fields, chunk list, PLTE size, pixels read back,
// and what is left on disk when a write fails.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <utility>

#include "export/png/PngWriter.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/TempFolder.h"

namespace quillot {
namespace {

using test::PngContents;
using test::ReadPng;
using test::TempFolder;

// IDAT may come in several chunks; the rest of the list is fixed.
std::vector<std::string> WithoutRepeatedIdat(std::vector<std::string> chunks) {
    // The predicate calls two neighbours equal only when both are IDAT, so IHDR, IDAT, IDAT, IEND
    // becomes IHDR, IDAT, IEND. Any other repeated chunk stays in the list and makes the caller's
    // comparison fail, as do IDAT chunks with something between them.
    chunks.erase(std::unique(chunks.begin(), chunks.end(),
                             [](const std::string& a, const std::string& b) {
                                 return a == "IDAT" && b == "IDAT";
                             }),
                 chunks.end());
    return chunks;
}

// A failed read is recorded with EXPECT because ASSERT returns without a value and cannot be used
// in a function that returns one. The test therefore carries on after a failure, with whatever the
// reader left in png.
PngContents ReadBack(const std::string& path) {
    PngContents png;
    std::string error;
    EXPECT_TRUE(ReadPng(path, png, error)) << path << ": " << error;
    return png;
}

// The size is in bytes, not colours, so a caller can ask for a palette that ends in the middle of
// a colour. Values wrap at 256: byte 36 is 253 and byte 37 is 260 - 256 = 4. As 7 is odd, no value
// repeats within 256 bytes, so shifted entries show up.
RgbPalette NumberedPalette(size_t bytes) {
    RgbPalette palette(bytes);
    for (size_t i = 0; i < bytes; ++i) palette[i] = static_cast<uint8_t>(i * 7 + 1);
    return palette;
}

// The fixed seed gives the same picture on each run. Pixels lie between 0 and colours - 1, so
// colours must be at least 1, and at most 256 to fit the pixel's byte; the palette written with
// the picture needs that many entries.
IndexedImage NoisyIndexed(int width, int height, int colours, unsigned seed) {
    std::mt19937 random(seed);
    IndexedImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = static_cast<uint8_t>(random() % colours);
    return image;
}

// The random value fills all 32 bits of the pixel, so a writer that let the top byte leak into a
// channel would be noticed.
RgbImage NoisyRgb(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = random();  // top byte set too
    return image;
}

// A picture built as the game's are: a few 16 x 16 tiles, repeated.
template <class Pixel>
Picture<Pixel> TiledPicture(int width, int height, const Picture<Pixel>& tiles) {
    Picture<Pixel> picture(width, height);
    // The tiles lie side by side in one strip. It must be at least 16 pixels wide, or count is 0
    // and the remainder below divides by zero.
    const int count = tiles.Width() / 16;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division finds the tile's column and row, and the remainder picks a tile
            // from the strip. With six tiles, pixel (40, 20) is in column 2, row 1: (14 + 3) % 6 =
            // 5, so it is copied from (5 * 16 + 8, 4) = (88, 4).
            const int tile = (x / 16 * 7 + y / 16 * 3) % count;
            picture.At(x, y) = tiles.At(tile * 16 + x % 16, y % 16);
        }
    return picture;
}

TEST(WriteIndexedPng, OnePixelOneColourHasOnlyTheCriticalChunks) {
    TempFolder folder;
    const std::string path = folder.File("one.png");
    IndexedImage image(1, 1);
    ASSERT_TRUE(WriteIndexedPng(path, image, RgbPalette{10, 20, 30}));

    const PngContents png = ReadBack(path);
    // The whole list is compared, so an extra chunk such as a time stamp or a gamma value fails
    // the test.
    EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, 1u);
    EXPECT_EQ(png.height, 1u);
    EXPECT_EQ(png.bitDepth, 8);
    // Colour type 3 is PNG's palette picture.
    EXPECT_EQ(png.colourType, 3);
    EXPECT_EQ(png.compression, 0);
    EXPECT_EQ(png.filter, 0);
    EXPECT_EQ(png.interlace, 0);
    EXPECT_EQ(png.palette, (std::vector<uint8_t>{10, 20, 30}));
    EXPECT_EQ(png.pixels, (std::vector<uint8_t>{0}));
}

TEST(WriteIndexedPng, PaletteEntriesAreTheCompleteColours) {
    struct Case {
        size_t bytes;
        size_t entries;
    };
    // 97 and 98 bytes hold 32 whole colours (96 bytes) and one or two bytes over, which must not
    // become a 33rd entry. 768 bytes make 256 colours, the most a PNG palette can hold.
    for (const Case c : {Case{3, 1}, Case{96, 32}, Case{97, 32}, Case{98, 32}, Case{192, 64},
                         Case{768, 256}}) {
        SCOPED_TRACE(c.bytes);
        TempFolder folder;
        const std::string path = folder.File("p.png");
        const RgbPalette palette = NumberedPalette(c.bytes);
        ASSERT_TRUE(WriteIndexedPng(path, IndexedImage(4, 2), palette));
        const PngContents png = ReadBack(path);
        EXPECT_EQ(png.palette.size(), 3 * c.entries);
        EXPECT_TRUE(std::equal(png.palette.begin(), png.palette.end(), palette.begin()));
    }
}

TEST(WriteIndexedPng, PixelsReadBackUnchanged) {
    TempFolder folder;
    const std::string path = folder.File("noise.png");
    // All 64 colours may occur, and the 192 bytes of palette below cover exactly those.
    const IndexedImage image = NoisyIndexed(37, 23, 64, 5);
    ASSERT_TRUE(WriteIndexedPng(path, image, NumberedPalette(192)));
    const PngContents png = ReadBack(path);
    EXPECT_EQ(png.width, 37u);
    EXPECT_EQ(png.height, 23u);
    EXPECT_EQ(png.pixels, image.Pixels());
}

TEST(WriteRgbPng, ChannelsComeFromTheLowThreeBytes) {
    TempFolder folder;
    const std::string path = folder.File("rgb.png");
    RgbImage image(3, 1);
    // Red is the lowest byte, so 0x00FF8040 is written as 40 80 FF.
    image.At(0, 0) = 0x00FF8040;
    image.At(1, 0) = 0xFF000000;  // only the top byte: black
    image.At(2, 0) = 0xAB123456;
    ASSERT_TRUE(WriteRgbPng(path, image));

    const PngContents png = ReadBack(path);
    EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(png.bitDepth, 8);
    // Colour type 2 is true colour without alpha, which is why the top byte of a pixel has no
    // place in the file.
    EXPECT_EQ(png.colourType, 2);
    EXPECT_EQ(png.compression, 0);
    EXPECT_EQ(png.filter, 0);
    EXPECT_EQ(png.interlace, 0);
    EXPECT_EQ(png.pixels,
              (std::vector<uint8_t>{0x40, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x56, 0x34, 0x12}));
}

TEST(WriteRgbPng, LargePictureReadsBackUnchanged) {
    TempFolder folder;
    const std::string path = folder.File("large.png");
    const RgbImage image = NoisyRgb(301, 257, 9);
    ASSERT_TRUE(WriteRgbPng(path, image));
    const PngContents png = ReadBack(path);
    // The compressed data of a picture this size may be split, so runs of IDAT are folded before
    // the list is compared.
    EXPECT_EQ(WithoutRepeatedIdat(png.chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // The size must be asserted before the loop, which reads three bytes for each pixel of the
    // source picture.
    ASSERT_EQ(png.pixels.size(), 301u * 257u * 3u);
    // ASSERT ends the test at the first wrong channel; EXPECT could report one failure for each of
    // some 230,000 bytes.
    for (size_t i = 0; i < image.Pixels().size(); ++i) {
        const uint32_t colour = image.Pixels()[i];
        ASSERT_EQ(png.pixels[3 * i], colour & 0xFF) << i;
        ASSERT_EQ(png.pixels[3 * i + 1], (colour >> 8) & 0xFF) << i;
        ASSERT_EQ(png.pixels[3 * i + 2], (colour >> 16) & 0xFF) << i;
    }
}

// Every row filter and compression level gives back the pixels through
// libpng's reader, in true colour (3 bytes a pixel) and in palette pictures
// below 8 bits (1 byte a pixel for the filters), at widths that end on and
// off a byte and a conversion block.
TEST(PngWriters, EveryFilterAndLevelReadsBackUnchanged) {
    const PngFilter filters[] = {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average,
                                 PngFilter::Paeth};
    // At 4 bits a pixel, 64 pixels fill 32 bytes exactly, while 67 need 34 bytes with half of the
    // last one unused.
    for (const int width : {1, 3, 64, 67}) {
        const RgbImage rgb = NoisyRgb(width, 5, static_cast<unsigned>(width));
        // The seed differs from the true-colour picture's, and the 5 colours match the 15 palette
        // bytes used below.
        const IndexedImage indexed = NoisyIndexed(width, 5, 5, static_cast<unsigned>(width) + 1);
        for (const PngFilter filter : filters)
            for (const int level : {1, 6, 12}) {
                SCOPED_TRACE("width " + std::to_string(width) + ", filter " + std::to_string(int(filter)) +
                             ", level " + std::to_string(level));
                TempFolder folder;
                const PngCompression compression{filter, level};
                ASSERT_TRUE(WriteRgbPng(folder.File("rgb.png"), rgb, compression));
                const PngContents colour = ReadBack(folder.File("rgb.png"));
                ASSERT_EQ(colour.pixels.size(), rgb.Pixels().size() * 3);
                for (size_t i = 0; i < rgb.Pixels().size(); ++i)
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(colour.pixels[3 * i + c], (rgb.Pixels()[i] >> (8 * c)) & 0xFF) << i;

                // Five colours do not fit in 2 bits, which hold four, and PNG has no depth of 3,
                // so the packed file must use 4. The reader gives one byte a pixel again, which
                // lets the pixels be compared directly.
                ASSERT_TRUE(WritePackedIndexedPng(folder.File("pal.png"), indexed, NumberedPalette(15), compression));
                const PngContents palette = ReadBack(folder.File("pal.png"));
                EXPECT_EQ(palette.bitDepth, 4);
                EXPECT_EQ(palette.pixels, indexed.Pixels());
            }
    }
}

// A picture given up to the writer is compressed in its own memory: the
// file is the one the same picture kept by its caller makes.
TEST(WriteRgbPng, PictureGivenUpMakesTheSameFile) {
    // 63, 64 and 65 lie around a multiple of 64 and the narrow pictures have rows of a few bytes,
    // so row ends fall in different places while the picture's memory is being reused.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{2, 3}, std::pair{63, 4},
                                        std::pair{64, 3}, std::pair{65, 9}, std::pair{301, 40}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TempFolder folder;
        const RgbImage image = NoisyRgb(width, height, static_cast<unsigned>(width * height));
        ASSERT_TRUE(WriteRgbPng(folder.File("kept.png"), image));
        // The copy is what gets given up. The original must stay whole because its size is needed
        // after both writes, and given is not read again once it has been moved from.
        RgbImage given = image;
        ASSERT_TRUE(WriteRgbPng(folder.File("given.png"), std::move(given)));
        EXPECT_EQ(test::ReadFileBytes(folder.File("given.png")), test::ReadFileBytes(folder.File("kept.png")));
        // Equal files could both be broken, so the new one is also decoded.
        EXPECT_EQ(ReadBack(folder.File("given.png")).pixels.size(), image.Pixels().size() * 3);
    }
}

// Every way of writing a PNG compresses it: the file is no larger than its
// pixels compressed at libdeflate's fastest level (written uncompressed, a plane
// picture would take hundreds of times its size).
TEST(PngWriters, FilesAreCompressed) {
    // Six tiles of noise are repeated over 40 x 32 places. The noise inside a tile compresses
    // badly, but its repeats give the compressor long matches, so a file stored uncompressed is
    // far above the bound.
    const IndexedImage indexed = TiledPicture(640, 512, NoisyIndexed(16 * 6, 16, 64, 11));
    const RgbImage rgb = TiledPicture(640, 512, NoisyRgb(16 * 6, 16, 12));
    const RgbPalette palette = NumberedPalette(192);
    // The functions hold the pictures and the palette by reference, so those must outlive this
    // array. The two that encode to memory save the bytes themselves, which lets all four cases
    // share the checks below.
    const struct {
        const char* what;
        std::function<FileResult(const std::string&)> write;
    } cases[] = {
        {"palette file", [&](const std::string& p) { return WriteIndexedPng(p, indexed, palette); }},
        {"true-colour file", [&](const std::string& p) { return WriteRgbPng(p, rgb); }},
        {"palette bytes",
         [&](const std::string& p) {
             std::vector<uint8_t> bytes;
             const FileResult result = EncodeIndexedPng(indexed, palette, bytes);
             // The unnamed stream is closed at the end of this statement, so the file is complete
             // before it is read back. A failed encoding is still reported, through the result
             // returned below.
             std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
             return result;
         }},
        {"true-colour bytes",
         [&](const std::string& p) {
             std::vector<uint8_t> bytes;
             const FileResult result = EncodeRgbPng(rgb, bytes);
             std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
             return result;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("p.png");
        ASSERT_TRUE(c.write(path));
        const PngContents png = ReadBack(path);
        EXPECT_EQ(png.width, 640u);
        // The bound is worked out from the decoded pixels, so it follows the picture and not a
        // fixed size.
        EXPECT_LE(std::filesystem::file_size(path), test::CompressedSizeBound(png));
    }
}

// Failures once libpng has started leave no file behind.
TEST(PngWriters, RefuseWhatPngCannotHoldAndLeaveNoFile) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambda captures nothing; a case that
        // captures would need std::function.
        FileResult (*write)(const std::string&);
    };
    // 771 bytes are 257 colours, one more than a PNG palette can hold.
    const Case cases[] = {
        {"palette of 257 colours",
         [](const std::string& p) { return WriteIndexedPng(p, IndexedImage(2, 2), NumberedPalette(771)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("bad.png");
        EXPECT_FALSE(c.write(path));
        // The whole folder is checked and not just the path, so a temporary file left under
        // another name fails too.
        EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{});
    }
}

// A colour number the palette lacks would make a PNG that readers reject.
TEST(PngWriters, ColoursBeyondThePaletteAreRefusedBeforeAnyFile) {
    // 18 bytes make six colours, numbered 0 to 5, so 5 is the last that may be used and 6 the
    // first refused. Two bytes make no complete colour, so even colour 0 is missing there.
    const struct {
        const char* what;
        uint8_t pixel;
        RgbPalette palette;
        bool written;
    } cases[] = {
        {"last colour of six", 5, NumberedPalette(18), true},
        {"one past six colours", 6, NumberedPalette(18), false},
        {"colour 255 of 256", 255, NumberedPalette(768), true},
        {"empty palette", 0, RgbPalette{}, false},
        {"palette of two bytes", 0, RgbPalette{1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("p.png");
        IndexedImage image(3, 2);
        // Only the last pixel of the last row gets the colour and the rest stay 0, so a check that
        // stops early would miss it.
        image.At(2, 1) = c.pixel;
        const FileResult result = WriteIndexedPng(path, image, c.palette);
        EXPECT_EQ(bool(result), c.written) << result.Reason();
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        if (!c.written) {
            EXPECT_NE(result.Reason().find("colour"), std::string::npos);
        }
    }
}

// A room without a layout draws a picture of no pixels, which no PNG can
// hold: refused with the reason, in memory and before any file is made.
TEST(PngWriters, EmptyPicturesAreRefusedBeforeAnyFile) {
    // Either side being 0 is enough to make the picture empty, so each is tried alone as well as
    // both together.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{4, 0}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TempFolder folder;
        std::vector<uint8_t> bytes{1, 2, 3};
        // The four calls run before any check, so the two file checks at the end cover both file
        // writers.
        const FileResult results[] = {
            WriteIndexedPng(folder.File("i.png"), IndexedImage(width, height), NumberedPalette(6)),
            WriteRgbPng(folder.File("r.png"), RgbImage(width, height)),
            EncodeIndexedPng(IndexedImage(width, height), NumberedPalette(6), bytes),
            EncodeRgbPng(RgbImage(width, height), bytes),
        };
        for (const FileResult& result : results) {
            EXPECT_FALSE(result);
            EXPECT_NE(result.Reason().find("the picture is empty"), std::string::npos) << result.Reason();
        }
        EXPECT_FALSE(std::filesystem::exists(folder.File("i.png")));
        EXPECT_FALSE(std::filesystem::exists(folder.File("r.png")));
    }
}

TEST(PngWriters, MissingFolderCreatesNothing) {
    TempFolder folder;
    // The writers must not create a missing parent folder; the last check also catches a temporary
    // file put in the folder above it.
    const std::filesystem::path missing = folder.Path() / "missing";
    EXPECT_FALSE(WriteRgbPng((missing / "a.png").string(), RgbImage(2, 2)));
    EXPECT_FALSE(WriteIndexedPng((missing / "b.png").string(), IndexedImage(2, 2), NumberedPalette(6)));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(folder.RegularFiles().empty());
}

TEST(PngWriters, ExistingFileIsReplacedWhole) {
    TempFolder folder;
    const std::string path = folder.File("again.png");
    // The first file is large because noise hardly compresses. If the second write went over it
    // without cutting it short, the size would stay the same and the comparison below would fail.
    ASSERT_TRUE(WriteRgbPng(path, NoisyRgb(200, 200, 1)));
    const auto large = std::filesystem::file_size(path);
    ASSERT_TRUE(WriteIndexedPng(path, IndexedImage(1, 1), RgbPalette{1, 2, 3}));
    EXPECT_LT(std::filesystem::file_size(path), large);
    const PngContents png = ReadBack(path);  // nothing of the old file trails the new one
    EXPECT_EQ(png.colourType, 3);
}

// A full disk must not pass for success, even when everything still fitted
// in the stream's buffer until the file was closed.
TEST(PngWriters, FullDeviceFails) {
    // On Linux, writes to this device fail as if the disk were full. Where it does not exist the
    // test is skipped, not passed.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // A one-pixel file is small enough to sit in a buffer until the close, while the 270,000 bytes
    // of noise in the next picture force writes before that.
    EXPECT_FALSE(WriteIndexedPng("/dev/full", IndexedImage(1, 1), RgbPalette{1, 2, 3}));
    EXPECT_FALSE(WriteRgbPng("/dev/full", NoisyRgb(300, 300, 2)));
}

// A write error half-way (here a file size limit) leaves nothing behind,
// not even the temporary file the bytes went to.
TEST(PngWriters, FailedWriteLeavesNoPartialFile) {
    TempFolder folder;
    const std::string path = folder.File("partial.png");
    constexpr rlim_t kLimit = 5000;
    const RgbImage image = NoisyRgb(200, 200, 3);  // compresses to far more than the limit
    // The size limit holds for a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the test program keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with EFBIG, which is the error the writer has to report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result = WriteRgbPng(path, image);
        // Exit code 0 means the write failed for the expected reason, 1 that it reported success,
        // 2 that it gave another reason. _exit is needed so that the child runs no destructors or
        // exit handlers inherited from the test program and does not go on with the remaining
        // tests.
        _exit(result ? 1 : result.Reason() == std::strerror(EFBIG) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself, so a child killed by a signal
    // must fail here before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the writer reported success";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the writer gave another reason than the size limit";
    // Looked at by the parent after the child has ended, so nothing can still be writing to the
    // folder.
    EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quillot

// Palette PNGs of true-colour pictures (--indexed, and the atlas tiles):
// the same pixels as true colour, a palette only where 256 colours suffice,
// with the fewest bits per pixel the palette needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "export/CompactPng.h"
#include "export/PngWriter.h"
#include "export/cli/CommandLine.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using test::RunCli;

// Every pixel as red, green, blue, whatever the PNG's colour type.
std::vector<uint8_t> RgbPixels(const test::PngContents& png) {
    // Colour type 2 is PNG true colour, whose pixels are red, green, blue triples already.
    if (png.colourType == 2) return png.pixels;
    std::vector<uint8_t> rgb;
    // Each index picks three palette bytes: index 2 gives bytes 6, 7 and 8. An index beyond the
    // palette makes at() throw, which fails the test instead of reading past the end.
    for (uint8_t index : png.pixels)
        for (int c = 0; c < 3; ++c) rgb.push_back(png.palette.at(size_t(index) * 3 + c));
    return rgb;
}

// A failed read is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with whatever was decoded.
test::PngContents Decoded(const std::string& path) {
    test::PngContents png;
    std::string error;
    EXPECT_TRUE(test::ReadPng(path, png, error)) << path << ": " << error;
    return png;
}

// A picture with `colours` different colours, each on a few pixels.
RgbImage Stripes(int colours) {
    // 37 x 29 is 1073 pixels, enough for each of the 600 colours of the largest case to appear.
    // The odd width makes rows end inside a byte at the low bit depths: 37 pixels of 4 bits take
    // 18 and a half bytes. From the 256th colour on the product passes 0xFFFFFF, but its
    // multiplier is odd, so the low 24 bits still differ from colour to colour.
    RgbImage picture(37, 29);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.At(x, y) = static_cast<uint32_t>(((y * 37 + x) % colours) * 0x010203 + 0x1F);
    return picture;
}

TEST(CompactPng, PaletteOnlyUpTo256Colours) {
    // The counts sit on both sides of each limit: 2 colours fit in 1 bit, 3 need 2, 5 need 4, 17
    // need 8, and 257 are too many for an index of one byte.
    const struct Case {
        int colours;
        bool palette;
        // In the rows without a palette, the 8 is the depth of each true-colour channel.
        int bitDepth;  // the fewest bits that hold the palette
    } cases[] = {{1, true, 1},   {2, true, 1},   {3, true, 2},    {4, true, 2},     {5, true, 4},
                 {16, true, 4},  {17, true, 8},  {255, true, 8},  {256, true, 8},   {257, false, 8},
                 {600, false, 8}};
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        const RgbImage picture = Stripes(c.colours);
        IndexedImage indices;
        RgbPalette palette;
        EXPECT_EQ(ToPalettePicture(picture, indices, palette), c.palette);
        // The palette holds three bytes per colour, 51 for 17 colours, and is left empty when the
        // picture has too many.
        EXPECT_EQ(palette.size(), c.palette ? size_t(c.colours) * 3 : 0u);

        ASSERT_TRUE(WriteRgbPng(folder.File("rgb.png"), picture));
        ASSERT_TRUE(WriteCompactPng(folder.File("compact.png"), picture));
        const test::PngContents rgb = Decoded(folder.File("rgb.png"));
        const test::PngContents compact = Decoded(folder.File("compact.png"));
        // PNG colour type 3 is a palette picture, 2 is true colour.
        EXPECT_EQ(compact.colourType, c.palette ? 3 : 2);
        EXPECT_EQ(compact.bitDepth, c.bitDepth);
        EXPECT_EQ(compact.width, rgb.width);
        EXPECT_EQ(compact.height, rgb.height);
        EXPECT_TRUE(RgbPixels(compact) == rgb.pixels);

        std::vector<uint8_t> encoded;
        // Encoding to memory must give the very bytes that went to the file.
        ASSERT_TRUE(EncodeCompactPng(picture, encoded));
        EXPECT_TRUE(encoded == test::ReadFileBytes(folder.File("compact.png")));
    }
}

TEST(CompactPng, HighBitsAreNotColours) {
    // The first three pixels differ only in bits 24-31, so they must share index 0; the fourth is
    // the second colour.
    RgbImage picture(4, 1);
    picture.At(0, 0) = 0x00123456;
    picture.At(1, 0) = 0xFF123456;
    picture.At(2, 0) = 0x80123456;
    picture.At(3, 0) = 0x00654321;
    IndexedImage indices;
    RgbPalette palette;
    ASSERT_TRUE(ToPalettePicture(picture, indices, palette));
    // Red is the lowest byte of a pixel, so 0x123456 is stored as 56, 34, 12.
    EXPECT_EQ(palette, (RgbPalette{0x56, 0x34, 0x12, 0x21, 0x43, 0x65}));
    EXPECT_EQ(indices.Pixels(), (std::vector<uint8_t>{0, 0, 0, 1}));
}

// Long stretches of one pixel are numbered a run at a time: a change at
// any place of a run, a pixel differing only in bits 24-31, and a picture
// whose length is not a whole number of runs keep the numbers a pixel by
// pixel reading gives.
TEST(CompactPng, RunsOfOnePixelKeepTheNumbersOfAPixelByPixelReading) {
    // Pixel numbers count along the rows from the top left. 65 x 3 is 195 pixels, so 194 is the
    // last one, as are 6 of 7 x 1 and 164 of 33 x 5. In the 33 wide picture, 32 ends the first row
    // and 33 starts the second.
    const struct Case {
        int width, height;
        std::vector<std::pair<int, uint32_t>> changes;  // pixel number, pixel
    } cases[] = {
        {64, 3, {}},
        {64, 3, {{0, 0x00AA0000}}},
        {64, 3, {{15, 0x00AA0000}}},
        {64, 3, {{47, 0x00AA0000}}},
        {64, 3, {{15, 0x00AA0000}, {16, 0x0000BB00}}},
        {64, 3, {{37, 0x00AA0000}, {38, 0x00AA0000}, {100, 0x00112233}}},
        {64, 3, {{20, 0xFF102030}, {21, 0x00102030}, {190, 0x7F102030}}},
        {65, 3, {{194, 0x00AA0000}}},
        {7, 1, {{6, 0x00AA0000}}},
        {33, 5, {{32, 0x00010101}, {33, 0x00020202}, {164, 0x00030303}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", " << c.changes.size() << " changes");
        RgbImage picture(c.width, c.height);
        picture.Fill(0x00102030);
        std::vector<uint32_t> pixels(picture.Pixels());
        for (const auto& [at, pixel] : c.changes) pixels[static_cast<size_t>(at)] = pixel;
        // Puts the edited pixels back by column and row: in a picture 33 wide, pixel 33 goes to
        // column 0 of row 1.
        for (size_t i = 0; i < pixels.size(); ++i)
            picture.At(static_cast<int>(i) % c.width, static_cast<int>(i) / c.width) = pixels[i];

        std::vector<uint32_t> colours;  // in the order they first appear
        std::vector<uint8_t> expected;
        // The plain reading to compare with: look each colour up among those seen so far. With
        // only pixel 0 changed, that pixel gets number 0 and the fill colour, seen second, gets 1.
        for (uint32_t pixel : pixels) {
            const uint32_t colour = pixel & 0xFFFFFFu;
            const auto found = std::find(colours.begin(), colours.end(), colour);
            // For a new colour, found is the end of the list, so the distance is the number the
            // colour is about to get. This has to come before the push_back, which may move the
            // list and leave found invalid.
            expected.push_back(static_cast<uint8_t>(found - colours.begin()));
            if (found == colours.end()) colours.push_back(colour);
        }
        IndexedImage indices;
        RgbPalette palette;
        ASSERT_TRUE(ToPalettePicture(picture, indices, palette));
        EXPECT_EQ(indices.Pixels(), expected);
        ASSERT_EQ(palette.size(), 3 * colours.size());
        for (size_t n = 0; n < colours.size(); ++n)
            EXPECT_EQ(PaletteColour(palette, static_cast<int>(n)) & 0xFFFFFFu, colours[n]) << n;
    }
}

TEST(CompactPng, EmptyPictureIsRefusedAsInTrueColour) {
    test::TempFolder folder;
    // A width of 0 leaves no pixels at all, whatever the height.
    const FileResult written = WriteCompactPng(folder.File("empty.png"), RgbImage(0, 5));
    EXPECT_FALSE(written);
    EXPECT_NE(written.Reason().find("empty"), std::string::npos);
}

// Saves an Ages cartridge once per test and names the outputs beside it, so that runs with and
// without the option read the same file.
class IndexedOption : public ::testing::Test {
protected:
    void SetUp() override {
        rom = folder.File("fixture.gbc");
        test::WriteFile(rom, test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages)));
    }
    std::string Out(const std::string& name) const { return folder.File(name); }
    test::TempFolder folder;
    std::string rom;
};

// Each command, with and without --indexed: the same pixels, a palette and a
// smaller file with it.
TEST_F(IndexedOption, SamePixelsInAPaletteFile) {
    const struct Case {
        std::vector<std::string> args;  // the output is appended
        std::string written;            // the file to compare, after the output
    } cases[] = {
        {{"plane", rom, "4"}, ""},
        {{"plane", rom, "0x13", "--scale", "2"}, ""},
        {{"all-planes", rom}, "04.png"},
        {{"minimaps", rom}, "13.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.written);
        // The plane command takes a whole file name, so ".png" is typed for it. The other two take
        // a beginning that they complete themselves: "plain" becomes "plain04.png".
        const std::string suffix = c.written.empty() ? ".png" : "";
        std::vector<std::string> plain = c.args, indexed = c.args;
        plain.push_back(Out("plain") + suffix);
        indexed.insert(indexed.end(), {Out("indexed") + suffix, "--indexed"});
        ASSERT_EQ(RunCli(plain).status, cli::kSuccess);
        const test::CliOutcome run = RunCli(indexed);
        ASSERT_EQ(run.status, cli::kSuccess) << run.err;
        // The same ending for both runs, so the pair differs only in "plain" and "indexed".
        const std::string name = c.written.empty() ? ".png" : c.written;
        const test::PngContents rgb = Decoded(Out("plain") + name);
        const test::PngContents palette = Decoded(Out("indexed") + name);
        EXPECT_EQ(rgb.colourType, 2);
        EXPECT_EQ(palette.colourType, 3);
        EXPECT_EQ(palette.width, rgb.width);
        EXPECT_TRUE(RgbPixels(palette) == rgb.pixels);
        // Strictly smaller: a palette file of equal size would fail.
        EXPECT_LT(test::ReadFileBytes(Out("indexed") + name).size(),
                  test::ReadFileBytes(Out("plain") + name).size());
    }
}

TEST_F(IndexedOption, StandardOutputGetsTheSameFile) {
    ASSERT_EQ(RunCli({"plane", rom, "4", Out("file.png"), "--indexed"}).status, cli::kSuccess);
    // An output path of "-" sends the PNG to standard output.
    const test::CliOutcome run = RunCli({"plane", rom, "4", "-", "--indexed"});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    // The captured text is turned into bytes first; the comparison covers its length too, so any
    // extra output around the picture would fail.
    EXPECT_TRUE(std::vector<uint8_t>(run.out.begin(), run.out.end()) ==
                test::ReadFileBytes(Out("file.png")));
}

TEST_F(IndexedOption, OtherCommandsRefuseIt) {
    // Apart from the option added below, each command line is complete, with info taking no output
    // path, so the option is what the message must name.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"tileset", rom, "1", "0", Out("t.png")},
             {"map", rom, "4", "1", "1", Out("m.png")},
             {"all-tilesets", rom, Out("t")},
             {"info", rom}}) {
        args.push_back("--indexed");
        const test::CliOutcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kUsageError) << args[0];
        EXPECT_EQ(run.err, "quillot-export: --indexed cannot be used with " + args[0] + " (see --help)\n");
    }
}

}  // namespace
}  // namespace quillot

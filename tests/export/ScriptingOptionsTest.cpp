// The command line's conveniences for scripts: "-" for standard output,
// --scale, -v, --jobs, one-line write failures with the system's reason, and
// the warning about an image too short for its tables.

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "model/GameData.h"
#include "tests/support/CliRun.h"
#include "tests/support/ExpectedPlane.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Outcome = test::CliOutcome;
using test::RunCli;

// Copies the characters of captured output into raw bytes, so that they compare directly with what
// ReadFileBytes returns. In this namespace the function hides the type of the same name, which is
// why the fixture has to spell quillot::Bytes.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file that cannot be decoded is recorded with EXPECT, since ASSERT needs a function that
// returns nothing. The caller then goes on with whatever ReadPng left in `png`, and the test still
// fails.
test::PngContents Decoded(const std::string& path) {
    test::PngContents png;
    std::string error;
    EXPECT_TRUE(test::ReadPng(path, png, error)) << path << ": " << error;
    return png;
}

// The picture `small` would be, each pixel made a factor x factor block.
std::vector<uint8_t> ScaledPixels(const test::PngContents& small, int factor) {
    // PNG colour type 2 is RGB with three bytes a pixel. Any other type is taken as one byte a
    // pixel, as in a palette picture.
    const size_t channels = small.colourType == 2 ? 3 : 1;
    std::vector<uint8_t> pixels;
    for (uint32_t y = 0; y < small.height * factor; ++y)
        for (uint32_t x = 0; x < small.width * factor; ++x) {
            // Integer division maps each target pixel back to its source. With factor 2, width 4
            // and three channels, target x 5, y 3 comes from column 2 of row 1, so `from` is (1 *
            // 4 + 2) * 3 = 18.
            const size_t from = ((y / factor) * small.width + x / factor) * channels;
            pixels.insert(pixels.end(), small.pixels.begin() + static_cast<long>(from),
                          small.pixels.begin() + static_cast<long>(from + channels));
        }
    return pixels;
}

// GoogleTest makes a new fixture object for every test, so each one starts with its own folder and
// a freshly built cartridge. The cartridge is kept twice: `rom` is the path handed to the command
// line, and `image` holds the same bytes for tests that attach them to a GameData or cut them
// short.
class ScriptingOptions : public ::testing::Test {
protected:
    void SetUp() override {
        image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages));
        rom = folder.File("fixture.gbc");
        test::WriteFile(rom, image);
    }
    std::string Out(const std::string& name) const { return folder.File(name); }

    test::TempFolder folder;
    quillot::Bytes image;
    std::string rom;
};

TEST_F(ScriptingOptions, DashWritesTheSameFileToStandardOutput) {
    // The commands stand here without their output argument. The two runs below differ only in
    // what is appended, a file path or "-".
    const std::vector<std::vector<std::string>> commands{
        {"tileset", rom, "1", "2"}, {"map", rom, "0x13", "1", "2"}, {"plane", rom, "4"}};
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        for (const char* scale : {"1", "3"}) {
            std::vector<std::string> toFile = args;
            toFile.insert(toFile.end(), {Out("file.png"), "--scale", scale});
            // This has to stop the test: on the second scale, file.png from the first is still
            // there and would be compared instead.
            ASSERT_EQ(RunCli(toFile).status, cli::kSuccess);
            std::vector<std::string> toOut = args;
            toOut.insert(toOut.end(), {"-", "--scale", scale});
            const Outcome run = RunCli(toOut);
            ASSERT_EQ(run.status, cli::kSuccess) << run.err;
            EXPECT_EQ(run.err, "");
            // The comparison is of the encoded bytes, not just the pixels, so a single stray
            // character on standard output would fail it.
            EXPECT_TRUE(Bytes(run.out) == test::ReadFileBytes(Out("file.png")));
            EXPECT_FALSE(std::filesystem::exists(Out("-")));
            // Compressed, as every picture the exporter writes.
            EXPECT_LE(std::filesystem::file_size(Out("file.png")), test::CompressedSizeBound(Decoded(Out("file.png"))));
        }
    }
}

// Each case runs twice, once without the option and once with it, and the large picture must equal
// the small one blown up by ScaledPixels.
TEST_F(ScriptingOptions, ScaleMakesEveryPixelABlock) {
    const struct Case {
        std::vector<std::string> args;  // the output is appended
        int factor;
        std::string written;  // the file to compare, after the output base
    } cases[] = {
        {{"tileset", rom, "2", "0"}, 8, ".png"},
        {{"map", rom, "3", "15", "4"}, 3, ".png"},
        {{"map", rom, "0", "1", "1"}, 8, ".png"},
        {{"plane", rom, "19"}, 2, ".png"},
        {{"all-tilesets", rom}, 2, "02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        // A picture command takes a complete file name, while a batch takes a base and adds number
        // and extension itself. So for all-tilesets nothing is appended here, and base "small"
        // leads to small02.png, which `written` completes below.
        const std::string single = c.written == ".png" ? ".png" : "";
        std::vector<std::string> small = c.args, large = c.args;
        small.push_back(Out("small") + single);
        // The option is given in its one-word form, --scale=8. Other tests pass name and value as
        // two arguments, so both spellings are exercised.
        large.insert(large.end(), {Out("large") + single, "--scale=" + std::to_string(c.factor)});
        ASSERT_EQ(RunCli(small).status, cli::kSuccess);
        ASSERT_EQ(RunCli(large).status, cli::kSuccess);
        const test::PngContents one = Decoded(Out("small") + c.written);
        const test::PngContents many = Decoded(Out("large") + c.written);
        EXPECT_EQ(many.width, one.width * c.factor);
        EXPECT_EQ(many.height, one.height * c.factor);
        // In a palette picture the pixels are only indices, so equal pixels mean equal colours
        // only if the palettes agree too.
        EXPECT_EQ(many.palette, one.palette);
        EXPECT_TRUE(many.pixels == ScaledPixels(one, c.factor));
    }
}

// The plane batch writes what the plane command writes at the same scale,
// and its pictures are the oracle's planes, each pixel a block. Only a few
// rooms of the fixture keep their layouts and areas, so that the planes,
// all of them written, stay quick to compress.
TEST_F(ScriptingOptions, PlaneBatchTakesTheScale) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(Ages);
    // Only rooms whose number ends in hex digit 2 stay (0x02, 0x12, up to 0xF2), at most 16 of 256
    // in a group. Erasing invalidates the iterator, so the loop continues from the one that erase
    // returns.
    for (auto& [number, group] : desc.layoutGroups)
        for (auto it = group.rooms.begin(); it != group.rooms.end();)
            it = it->first % 16 == 2 ? std::next(it) : group.rooms.erase(it);
    // In groups 0, 4 and 5 the other 240 rooms all get area 1. This has to happen before the image
    // is built from the description.
    for (size_t room = 0; room < 256; ++room)
        if (room % 16 != 2) desc.roomAreas[0][room] = desc.roomAreas[4][room] = desc.roomAreas[5][room] = 1;
    const std::string sparse = Out("sparse.gbc");
    const quillot::Bytes sparseImage = test::BuildTwoAreaCartridge(desc);
    test::WriteFile(sparse, sparseImage);
    constexpr int kFactor = 2;
    ASSERT_EQ(RunCli({"all-planes", sparse, Out("p"), "--scale", std::to_string(kFactor)}).status, cli::kSuccess);
    ASSERT_EQ(RunCli({"plane", sparse, "4", Out("one.png"), "--scale", std::to_string(kFactor)}).status,
              cli::kSuccess);
    // Plane 4 of the batch, written under base "p", is p04.png. Byte equality ties the batch to
    // the single command, and the loop below ties the batch to the expected pictures.
    EXPECT_TRUE(test::ReadFileBytes(Out("p04.png")) == test::ReadFileBytes(Out("one.png")));

    // The oracle works from the description, while `game` reads the image built from it.
    cart::RoomOracle oracle(desc);
    GameData game;
    game.Attach(sparseImage);
    for (const int plane : {0, 4}) {
        SCOPED_TRACE(plane);
        const RgbImage expected = test::ExpectedPlane(oracle, game, plane);
        const test::PngContents png = Decoded(PlaneFileName(Out("p"), plane));
        // The sizes are asserted first because the loop below uses them to index both pictures.
        ASSERT_EQ(png.width, kFactor * static_cast<uint32_t>(expected.Width()));
        ASSERT_EQ(png.height, kFactor * static_cast<uint32_t>(expected.Height()));
        for (uint32_t y = 0; y < png.height; ++y)
            for (uint32_t x = 0; x < png.width; ++x) {
                // The index counts three bytes a pixel. It is widened to size_t before
                // multiplying, so that it is not computed in 32 bits.
                const uint8_t* p = &png.pixels[(static_cast<size_t>(y) * png.width + x) * 3];
                // Red goes into the lowest byte, the layout the expected picture uses: bytes 12 34
                // 56 become 0x563412. With factor 2, target columns 6 and 7 are both checked
                // against source column 3. ASSERT stops at the first wrong pixel instead of
                // reporting thousands.
                ASSERT_EQ(static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16),
                          expected.At(static_cast<int>(x / kFactor), static_cast<int>(y / kFactor)))
                    << "pixel " << x << ", " << y;
            }
    }
}

// The values 0 and 9 lie just outside the range 1 to 8. The other cases cover a missing value, a
// value that is no number, and options given to commands that do not take them.
TEST_F(ScriptingOptions, OptionsOutOfRangeOrMisplacedAreUsageErrors) {
    const struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"tileset", rom, "0", "0", Out("t.png"), "--scale", "0"}, "--scale takes a number from 1 to 8, not '0'"},
        {{"tileset", rom, "0", "0", Out("t.png"), "--scale=9"}, "--scale takes a number from 1 to 8, not '9'"},
        {{"plane", rom, "0", Out("p.png"), "--scale"}, "--scale needs a number"},
        {{"all-planes", rom, Out("p"), "--jobs", "0"}, "--jobs takes a number from 1 to 64, not '0'"},
        {{"all-planes", rom, Out("p"), "--jobs", "x"}, "--jobs takes a number from 1 to 64, not 'x'"},
        {{"minimaps", rom, Out("m"), "--scale", "2"}, "--scale cannot be used with minimaps"},
        {{"info", rom, "--scale", "2"}, "--scale cannot be used with info"},
        {{"plane", rom, "0", Out("p.png"), "-v"}, "-v cannot be used with plane"},
        {{"map", rom, "0", "0", "0", Out("m.png"), "--jobs", "2"}, "--jobs cannot be used with map"},
        {{"tileset", rom, "0", "0", Out("t.png"), "--json"}, "--json cannot be used with tileset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome run = RunCli(c.args);
        EXPECT_EQ(run.status, cli::kUsageError);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "begins with" test. Text may follow the message, but the single newline counted below
        // keeps it all on one line.
        EXPECT_EQ(run.err.rfind("quillot-export: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
    // No case may leave a file behind. One check after the loop is enough, since nothing in the
    // loop removes files.
    EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{"fixture.gbc"});
}

// The expected paths come from TilesetBatchFiles and PlaneBatchFiles, in the order those lists
// have. Each lambda is called on the spot to turn its list into plain paths.
TEST_F(ScriptingOptions, VerboseListsEveryFileOfABatchInOrder) {
    GameData game;
    game.Attach(image);
    const struct Case {
        std::string command;
        std::vector<std::string> expected;
    } cases[] = {
        {"all-tilesets", [&] {
             std::vector<std::string> paths;
             for (const TilesetFile& f : TilesetBatchFiles(game, Out("t"), 0, kAreaCount)) paths.push_back(f.path);
             return paths;
         }()},
        {"minimaps", [&] {
             std::vector<std::string> paths;
             for (const PlaneFile& f : PlaneBatchFiles(game, Out("minimaps"))) paths.push_back(f.path);
             return paths;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The base must be the one the expected paths were made with: "t" for the tilesets, the
        // command's own name for the minimaps.
        const std::string base = c.command == "all-tilesets" ? Out("t") : Out(c.command);
        // With three jobs files may be finished in a different order than with one, yet the
        // listing has to come out the same.
        for (const char* jobs : {"1", "3"}) {
            const Outcome run = RunCli({c.command, "-v", rom, base, "--jobs", jobs});
            ASSERT_EQ(run.status, cli::kSuccess) << run.err;
            std::string expected;
            for (const std::string& path : c.expected) {
                expected += path + "\n";
                EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
            }
            EXPECT_EQ(run.out, expected);
        }
    }
    // Without -v a batch prints nothing.
    EXPECT_EQ(RunCli({"minimaps", rom, Out("quiet")}).out, "");
}

TEST_F(ScriptingOptions, FullDiskIsNamedInOneLine) {
    // On Linux this device accepts being opened, but every write to it fails for lack of space.
    // That gives a full disk without filling one.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The first list spells out its type because a range-based for cannot deduce one from nested
    // braces alone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tileset", rom, "1", "0", "/dev/full"},
          {"map", rom, "0", "1", "1", "/dev/full"},
          {"plane", rom, "4", "/dev/full"}}) {
        SCOPED_TRACE(args[0]);
        const Outcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kFailure);
        EXPECT_EQ(run.err, "quillot-export: could not write '/dev/full': No space left on device\n");
    }
}

TEST_F(ScriptingOptions, ReadOnlyFolderIsNamedInOneLine) {
    // Permissions do not stop the superuser.
    if (geteuid() == 0) GTEST_SKIP() << "running as root";
    const std::filesystem::path locked = folder.Path() / "locked";
    std::filesystem::create_directory(locked);
    // Without the owner's write right the folder can still be entered and listed, but no file can
    // be created in it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string path = (locked / "t.png").string();
    const Outcome run = RunCli({"tileset", rom, "1", "0", path});
    // The rights come back before anything is checked, because entries in a folder without write
    // permission cannot be deleted.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_EQ(run.err, "quillot-export: could not write '" + path + "': Permission denied\n");
}

TEST_F(ScriptingOptions, ShortImageIsAWarningAndStillDrawn) {
    const std::string cut = Out("cut.gbc");
    // The cut keeps the first 100 * 1024 = 102400 bytes. The header is still whole, but the table
    // at 0x60000 (393216) is far beyond the end.
    const quillot::Bytes bytes(image.begin(), image.begin() + 100 * 1024);
    test::WriteFile(cut, bytes);
    // The console's sum of what is left, against the sum the header keeps.
    uint16_t sum = 0;
    // The two bytes that store the checksum are not part of it. The sum keeps 16 bits and wraps:
    // 0xFFF0 plus 0x20 gives 0x0010.
    for (size_t i = 0; i < bytes.size(); ++i)
        if (i != 0x14E && i != 0x14F) sum = static_cast<uint16_t>(sum + bytes[i]);
    char sums[80];
    // The header stores the high byte first, so printing 0x14E and then 0x14F gives the number in
    // reading order.
    std::snprintf(sums, sizeof sums, "is 0x%02X%02X but the image sums to 0x%04X", bytes[0x14E], bytes[0x14F], sum);
    const std::string warning =
        "quillot-export: warning: the image has 100 KiB, its header says 1 MiB: a cut dump; rooms past the cut "
        "are drawn from missing bytes\n"
        "quillot-export: warning: the global checksum (0x14E-0x14F) " + std::string(sums) +
        ": modified or damaged image\n"
        "quillot-export: warning: the image is 102400 bytes long, too short for its tables: the "
        "metatile mappings table lies at offset 0x60000 (bank 0x18), past its end\n";

    const Outcome info = RunCli({"info", cut});
    EXPECT_EQ(info.status, cli::kSuccess);
    // The warnings are compared whole, so their wording, their order and their number all count.
    EXPECT_EQ(info.err, warning);
    EXPECT_NE(info.out.find("Planes:  40\n"), std::string::npos);

    const std::vector<std::vector<std::string>> pictures{
        {"tileset", cut, "1", "0", Out("t.png")}, {"map", cut, "0", "1", "1", Out("m.png")},
        {"plane", cut, "4", Out("p.png")}, {"minimaps", cut, Out("m")}};
    for (const std::vector<std::string>& args : pictures) {
        SCOPED_TRACE(args[0]);
        const Outcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kSuccess);
        // The picture commands may add a summary to the same stream. It is taken out first, so
        // that only the warnings are compared.
        EXPECT_EQ(test::WithoutSummary(run.err), warning);
    }
    // Success alone does not show that a usable picture was written, so one file of each command
    // is decoded. For the minimaps batch it is m00.png.
    for (const char* name : {"t.png", "m.png", "p.png", "m00.png"}) Decoded(Out(name));

    // The whole image draws without a word.
    const Outcome whole = RunCli({"tileset", rom, "1", "0", Out("t.png")});
    EXPECT_EQ(whole.err, "");
}

}  // namespace
}  // namespace quillot

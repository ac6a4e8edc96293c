// quillot-export diff on synthetic cartridges that differ in nothing, in
// one room's layout, and in one area's palette: the lines it prints, the
// files it writes, their pictures, and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "export/diff/CartridgeDiff.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomFacts.h"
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

// Builds a synthetic Ages cartridge and a copy altered in one respect, runs the diff sub-command
// on the pair and checks exit status, output and picture files. The fixture writes the original
// before each test, and a test copies its description, alters the copy and passes it to Expect
// with a predicate that selects the rooms it should affect. Expect derives the wanted lines from
// the game data through Line, then has CheckPicture compare one of the files that run left behind,
// pixel by pixel. Other tests cover equal images and the runs that end in trouble.
std::string Line(int plane, const RoomFacts& room, const char* what) {
    return "plane " + std::to_string(plane) + ", x " + std::to_string(room.x) + ", y " + std::to_string(room.y) +
           ", room 0x" + HexDigits(static_cast<uint32_t>(room.room), 2) + ": " + what + "\n";
}

class CartridgeDiff : public ::testing::Test {
protected:
    // The description is kept beside the image so that a test can copy it, change one thing and
    // rebuild. Whatever differs between the two images then comes from that one change.
    void SetUp() override {
        desc = test::TwoAreaDescription(Ages);
        // Contents tables that hold nothing: without them the rooms' contents
        // would be read from whatever the builder placed there, and differ
        // with every change that moves it.
        cart::ContentsDesc empty;
        empty.chestLists = {cart::ChestListDesc{}};
        empty.mainLists = {cart::MainListDesc{{}, cart::WarpEnd::NoDefault}};
        empty.objectTables = {{}};
        // This must be set before the build: the original and each altered copy of desc then carry
        // the same empty contents, and no contents difference adds words to the expected lines.
        desc.contents = empty;
        original = test::BuildTwoAreaCartridge(desc);
        originalPath = folder.File("original.gbc");
        test::WriteFile(originalPath, original);
    }
    // Runs diff against `modified` and checks the lines and the files: one
    // line per room `changed` selects, described as `what`, and a file for
    // each plane with such a room.
    void Expect(const cart::CartridgeDescription& changedDesc,
                const std::function<bool(const RoomFacts&)>& changed, const char* what) {
        const Bytes modified = test::BuildTwoAreaCartridge(changedDesc);
        const std::string modifiedPath = folder.File("modified.gbc");
        test::WriteFile(modifiedPath, modified);
        GameData game;
        // The predicate is asked about the rooms of the original here and about those of the
        // modified image in CheckPicture. It must rest on facts the change leaves alone, such as a
        // room's number or area.
        game.Attach(original);
        std::string expected;
        std::set<int> planes;
        for (int p = 0; p < game.PlaneCount(); ++p)
            for (const RoomFacts& room : PlaneRooms(game, p))
                if (changed(room)) {
                    expected += Line(p, room, what);
                    planes.insert(p);
                }
        // A predicate that selects nothing would make the comparison meaningless, and
        // planes.begin() below needs at least one plane. ASSERT leaves Expect at this point.
        ASSERT_FALSE(expected.empty());

        // One expected text serves both runs, so the order of the lines may not depend on the
        // number of jobs. Each run has its own base name, which keeps the files of the first from
        // hiding a file the second failed to write.
        for (const char* jobs : {"1", "3"}) {
            const std::string base = folder.File(std::string("diff") + jobs + "_");
            const Outcome run = RunCli({"diff", originalPath, modifiedPath, base, "--jobs", jobs});
            EXPECT_EQ(run.status, cli::kDiffDifferent) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out, expected);
            // Checked in both directions: a plane with a changed room must have its file, and a
            // plane without one must have none.
            for (int p = 0; p < game.PlaneCount(); ++p)
                EXPECT_EQ(std::filesystem::exists(PlaneFileName(base, p)), planes.count(p) == 1) << p;
        }
        // The set is ordered, so begin() is the lowest changed plane. Its file comes from the run
        // with one job, which has to precede this call.
        CheckPicture(changedDesc, modified, *planes.begin(), changed);
    }

    // The first changed plane's file: changed rooms as the modified image
    // draws them (composed by the oracle from its description) inside their
    // outline, the others dimmed.
    void CheckPicture(const cart::CartridgeDescription& changedDesc, const Bytes& modified, int plane,
                      const std::function<bool(const RoomFacts&)>& changed) {
        GameData game;
        game.Attach(modified);
        cart::RoomOracle oracle(changedDesc);
        const RgbImage drawn = test::ExpectedPlane(oracle, game, plane);
        test::PngContents png;
        std::string error;
        ASSERT_TRUE(test::ReadPng(PlaneFileName(folder.File("diff1_"), plane), png, error)) << error;
        // The sizes are asserted, not just expected, because the loops below index png.pixels by
        // the size of the plane.
        ASSERT_EQ(png.width, static_cast<uint32_t>(drawn.Width()));
        ASSERT_EQ(png.height, static_cast<uint32_t>(drawn.Height()));
        const PlaneSize size = game.PlaneDimensions(plane);
        // A metatile is 16 pixels wide and high, so a room of 10 by 8 metatiles covers 160 by 128
        // pixels.
        const int w = size.metatilesAcross * 16, h = size.metatilesDown * 16;
        int outlined = 0, dimmed = 0;
        for (const RoomFacts& room : PlaneRooms(game, plane))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int px = room.x * w + x, py = room.y * h + y;
                    // Three bytes for each pixel, rows without padding. The first byte goes to the
                    // low bits of the colour: bytes 0x10, 0x20, 0x30 give 0x302010.
                    const size_t at = (static_cast<size_t>(py) * png.width + static_cast<size_t>(px)) * 3;
                    const uint32_t colour = png.pixels[at] | png.pixels[at + 1] << 8 | png.pixels[at + 2] << 16;
                    const bool edge = x < kOutlineWidth || y < kOutlineWidth || x >= w - kOutlineWidth ||
                                      y >= h - kOutlineWidth;
                    uint32_t expected = Dimmed(drawn.At(px, py));
                    if (changed(room)) expected = edge ? kChangedOutline : drawn.At(px, py);
                    // ASSERT stops at the first wrong pixel, where EXPECT could report one failure
                    // for each pixel of the plane.
                    ASSERT_EQ(colour, expected) << room.x << "," << room.y << " at " << x << "," << y;
                    (changed(room) ? outlined : dimmed)++;
                }
        // Despite its name, outlined counts all the pixels of changed rooms, their inside too.
        // Both counts must be above zero, so the plane checked has to hold changed and unchanged
        // rooms.
        EXPECT_GT(outlined, 0);
        EXPECT_GT(dimmed, 0);
    }

    test::TempFolder folder;
    cart::CartridgeDescription desc;
    Bytes original;
    std::string originalPath;
};

TEST_F(CartridgeDiff, SameImagesDifferNowhere) {
    const Outcome run = RunCli({"diff", originalPath, originalPath, folder.File("d")});
    EXPECT_EQ(run.status, cli::kDiffSame);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.RegularFiles(), std::vector<std::string>{"original.gbc"});
}

TEST_F(CartridgeDiff, OneRoomLayout) {
    cart::CartridgeDescription changed = desc;
    Bytes& cells = changed.layoutGroups[0].rooms[0x22].cells;
    // Each third cell goes up by one, and the cast wraps 255 to 0, so every cell touched ends up
    // different.
    for (size_t i = 0; i < cells.size(); i += 3) cells[i] = static_cast<uint8_t>(cells[i] + 1);
    Expect(changed, [](const RoomFacts& room) { return room.room == 0x22 && room.layoutGroup == 0; }, "layout");
}

TEST_F(CartridgeDiff, OneAreaPalette) {
    cart::CartridgeDescription changed = desc;
    // Set 3 becomes an altered copy of set 2 and only area 2 is pointed at it, which leaves set 2
    // as it was for its other users. The expected lines name area 2 alone, so no other area with
    // rooms may use set 3.
    changed.paletteSets[3] = changed.paletteSets[2];
    // The mask 0x0421 flips the lowest bit of each five-bit colour channel: 0x7FFF becomes 0x7BDE.
    // The difference is slight but touches every colour.
    for (cart::PaletteTransfer& transfer : changed.paletteSets[3])
        for (cart::Palette& palette : transfer.palettes)
            for (uint16_t& colour : palette) colour = static_cast<uint16_t>(colour ^ 0x0421);
    changed.areas[2].record.palette = 3;
    Expect(changed, [](const RoomFacts& room) { return room.area == 2; }, "palette");
}

TEST_F(CartridgeDiff, OneGraphicsSet) {
    cart::CartridgeDescription changed = desc;
    changed.primaryGfx[3] = changed.primaryGfx[2];
    // Inverting a byte always changes it, as 0x0F to 0xF0. The operator works on an int, hence the
    // cast back to eight bits.
    for (cart::GfxTransfer& transfer : changed.primaryGfx[3])
        for (size_t i = 0; i < transfer.data.size(); i += 5) transfer.data[i] = static_cast<uint8_t>(~transfer.data[i]);
    changed.areas[2].record.primaryGfx = 3;
    Expect(changed, [](const RoomFacts& room) { return room.area == 2; }, "graphics/tileset");
}

// Lines that cannot be printed (a full disk) leave the answer unknown.
TEST_F(CartridgeDiff, UnprintableLinesAreTrouble) {
    cart::CartridgeDescription changed = desc;
    changed.areas[2].record.palette = 1;
    const std::string modifiedPath = folder.File("modified.gbc");
    test::WriteFile(modifiedPath, test::BuildTwoAreaCartridge(changed));
    // A stream without a buffer is in a failed state from the start. The test calls cli::Run
    // itself in order to hand it this stream.
    std::ostream unwritable(nullptr);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"diff", originalPath, modifiedPath, folder.File("d")}, cli::Streams{unwritable, err, false}),
              cli::kDiffTrouble);
    EXPECT_EQ(err.str(), "quillot-export: could not write to the standard output\n");
}

// The missing file is tried in both positions, so each of the two images has its own read failure
// covered. Status two must also come from a wrong game, a missing BASE and an option diff does not
// take.
TEST_F(CartridgeDiff, TroubleIsStatusTwo) {
    const std::string seasons = folder.File("seasons.gbc");
    test::WriteFile(seasons, test::TitledImage(Seasons, test::kSizeWithAllTables));
    const struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"diff", originalPath, folder.File("none.gbc"), folder.File("d")}, "cannot read"},
        {{"diff", folder.File("none.gbc"), originalPath, folder.File("d")}, "cannot read"},
        {{"diff", originalPath, seasons, folder.File("d")}, "is not an image of the same game"},
        {{"diff", originalPath, originalPath}, "usage: quillot-export diff ROM MODIFIED BASE"},
        {{"diff", originalPath, originalPath, folder.File("d"), "--scale", "2"}, "--scale cannot be used with diff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome run = RunCli(c.args);
        EXPECT_EQ(run.status, cli::kDiffTrouble);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The help documents the statuses.
    EXPECT_NE(std::string(cli::UsageText()).find("diff, like diff(1): 0 nothing differs, 1 some room, text or name\ndiffers, 2 trouble"),
              std::string::npos);
}

}  // namespace
}  // namespace quillot

// The exporter's room states: the states listing against the builder's
// description, and --state on a room picture changing exactly the metatiles
// the state changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <fstream>

#include "tests/cartbuilder/StatesOracle.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using test::RunCli;

// Compares what the states and map commands say about room states with answers worked out from the
// cartridge description. The fixture builds the cartridge from that description and writes it to a
// file; the listing test assembles the complete expected output as one string, and the picture
// tests run map twice and compare the two decoded PNGs. The last test needs no cartridge, as it
// checks how wrong options are refused.
std::string Hex2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// The colour of a pixel, through the palette where the picture has one.
uint32_t Colour(const test::PngContents& png, int x, int y) {
    // The number of bytes a pixel is worked out from the sizes: 1 in a palette picture, 3 in true
    // colour. A 160 x 128 picture with 61,440 bytes gives 61440 / 20480 = 3. The picture must not
    // be empty, or this divides by zero.
    const size_t bytes = png.pixels.size() / (size_t{png.width} * png.height);
    const size_t at = (static_cast<size_t>(y) * png.width + static_cast<size_t>(x)) * bytes;
    // In a palette picture the pixel is an entry number, and its colour starts at three times that
    // number. Both kinds end in the same packed value, so a palette picture can be compared with a
    // true-colour one.
    const uint8_t* p = bytes == 1 ? png.palette.data() + 3 * size_t{png.pixels[at]} : png.pixels.data() + at;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
}

// The description and the file must stay in step, because expected results come from desc while
// the commands read rom. A test that changes the description has to write the file again, as the
// variant test does.
class StatesExport : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        desc = test::StatesDescription(GetParam());
        rom = folder.File("states.gbc");
        const Bytes image = test::BuildTwoAreaCartridge(desc);
        std::ofstream(rom, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                   static_cast<std::streamsize>(image.size()));
    }
    test::TempFolder folder;
    cart::CartridgeDescription desc;
    std::string rom;
};

TEST_P(StatesExport, ListingHasEveryChangeTheDescriptionMakes) {
    // The output is compared as a whole, so the pieces must be added in the order the command
    // prints them: groups, rooms, and for each room its changes, the story line, its variants,
    // then its places.
    std::string expected;
    for (int group = 0; group < 8; ++group)
        for (int room = 0; room < 256; ++room) {
            const std::string name = std::to_string(group) + ":" + Hex2(room);
            const cart::ExpectedRoomState changed = cart::ExpectRoomInState(desc, group, room, 0, RoomState::Changed);
            const std::vector<VariantKind> kinds = cart::ExpectVariantKinds(desc, group, room);
            RoomVariantPicks linked;
            // Picks option 1 of the linked variant for whichever room is asked about, which gives
            // the states of a linked game.
            linked.PickForAll(VariantKind::Linked, 1);
            const bool hasLinked = std::count(kinds.begin(), kinds.end(), VariantKind::Linked) > 0;
            // The order of these three entries is the order of the lines within a room.
            for (const auto& [key, state, picks] :
                 {std::tuple<std::string, RoomState, RoomVariantPicks>{"first-seen", RoomState::FirstSeen, {}},
                  {"first-seen-linked", RoomState::FirstSeen, linked},
                  {"changed", RoomState::Changed, {}}}) {
                // Without a linked variant the room has no separate linked lines, so expecting
                // them would repeat the first-seen changes.
                if (key == "first-seen-linked" && !hasLinked) continue;
                const cart::ExpectedRoomState got = cart::ExpectRoomInState(desc, group, room, 0, state, picks);
                for (const cart::ExpectedChange& c : got.changes)
                    expected += name + " " + key + " YX " + Hex2(c.yx) + ": " + Hex2(c.before) + " -> " +
                                Hex2(c.after) + " (" + c.condition + ")\n";
            }
            // Such a change has no cell to print, so the room gets one line without a position.
            if (changed.byCode) expected += name + " changes by story (code)\n";
            for (const VariantKind kind : kinds) {
                std::string options;
                for (const std::string& o : VariantOptions(kind)) options += (options.empty() ? "" : ", ") + o;
                expected += name + " variant " + VariantKindKey(kind) + ": " + options + "\n";
            }
            for (const RoomState state : {RoomState::FirstSeen, RoomState::Changed}) {
                const VariantPlace p = cart::ExpectVariantPlace(desc, group, room, 0, state);
                // The decoded state is the baseline: a place line is expected only where the area,
                // the season or the layout room differs from it.
                const VariantPlace own = cart::ExpectVariantPlace(desc, group, room, 0, RoomState::Decoded);
                if (p.area != own.area || p.season != own.season || p.layoutRoom != own.layoutRoom)
                    expected += name + " " + RoomStateKey(state) + " area " + Hex2(p.area) + " season " +
                                std::to_string(p.season) + " layout of room " + Hex2(p.layoutRoom) + "\n";
            }
        }
    const test::CliOutcome run = RunCli({"states", rom});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // Guards against a listing and an expectation that agree because both lack the interesting
    // cases. The linked condition is asked of Ages alone.
    EXPECT_NE(run.out.find("chest opened"), std::string::npos);
    if (GetParam() == Ages) {
        EXPECT_NE(run.out.find("(in a linked game)"), std::string::npos);
    }
}

TEST_P(StatesExport, StateChangesOnlyTheChangedMetatiles) {
    // Room 2 of group 0: grid position (2, 0) of the first overworld plane.
    const cart::ExpectedRoomState decoded = cart::ExpectRoomState(desc, 0, 2, 0, RoomState::Decoded);
    for (const RoomState state : {RoomState::FirstSeen, RoomState::Changed}) {
        SCOPED_TRACE(RoomStateKey(state));
        const cart::ExpectedRoomState want = cart::ExpectRoomState(desc, 0, 2, 0, state);
        const std::string plain = folder.File("plain.png"), stated = folder.File("stated.png");
        // The picture drawn without --state serves as the baseline and is taken to show the
        // decoded cells.
        ASSERT_EQ(RunCli({"map", rom, "0", "2", "0", plain}).status, 0);
        const test::CliOutcome run = RunCli({"map", "--state", RoomStateKey(state), rom, "0", "2", "0", stated});
        ASSERT_EQ(run.status, 0) << run.err;
        test::PngContents a, b;
        std::string error;
        ASSERT_TRUE(test::ReadPng(plain, a, error)) << error;
        ASSERT_TRUE(test::ReadPng(stated, b, error)) << error;
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        int differing = 0;
        // The room is 10 x 8 metatiles of 16 x 16 pixels, and cells are numbered row by row: pixel
        // (35, 20) lies in column 2, row 1, which is cell 12.
        for (int cy = 0; cy < 8; ++cy)
            for (int cx = 0; cx < 10; ++cx) {
                const size_t cell = static_cast<size_t>(cy * 10 + cx);
                bool same = true;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        same = same && Colour(a, cx * 16 + x, cy * 16 + y) == Colour(b, cx * 16 + x, cy * 16 + y);
                // Checked in one direction only, since two different metatiles may look alike. The
                // test after the loops then asks that at least one cell looks different exactly
                // when the description changes some cell.
                if (decoded.cells[cell] == want.cells[cell]) {
                    EXPECT_TRUE(same) << cx << "," << cy;
                }
                differing += !same;
            }
        // Seasons has nothing to change in a room first seen.
        EXPECT_EQ(differing > 0, decoded.cells != want.cells);
    }
}

// --variant picks an option for every room that has the kind: the room
// picture is the one the model draws with that pick.
TEST_P(StatesExport, VariantOptionDrawsThePickedOption) {
    const bool ages = GetParam() == Ages;
    // Replaces the fixture's description, so the file written in SetUp no longer fits and is
    // overwritten below before any command runs.
    desc = test::VariantsDescription(GetParam());
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    std::ofstream(rom, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Ages: the companion's region (0,16), Dimitri's area; Seasons: the ruined
    // keep (0,5B) with Dimitri's record.
    const int room = ages ? 0x16 : 0x5B;
    const std::string pick = "companion=1";
    // The low four bits of the room number are its column and the high four its row: 0x16 becomes
    // x 6, y 1, and 0x5B becomes x 11, y 5.
    const std::string x = std::to_string(room & 15), y = std::to_string(room >> 4);
    const std::string plain = folder.File("plain.png"), picked = folder.File("picked.png");
    // Both pictures use the changed state, so the pick is the one thing that can make them differ.
    ASSERT_EQ(RunCli({"map", "--state", "changed", rom, "0", x, y, plain}).status, 0);
    const test::CliOutcome run = RunCli({"map", "--state", "changed", "--variant", pick, rom, "0", x, y, picked});
    ASSERT_EQ(run.status, 0) << run.err;
    test::PngContents a, b;
    std::string error;
    ASSERT_TRUE(test::ReadPng(plain, a, error)) << error;
    ASSERT_TRUE(test::ReadPng(picked, b, error)) << error;
    EXPECT_NE(a.pixels, b.pixels);

    const test::CliOutcome listing = RunCli({"states", "--json", rom});
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_NE(listing.out.find("\"kind\": \"companion\""), std::string::npos);
    EXPECT_NE(listing.out.find(ages ? "\"kind\": \"maku\"" : "\"kind\": \"lava\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothGames, StatesExport, ::testing::Values(Ages, Seasons));

TEST(StatesOption, BadValuesAndCommandsThatDoNotTakeIt) {
    // The file names are placeholders, as the error wanted is about the option and not the file.
    // The cases cover a value given as the next argument, after an equals sign, or left out at the
    // end; in --variant=water=3 the first equals sign ends the option's name and the rest is its
    // value.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"map", "--state", "opened", "x.gbc", "0", "0", "0", "o.png"},
         "--state takes decoded, first-seen or changed, not 'opened'"},
        {{"map", "x.gbc", "0", "0", "0", "o.png", "--state"}, "--state needs decoded, first-seen or changed"},
        {{"info", "--state=changed", "x.gbc"}, "--state cannot be used with info"},
        {{"map", "--state", "changed", "--variant", "season=1", "x.gbc", "0", "0", "0", "o.png"},
         "--variant takes KIND=N with KIND one of linked, swap, companion"},
        {{"map", "--state", "changed", "--variant=water=3", "x.gbc", "0", "0", "0", "o.png"},
         "--variant water takes a number from 0 to 2, not 'water=3'"},
        {{"map", "--state", "changed", "--variant", "keep", "x.gbc", "0", "0", "0", "o.png"},
         "--variant keep takes a number from 0 to 1"},
        {{"map", "x.gbc", "0", "0", "0", "o.png", "--variant"}, "--variant needs KIND=N"},
        {{"map", "--variant", "lava=1", "x.gbc", "0", "0", "0", "o.png"},
         "--variant needs --state first-seen or changed"},
        {{"info", "--variant", "lava=1", "x.gbc"}, "--variant cannot be used with info"},
    };
    for (const auto& c : cases) {
        const test::CliOutcome run = RunCli(c.args);
        EXPECT_EQ(run.status, 2);
        // Searches for the message as a part of the error output, so text around it, or a longer
        // list of kinds after "companion", does not break the test.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace quillot

// Room contents written by the cartridge builder read back through the
// model exactly as the description says, in both games, room by room.

#include <gtest/gtest.h>

#include "model/RoomContents.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/ContentsOracle.h"
#include "tests/support/ContentsLines.h"
#include "tests/support/ContentsSample.h"

namespace quillot::test {
namespace {

using Lines = std::vector<std::string>;

// Builds a sample cartridge for each game and compares chests, warps and objects of each room with
// the oracle's expectation, both turned into text lines. The model and the oracle work apart: one
// reads the built bytes, the other the description they were built from. A second test pins the
// oracle's own output to literal lines without building a cartridge, and a third spoils
// descriptions to check that the builder refuses them. Changing the sample therefore usually means
// changing the literal lines too.
class RoomContentsBuild : public ::testing::TestWithParam<GameId> {};

TEST_P(RoomContentsBuild, EveryRoomReadsAsDescribed) {
    const cart::CartridgeDescription desc = SampleContentsCartridge(GetParam());
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    // Refers into desc, which must stay alive and unchanged while the rooms are compared.
    const cart::ContentsDesc& c = *desc.contents;
    int rooms = 0;
    for (int g = 0; g < 8; ++g)
        for (int r = 0; r < 256; ++r) {
            const RoomContents read = ReadRoomContents(game, g, r);
            const Lines chests = cart::ExpectedChests(GetParam(), c, g, r);
            const Lines warps = cart::ExpectedWarps(GetParam(), c, g, r);
            const Lines objects = cart::ExpectedObjects(GetParam(), c, g, r);
            // Comparing lines makes a failure show the differing entries. The room after it is
            // printed in decimal, so 0x68 appears as 104.
            EXPECT_EQ(ChestLines(read.chests), chests) << g << ":" << r;
            EXPECT_EQ(WarpLines(read.warps), warps) << g << ":" << r;
            EXPECT_EQ(ObjectLines(read.objects), objects) << g << ":" << r;
            if (!read.Empty()) ++rooms;
        }
    // The full read must return just the rooms that are not empty, so its size has to equal the
    // count made one by one.
    EXPECT_EQ(static_cast<int>(ReadAllRoomContents(game).size()), rooms);
    EXPECT_GE(rooms, 30);  // the sample fills rooms of every group
}

// The cases the sample was made for, spelled out so that a change to the
// oracle cannot hide them.
TEST_P(RoomContentsBuild, SampleReachesEveryCase) {
    const GameId id = GetParam();
    const cart::ContentsDesc c = SampleContents(id);
    const bool ages = id == Ages;
    EXPECT_EQ(cart::ExpectedChests(id, c, 0, 0x51),
              (Lines{"chest yx=49 28:04 used rupees=15", "chest yx=14 30:00 unused none"}));
    EXPECT_EQ(cart::ExpectedChests(id, c, 0, 0x12), Lines{"chest yx=44 06:00 used added=12"});  // run-on
    EXPECT_EQ(cart::ExpectedChests(id, c, 3, 0x20), Lines{"chest yx=57 40:00 used unknown"});  // shared, null
    EXPECT_EQ(cart::ExpectedChests(id, c, 1, 0x11), Lines{"chest yx=33 2D:00 used random-ring"});
    // The order of the lines matters: entries marked run-on come after the room's own, and the
    // default comes last.
    EXPECT_EQ(cart::ExpectedWarps(id, c, 0, 0x68),
              (Lines{"position room=68 yx=25 -> 2:5E F2 p0 t1", "position room=68 yx=27 -> 2:5E F6 p0 t1",
                     "position room=68 yx=26 -> 4:24 FF p0 t1 run-on", "position room=68 yx=61 -> 5:ED 91 p0 t1 default run-on"}));
    EXPECT_EQ(cart::ExpectedWarps(id, c, 1, 0x30), Lines{"position room=30 yx=44 -> 1:53 63 p0 t1"});
    EXPECT_EQ(cart::ExpectedWarps(id, c, 1, 0x40), Lines{"screen room=40 -> 6:01 11 p0 t0 default"});
    // The via mark records the pointer opcode through which an entry was reached; room 72 below
    // shows 3,3 for one reached through two.
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x5A),
              (Lines{"interaction op=2 1F:04 y=48 x=48 mask=04", "random op=6 18:00 flags=00 count=3 mask=00 via=3",
                     "random op=6 0B:01 flags=00 count=2 mask=00 via=3"}));
    // An error takes its place as the last line, after the entries read before it.
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x71), (Lines{"interaction op=1 10:00", "error"}));
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x72),
              (Lines{"interaction op=2 10:00 y=48 x=48", "interaction op=2 10:00 y=48 x=48 via=3,3", "error"}));
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x73), (Lines{"interaction op=1 20:00", "interaction op=2 21:00 y=18 x=18"}));
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x75), Lines{"part op=8 30:00 yx=33"});
    // Both groups must give the same objects for room 13, whatever those are.
    EXPECT_EQ(cart::ExpectedObjects(id, c, 6, 0x13), cart::ExpectedObjects(id, c, 1, 0x13));
    // The same room ends differently in the two games, so the expectation depends on the game.
    EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x76).back(), ages ? "interaction op=1 12:00" : "error");
    if (ages) {
        EXPECT_EQ(cart::ExpectedObjects(id, c, 0, 0x70).front(), "drop op=A 59:00 yx=95 flags=01");
    }
}

TEST(RoomContentsBuildErrors, BadDescriptionsAreRefused) {
    struct Case {
        const char* error;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*spoil)(cart::ContentsDesc&);
    };
    const Case cases[] = {
        {"a chest's YX is never 0xFF", [](cart::ContentsDesc& c) { c.chestLists[0].chests[0].yx = 0xFF; }},
        {"only Ages ends warp lists with 0xFF", [](cart::ContentsDesc& c) { c.mainLists[0].end = cart::WarpEnd::NoDefault; }},
        {"a main warp list needs an ending", [](cart::ContentsDesc& c) { c.mainLists[0].end = cart::WarpEnd::None; }},
        {"object entries of opcode F1", [](cart::ContentsDesc& c) { c.objectStreams[3].ops[0].entries[0][0] = 0xF5; }},
        {"object opcode F6 takes 3 header bytes", [](cart::ContentsDesc& c) { c.objectStreams[3].ops[3].header.pop_back(); }},
        {"an object pointer names a missing stream", [](cart::ContentsDesc& c) { c.objectStreams[1].ops[1].target = 99; }},
    };
    for (const Case& k : cases) {
        // Made anew for each case so that one spoiled field does not leak into the next. Seasons
        // is needed for the 0xFF ending, which is refused only outside Ages.
        cart::CartridgeDescription desc = SampleContentsCartridge(Seasons);
        k.spoil(*desc.contents);
        const cart::BuildResult built = cart::BuildCartridge(desc);
        // Only the start of the message is compared, so the builder may add details after it. A
        // build that succeeds with an empty error fails here as well.
        EXPECT_EQ(built.error.substr(0, std::string(k.error).size()), k.error);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, RoomContentsBuild, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot::test

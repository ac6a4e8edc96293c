// Room states against the builder's description: every room of the groups
// the description fills, in every state, for both games; then the season a
// Seasons overworld room is first seen in.

#include <gtest/gtest.h>

#include "model/RoomStates.h"
#include "tests/cartbuilder/StatesOracle.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using namespace cart;
using test::StatesDescription;

// Builds a cartridge image from a description, lets GameData read it back, and checks that
// ApplyRoomState turns each stored layout into the one the oracle derives from the same
// description. The game is attached before any lookup, and a layout is loaded before a copy of it
// goes to ApplyRoomState, which edits that copy in place and returns the list of changes made. The
// parameterised tests run once for each game; the season test builds a Seasons cartridge of its
// own.
class RoomStates : public ::testing::TestWithParam<GameId> {};

TEST_P(RoomStates, EveryRoomInEveryStateAsDescribed) {
    const CartridgeDescription desc = StatesDescription(GetParam());
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    for (const int group : {0, 2, 4, 5, 6, 7})
        for (int room = 0; room < 64; ++room)
            for (const RoomState state : kRoomStates) {
                SCOPED_TRACE(testing::Message() << "room " << group << ":" << room << " " << RoomStateKey(state));
                // RoomArea takes the room before the group, while ApplyRoomState takes the group
                // first; both are plain ints, so a swap would still compile. Just the low seven
                // bits are used as the area.
                const int area = game.RoomArea(room, group) & 0x7F;
                game.LoadRoomLayout(room, game.AreaLayoutGroup(area, 0));
                IndexedImage layout = game.RoomLayout();
                const RoomStateChanges got = ApplyRoomState(game, group, room, area, 0, state, layout);
                const ExpectedRoomState want = ExpectRoomState(desc, group, room, 0, state);
                // Has to stop the test: want.cells is stored row by row and indexed with
                // want.width, so with another width the loop would compare the wrong cells or run
                // off the end.
                ASSERT_EQ(layout.Width(), want.width);
                for (int y = 0; y < layout.Height(); ++y)
                    for (int x = 0; x < layout.Width(); ++x)
                        ASSERT_EQ(layout.At(x, y), want.cells[static_cast<size_t>(y * want.width + x)])
                            << "at " << x << "," << y;
                ASSERT_EQ(got.changes.size(), want.changes.size());
                for (size_t i = 0; i < got.changes.size(); ++i) {
                    EXPECT_EQ(got.changes[i].yx, want.changes[i].yx) << i;
                    EXPECT_EQ(got.changes[i].before, want.changes[i].before) << i;
                    EXPECT_EQ(got.changes[i].after, want.changes[i].after) << i;
                    EXPECT_EQ(got.changes[i].condition, want.changes[i].condition) << i;
                }
                EXPECT_EQ(got.byCode, want.byCode);
            }
}

// The description's changes as a player would name them, so that the oracle
// itself is held to the tables' meaning.
TEST_P(RoomStates, ChangesOfOneRoomInTheGamesOrder) {
    const bool ages = GetParam() == Ages;
    const CartridgeDescription desc = StatesDescription(GetParam());
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    const int area = game.RoomArea(2, 0) & 0x7F;
    game.LoadRoomLayout(2, game.AreaLayoutGroup(area, 0));
    const IndexedImage decoded = game.RoomLayout();

    IndexedImage firstSeen = decoded;
    const RoomStateChanges first = ApplyRoomState(game, 0, 2, area, 0, RoomState::FirstSeen, firstSeen);
    if (ages) {
        ASSERT_EQ(first.changes.size(), 1u);
        // yx holds the row in the high four bits and the column in the low four, so 0x23 is the
        // cell At(3, 2) checked below.
        EXPECT_EQ(first.changes[0].yx, 0x23);
        EXPECT_EQ(first.changes[0].condition, "in an unlinked game");
        EXPECT_EQ(firstSeen.At(3, 2), 0xA2);
    } else {
        EXPECT_TRUE(first.changes.empty());  // every flag clear, and F0 is a plain mask
    }
    EXPECT_TRUE(first.byCode);

    // Starts again from the stored layout, so that the first-seen changes above do not carry over
    // into this state.
    IndexedImage changed = decoded;
    const RoomStateChanges after = ApplyRoomState(game, 0, 2, area, 0, RoomState::Changed, changed);
    // Fatal, because changes[0] and back() below need a list that is not empty.
    ASSERT_GE(after.changes.size(), 5u);
    if (ages) {
        EXPECT_EQ(after.changes[0].condition, "pollution fixed");
        EXPECT_EQ(after.changes[0].after, 0xFC);
    }
    EXPECT_EQ(changed.At(1, 1), 0xA4);  // the later record at the same place wins
    EXPECT_EQ(changed.At(5, 4), 0xF0);  // the room's first chest opened
    EXPECT_EQ(changed.At(6, 4), decoded.At(6, 4));
    // Opening the chest comes last in the list, after the room's other changes.
    EXPECT_EQ(after.changes.back().condition, "chest opened");

    IndexedImage unchanged = decoded;
    EXPECT_TRUE(ApplyRoomState(game, 0, 2, area, 0, RoomState::Decoded, unchanged).changes.empty());
    EXPECT_EQ(unchanged.At(1, 1), decoded.At(1, 1));
}

INSTANTIATE_TEST_SUITE_P(BothGames, RoomStates, ::testing::Values(Ages, Seasons));

TEST(RoomStateKeys, KeysAndTextsRoundTrip) {
    for (const RoomState s : kRoomStates) EXPECT_EQ(RoomStateFromKey(RoomStateKey(s)), s);
    EXPECT_EQ(RoomStateFromKey("opened"), std::nullopt);
    EXPECT_STREQ(RoomStateText(RoomState::FirstSeen), "as first seen");
    EXPECT_STREQ(RoomStateText(RoomState::Changed), "after the room's changes");
}

TEST(FirstSeenSeason, RoomPacksAndTheirDefaults) {
    CartridgeDescription desc = test::TwoAreaDescription(Seasons);
    StatesDesc s;
    s.roomPacks.assign(256, 0x00);
    s.roomPacks[0x10] = 3;
    s.roomPacks[0x11] = 4;
    s.roomPacks[0x12] = 0xF0;
    s.roomPacks[0x13] = 0xFF;
    // Packs 3 and 4 take their seasons from this table. It holds only 2s and 3s, so the 1 expected
    // for packs F0 and FF and the 0 expected for pack 00 cannot come from it.
    s.defaultSeasons = {2, 3, 3, 2, 3};
    desc.states = s;
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    const struct {
        int room, season;
    } cases[] = {{0x10, 2}, {0x11, 3}, {0x12, 1}, {0x13, 1}, {0x00, 0}, {0xFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(FirstSeenSeason(game, c.room), c.season) << c.room;

    // The plane after the group planes draws each room in its own season.
    const int plane = game.PlaneCount() - 1;
    ASSERT_TRUE(game.PlaneIsFirstSeen(plane));
    // Positions on a plane are column, then row: (0, 1) is room 0x10, (3, 1) is room 0x13 and, in
    // ResolveRoom below, (1, 1) is room 0x11.
    EXPECT_EQ(game.RoomSeason(plane, 0, 1), 2);
    EXPECT_EQ(game.RoomSeason(plane, 3, 1), 1);
    EXPECT_EQ(game.RoomSeason(plane, 0, 1, 3), 3);  // an override wins
    EXPECT_EQ(game.RoomSeason(1, 0, 1), 1);          // the season planes keep theirs
    EXPECT_EQ(game.ResolveRoom({plane, 1, 1}).season, 3);
}

}  // namespace
}  // namespace quillot

// Room variants against the builder's description: every room of the groups
// the description fills, in both states that take variants, with each
// option of each kind the room has picked in turn, through the whole-group
// planes; then what the options mean, room by room.

#include <gtest/gtest.h>

#include "model/RoomStates.h"
#include "model/RoomVariantTables.h"
#include "tests/cartbuilder/StatesOracle.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using namespace cart;
using test::VariantsDescription;

// Checks which variants a room offers and what each option does to its area, season, layout and
// tile changes. SetUp builds a cartridge from the variants description and attaches it; ExpectRoom
// then resolves a room, selects its layout and compares both steps with the oracle, which works
// from the same description. The two meaning tests do without the fixture and call
// ApplyRoomVariants and RoomStateOf directly, with the expected numbers written out.
class RoomVariantsTest : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        desc = VariantsDescription(GetParam());
        image = test::BuildTwoAreaCartridge(desc);
        game.Attach(image);
    }
    // The room through its group's plane, as every picture draws it.
    void ExpectRoom(int group, int room, RoomState state, const RoomVariantPicks& picks) {
        // State and picks stay set in the game between calls, so both are set each time, before
        // ResolveRoom and SelectRoomLayout, whose results depend on them.
        game.SetRoomState(state);
        game.SetRoomVariants(picks);
        // The whole-group planes come after the map planes, in group order, and are 16 rooms wide:
        // room 0x16 is column 6, row 1.
        const int plane = game.Tables().mapPlaneCount + group;
        const RoomSelection at{plane, room & 15, room >> 4};
        const ResolvedRoom place = game.ResolveRoom(at);
        const VariantPlace want = ExpectVariantPlace(desc, group, room, 0, state, picks);
        // A failed ASSERT returns from this helper alone; the calling loop goes on to the next
        // room or option, so one run can report many failures.
        ASSERT_EQ(place.area, want.area);
        ASSERT_EQ(place.season, want.season);
        ASSERT_EQ(place.layoutRoom, want.layoutRoom);
        // A room without a layout has its area, season and layout room compared, but no cells or
        // changes.
        if (!place.hasLayout) return;
        game.SelectRoomLayout(at);
        const ExpectedRoomState cells = ExpectRoomInState(desc, group, room, 0, state, picks);
        // SelectRoomLayout has already applied the state's changes, so these are the finished
        // cells; RoomChanges below lists what was done to them.
        const IndexedImage& layout = game.RoomLayout();
        ASSERT_EQ(layout.Width(), cells.width);
        for (int y = 0; y < layout.Height(); ++y)
            for (int x = 0; x < layout.Width(); ++x)
                ASSERT_EQ(layout.At(x, y), cells.cells[static_cast<size_t>(y * cells.width + x)]) << x << "," << y;
        const RoomStateChanges& got = game.RoomChanges();
        ASSERT_EQ(got.changes.size(), cells.changes.size());
        for (size_t i = 0; i < got.changes.size(); ++i) {
            EXPECT_EQ(got.changes[i].yx, cells.changes[i].yx) << i;
            EXPECT_EQ(got.changes[i].after, cells.changes[i].after) << i;
            EXPECT_EQ(got.changes[i].condition, cells.changes[i].condition) << i;
        }
    }

    CartridgeDescription desc;
    Bytes image;
    GameData game;
};

TEST_P(RoomVariantsTest, EveryRoomWithEveryOptionAsDescribed) {
    // Counts the offers so that the test cannot pass on a description that gives rooms nothing to
    // pick, which would leave the loops over kinds empty.
    int offered = 0;
    for (const int group : {0, 1, 4, 5})
        for (int room = 0; room < 256; ++room) {
            const std::vector<RoomVariantOffer> offers = RoomVariants(game, group, room);
            std::vector<VariantKind> kinds;
            for (const RoomVariantOffer& o : offers) kinds.push_back(o.kind);
            // The vectors are compared element by element, so the order of the offers counts as
            // well as their kinds.
            ASSERT_EQ(kinds, ExpectVariantKinds(desc, group, room)) << group << ":" << room;
            offered += static_cast<int>(offers.size());
            for (const RoomState state : {RoomState::FirstSeen, RoomState::Changed}) {
                SCOPED_TRACE(testing::Message() << "room " << group << ":" << room << " " << RoomStateKey(state));
                // Without picks, each kind takes the state's default option.
                ExpectRoom(group, room, state, {});
                for (const VariantKind kind : kinds)
                    for (int option = 0; option < static_cast<int>(VariantOptions(kind).size()); ++option) {
                        SCOPED_TRACE(testing::Message() << VariantKindKey(kind) << "=" << option);
                        // Fresh picks for each option, so that one kind is set and the others keep
                        // their defaults.
                        RoomVariantPicks picks;
                        picks.PickFor(group, room, kind, option);
                        ExpectRoom(group, room, state, picks);
                    }
            }
        }
    EXPECT_GE(offered, GetParam() == Ages ? 8 : 10);
}

// Decoded rooms take no variant, whatever is picked.
TEST_P(RoomVariantsTest, DecodedRoomsStayAsStored) {
    RoomVariantPicks picks;
    // Option 1 exists for each kind, as KeysRoundTrip checks, so these are real picks and not
    // numbers that fall back to the default.
    for (int k = 0; k < kVariantKindCount; ++k) picks.PickForAll(static_cast<VariantKind>(k), 1);
    for (const int group : {0, 4})
        for (int room = 0; room < 256; room += 5) ExpectRoom(group, room, RoomState::Decoded, picks);
}

TEST_P(RoomVariantsTest, PicksForOneRoomWinOverPicksForAll) {
    RoomVariantPicks picks;
    picks.PickForAll(VariantKind::Companion, 2);
    picks.PickFor(0, 0x16, VariantKind::Companion, 1);
    EXPECT_EQ(picks.OptionFor(0, 0x16, VariantKind::Companion, RoomState::Changed), 1);
    EXPECT_EQ(picks.OptionFor(0, 0x31, VariantKind::Companion, RoomState::Changed), 2);
    EXPECT_EQ(picks.OptionFor(0, 0x31, VariantKind::Keep, RoomState::Changed), 1);  // the state's default
    EXPECT_EQ(picks.OptionFor(0, 0x31, VariantKind::Keep, RoomState::FirstSeen), 0);
    picks.PickForAll(VariantKind::Linked, 7);  // past the options: the default
    EXPECT_EQ(picks.OptionFor(0, 2, VariantKind::Linked, RoomState::FirstSeen), 0);
}

// What each option does, in the contract's terms, so that the oracle itself
// is held to the tables' meaning.
TEST(RoomVariantMeaning, AgesRooms) {
    const CartridgeDescription desc = VariantsDescription(Ages);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    const struct {
        int group, room;
        RoomState state;
        VariantKind kind;
        int option;  // -1: the state's default
        int area, layoutRoom;
    } cases[] = {
        {0, 0x12, RoomState::FirstSeen, VariantKind::LayoutSwap, -1, game.RoomArea(0x12, 0) & 0x7F, 0x12},
        {0, 0x12, RoomState::Changed, VariantKind::LayoutSwap, -1, 5, 0x12},  // group 2's area
        {0, 0x16, RoomState::Changed, VariantKind::Companion, 2, 9, 0x16},    // Moosh: area + 2
        {0, 0x38, RoomState::FirstSeen, VariantKind::MakuTree, -1, 13, 0x38},
        {0, 0x38, RoomState::Changed, VariantKind::MakuTree, -1, 15, 0x38},   // saved: area + 2
        {4, 0x20, RoomState::Changed, VariantKind::WaterLevel, 1, 12, 0x20},  // floor 0 under water
        {4, 0x50, RoomState::Changed, VariantKind::WaterLevel, 1, 11, 0x50},  // floor 1 stays dry
        {4, 0x50, RoomState::Changed, VariantKind::WaterLevel, 2, 12, 0x50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << ":" << c.room << " " << VariantKindKey(c.kind));
        RoomVariantPicks picks;
        // Option -1 leaves the picks empty, so the state alone chooses: room 0x38 gives area 13 as
        // first seen and 15 after its changes.
        if (c.option >= 0) picks.PickFor(c.group, c.room, c.kind, c.option);
        const VariantPlace place = ApplyRoomVariants(game, c.group, c.room, game.RoomArea(c.room, c.group) & 0x7F, 0,
                                                     c.state, picks);
        EXPECT_EQ(place.area, c.area);
        EXPECT_EQ(place.layoutRoom, c.layoutRoom);
    }
    // (0,13)'s group 2 room is underwater: no swap.
    EXPECT_TRUE(RoomVariants(game, 0, 0x13).empty());

    // Floor 1 above water level 1 has its holes filled; level 0 fills floor 0's.
    RoomVariantPicks level1;
    level1.PickForAll(VariantKind::WaterLevel, 1);
    const int area = game.RoomArea(0x50, 4) & 0x7F;
    const RoomStateChanges filled = RoomStateOf(game, 4, 0x50, area, 0, RoomState::FirstSeen, level1);
    // Stops before changes[3] is read from a shorter list. The condition text names the level
    // picked, here 1.
    ASSERT_EQ(filled.changes.size(), 4u);
    EXPECT_EQ(filled.changes[0].after, 0xFA);
    EXPECT_EQ(filled.changes[3].after, 0xFC);
    EXPECT_EQ(filled.changes[0].condition, "water level 1");
    // With no pick the first-seen default leaves this room alone, so the four changes above come
    // from the picked level.
    EXPECT_TRUE(RoomStateOf(game, 4, 0x50, area, 0, RoomState::FirstSeen, {}).changes.empty());

    // A linked game applies F1 records instead of F0 ones.
    RoomVariantPicks linked;
    linked.PickForAll(VariantKind::Linked, 1);
    const RoomStateChanges link = RoomStateOf(game, 0, 2, game.RoomArea(2, 0) & 0x7F, 0, RoomState::FirstSeen, linked);
    // Exactly one change: the record for an unlinked game must be left out, not merely joined by
    // the linked one.
    ASSERT_EQ(link.changes.size(), 1u);
    EXPECT_EQ(link.changes[0].yx, 0x24);
    EXPECT_EQ(link.changes[0].condition, "in a linked game");

    // Toggle blocks: state 0 as first seen, switched after the room's changes.
    const int dungeonArea = game.RoomArea(5, 4) & 0x7F;
    for (const auto& [state, from, to, words] :
         {std::tuple<RoomState, int, int, const char*>{RoomState::FirstSeen, 0x28, 0x0E, "toggle blocks not switched"},
          {RoomState::Changed, 0x29, 0x0F, "toggle blocks switched"}}) {
        const RoomStateChanges toggled = RoomStateOf(game, 4, 5, dungeonArea, 0, state, {});
        bool found = false;
        // Searches the whole list, as the room may have other changes and nothing here fixes where
        // the toggle blocks come among them.
        for (const TileChange& c : toggled.changes)
            found = found || (c.before == from && c.after == to && c.condition == words);
        EXPECT_TRUE(found) << words;
    }
}

TEST(RoomVariantMeaning, SeasonsRooms) {
    const CartridgeDescription desc = VariantsDescription(Seasons);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    // Lava areas follow the season: room 0x27 in season 3 expects lava + 3. The layout room moves
    // too, 0x27 + 0xC6 = 0xED and 0x14 + 0xBC = 0xD0, both still within a byte.
    const int lava = AreaIndexOf(kLavaAreaRecords), keep = AreaIndexOf(kRuinedKeepAreaRecords);
    const struct {
        int room, season;
        RoomState state;
        VariantKind kind;
        int option;
        // These are the expected results, while season above is the one passed in. They differ for
        // room 0x31, where companion option 1 turns season 0 into 2.
        int area, season_, layoutRoom;
    } cases[] = {
        {0x14, 0, RoomState::FirstSeen, VariantKind::Lava, -1, game.RoomArea(0x14, 0) & 0x7F, 0, 0x14},
        {0x14, 0, RoomState::Changed, VariantKind::Lava, -1, lava, 0, 0x14 + 0xBC},
        {0x27, 3, RoomState::Changed, VariantKind::Lava, -1, lava + 3, 3, 0x27 + 0xC6},
        {0x5B, 0, RoomState::Changed, VariantKind::Keep, -1, keep + 1, 0, 0x5B},      // Ricky's record
        {0x7B, 0, RoomState::Changed, VariantKind::Companion, 2, keep + 3, 0, 0x7B},  // Moosh's
        {0x31, 0, RoomState::FirstSeen, VariantKind::Companion, 1, game.RoomArea(0x31, 0) & 0x7F, 2, 0x31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "0:" << c.room << " " << VariantKindKey(c.kind));
        RoomVariantPicks picks;
        if (c.option >= 0) picks.PickForAll(c.kind, c.option);
        const VariantPlace place = ApplyRoomVariants(game, 0, c.room, game.RoomArea(c.room, 0) & 0x7F, c.season,
                                                     c.state, picks);
        EXPECT_EQ(place.area, c.area);
        EXPECT_EQ(place.season, c.season_);
        EXPECT_EQ(place.layoutRoom, c.layoutRoom & 0xFF);
    }
    EXPECT_TRUE(RoomVariants(game, 0, 0x18).empty());  // past Temple Remains' columns
}

TEST(RoomVariantKeys, KeysRoundTrip) {
    // Needs the kinds to be numbered from 0 without gaps, as the cast goes through each number
    // below kVariantKindCount.
    for (int k = 0; k < kVariantKindCount; ++k) {
        const auto kind = static_cast<VariantKind>(k);
        EXPECT_EQ(VariantKindFromKey(VariantKindKey(kind)), kind);
        EXPECT_GE(VariantOptions(kind).size(), 2u);
    }
    EXPECT_EQ(VariantKindFromKey("season"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothGames, RoomVariantsTest, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot

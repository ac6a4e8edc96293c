// The place under the mouse in words: the room's name, the sign at the
// metatile, and the order the status bar puts them in, for both games.

#include <gtest/gtest.h>

#include "document/PlaceHover.h"
#include "tests/support/NamedCartridge.h"

namespace quillot {
namespace {

using test::NamedPlaces;

// Runs each test once per game against a cartridge built with known places. The expected words
// come from the same game parameter as the cartridge, so the two must stay in step.
class PlaceHover : public testing::TestWithParam<GameId> {
protected:
    // A fatal failure here keeps the test body from running, so no test dereferences names after a
    // failed build.
    void SetUp() override { ASSERT_TRUE(named.built); }
    test::NamedGame named{GetParam()};
    // A reference into named, so named must stay declared above it: members are initialised in
    // declaration order.
    const std::unique_ptr<PlaceNames>& names = named.names;
    NamedPlaces expected = test::NamedPlacesOf(GetParam());
};

TEST_P(PlaceHover, NamesTheRoomByItsFirstName) {
    const struct {
        int group, room;
        std::string name;
    } cases[] = {
        {0, NamedPlaces::kTownRoom, expected.town},
        {0, NamedPlaces::kTownRoom + 1, expected.town},
        {0, NamedPlaces::kSuburbRoom, expected.suburb},
        {0, NamedPlaces::kKeepRoom, expected.keep},          // not "Ruined Keep"
        {0, NamedPlaces::kEntranceRoom, expected.entrance},  // not yet the dungeon's name
        {NamedPlaces::kDungeonGroup, NamedPlaces::kDungeonEntrance, expected.dungeon},
        {0, 0x04, ""},
        {3, 0x00, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceHoverName(*names, c.group, c.room), c.name) << c.group << ":" << c.room;
}

TEST_P(PlaceHover, NamesASignOnlyAtItsPlace) {
    // The position packs the row in the high four bits and the column in the low four: 0x34 would
    // be column 4, row 3.
    const int column = NamedPlaces::kSignYX & 15, row = NamedPlaces::kSignYX >> 4;
    EXPECT_EQ(SignHoverText(*names, 0, NamedPlaces::kSignRoom, column, row), "Sign: " + expected.sign);
    EXPECT_EQ(SignHoverText(*names, 0, NamedPlaces::kSecondSignRoom, NamedPlaces::kSecondSignYX & 15,
                            NamedPlaces::kSecondSignYX >> 4),
              "Sign: " + expected.secondSign);
    // Beside it, in another room, in a group with another list, off the grid.
    const struct {
        // Each case differs from the real sign in one respect. Swapping row and column catches
        // mixed-up halves, and column + 16 catches a column that spills out of its four bits: 0x30
        // | 0x14 is 0x34 again.
        int group, room, column, row;
    } nothing[] = {{0, NamedPlaces::kSignRoom, column + 1, row},
                   {0, NamedPlaces::kSignRoom, column, row + 1},
                   {0, NamedPlaces::kSignRoom, row, column},
                   {0, NamedPlaces::kSignRoom, 0, 0},
                   {0, NamedPlaces::kSignRoom + 5, column, row},
                   {1, NamedPlaces::kSignRoom, column, row},
                   {0, NamedPlaces::kSignRoom, column + 16, row},
                   {0, NamedPlaces::kSignRoom, -1, row}};
    for (const auto& n : nothing)
        EXPECT_EQ(SignHoverText(*names, n.group, n.room, n.column, n.row), "")
            << n.group << ":" << n.room << " at " << n.column << "," << n.row;
}

TEST_P(PlaceHover, TheSignFirstThenThePlaceThenTheRest) {
    const int column = NamedPlaces::kSignYX & 15, row = NamedPlaces::kSignYX >> 4;
    EXPECT_EQ(WithPlaceText(*names, 0, NamedPlaces::kSignRoom, column, row, "Metatile 0x00"),
              "Sign: " + expected.sign + "  " + expected.town + "  Metatile 0x00");
    // Metatile 0, 0 has no sign, so the text starts with the place and no separator is left in
    // front.
    EXPECT_EQ(WithPlaceText(*names, 0, NamedPlaces::kSignRoom, 0, 0, "Metatile 0x00"),
              expected.town + "  Metatile 0x00");
    EXPECT_EQ(WithPlaceText(*names, 0, 0x04, 0, 0, "Metatile 0x00"), "Metatile 0x00");
    // With nothing to follow, the name must not end in the two separating spaces.
    EXPECT_EQ(WithPlaceText(*names, 0, NamedPlaces::kTownRoom, 0, 0, ""), expected.town);
}

INSTANTIATE_TEST_SUITE_P(BothGames, PlaceHover, testing::Values(Ages, Seasons),
                         [](const testing::TestParamInfo<GameId>& test) {
                             // The suffix becomes part of the test's name, where GoogleTest wants
                             // unique names without spaces.
                             return std::string(test.param == Ages ? "Ages" : "Seasons");
                         });

}  // namespace
}  // namespace quillot

// Go > Place's index without a window: what it holds for a cartridge of
// each game, where each entry leads, and what a search finds in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/PlaceSearch.h"
#include "tests/support/NamedCartridge.h"

namespace quillot {
namespace {

using test::NamedPlaces;

std::string Line(const PlaceEntry& e) {
    return std::string(PlaceKindWord(e.kind)) + " | " + e.name + " | " + e.detail + " | " + RoomAddressText(e.room);
}

class PlaceSearch : public testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        ASSERT_TRUE(named.built);
        index = std::make_unique<PlaceIndex>(named.model, *named.names);
    }
    std::vector<std::string> Found(const std::string& typed, size_t limit = static_cast<size_t>(-1)) const {
        std::vector<std::string> lines;
        for (size_t i : index->Find(typed, limit)) lines.push_back(Line(index->Entries()[i]));
        return lines;
    }
    test::NamedGame named{GetParam()};
    std::unique_ptr<PlaceIndex> index;
    NamedPlaces n = test::NamedPlacesOf(GetParam());
};

TEST_P(PlaceSearch, HoldsEveryNameWithTheRoomItLeadsTo) {
    std::vector<std::string> lines;
    for (const PlaceEntry& e : index->Entries()) lines.push_back(Line(e));
    std::vector<std::string> expected = {
        "place | " + n.town + " | place, 2 rooms | 0:00",
        "place | " + n.suburb + " | place | 0:02",
        "place | " + n.keep + " | place, while the keep stands | 0:03",
        "place | " + n.ruinedKeep + " | place, once the keep is destroyed | 0:03",
        "place | " + n.entrance + " | place, before the dungeon is entered | 0:10",
        "place | " + n.dungeon + " | place, after the dungeon is entered | 0:10",
        "dungeon | " + n.firstDungeon + " | dungeon 0, 1F | 4:00",
        "dungeon | " + n.dungeon + " | dungeon 1, 1F | 4:24",
        "sign | " + n.sign + " | sign at 5, 3 | 0:00",
        "sign | " + n.secondSign + " | sign at 2, 2 | 0:02",
        "chest | " + n.chest + " | chest | 0:01",
        "object | " + n.enemy + " | enemy | 0:02",
    };
    // Seasons' room 3:98 shows the overworld's cell 00, the town's.
    if (GetParam() == Seasons)
        expected.insert(expected.begin() + 6,
                        "place | " + n.town + " | place, when a dungeon room of group 4 last moved the map cursor | 3:98");
    EXPECT_EQ(lines, expected);
}

TEST_P(PlaceSearch, FindsEveryWordTypedInAnyCaseBestFirst) {
    const bool seasons = GetParam() == Seasons;  // its room 3:98 is the town's too
    const struct {
        const char* typed;
        std::vector<std::string> first;  // what comes first, in order
        size_t count;
    } cases[] = {
        // The name that starts so first, then one with a word that does.
        {"horon", {n.town, seasons ? n.town : n.entrance}, seasons ? 3u : 2u},
        {"  HORON   vil ", {n.town}, seasons ? 2u : 1u},
        {"keep", {n.keep, n.ruinedKeep}, 2},
        {"OCTOROK", {n.enemy}, 1},
        {"enemy", {n.enemy}, 1},            // by what it is
        {"rupees", {n.chest}, 1},
        {"west", {n.sign}, 1},              // a word inside a sign's text
        {"gnarled", {n.dungeon, n.dungeon}, 2},
        {"gnarled 4:", {n.dungeon}, 1},     // by the room as well
        {"0:02", {n.suburb, n.secondSign, n.enemy}, 3},
        {"sign", {n.sign, n.secondSign}, 2},
        {"horonvillage", {}, 0},
        {"zzz", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<size_t> found = index->Find(c.typed);
        ASSERT_EQ(found.size(), c.count);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(index->Entries()[found[i]].name, c.first[i]) << i;
    }
    // Nothing typed: everything, in the index's order; a limit cuts the list.
    EXPECT_EQ(index->Find("").size(), index->Entries().size());
    EXPECT_EQ(index->Find("   ", 3), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(Found("horon", 1), (std::vector<std::string>{"place | " + n.town + " | place, 2 rooms | 0:00"}));
}

INSTANTIATE_TEST_SUITE_P(BothGames, PlaceSearch, testing::Values(Ages, Seasons),
                         [](const testing::TestParamInfo<GameId>& test) {
                             return std::string(test.param == Ages ? "Ages" : "Seasons");
                         });

TEST(PlaceSearchCase, LettersOfTheGamesCharacterSetFoldToOneCase) {
    const struct {
        const char *text, *folded;
    } cases[] = {
        {"Lynna CITY", "lynna city"},
        {"ÀÂÄÆÇÈÉÊËÎÏÑÖŒÙÛÜ", "àâäæçèéêëîïñöœùûü"},
        {"× ← ↓ ● ¥ · ‘ ~", "× ← ↓ ● ¥ · ‘ ~"},  // no letters: as they are
        {"àé", "àé"},
        {"Level 1 Spirit's Grave", "level 1 spirit's grave"},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
    // A cut sequence at the end stays as it is.
    EXPECT_EQ(FoldCase(std::string("A\xC3")), std::string("a\xC3"));
}

}  // namespace
}  // namespace quillot

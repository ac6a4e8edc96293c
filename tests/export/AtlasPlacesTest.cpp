// The atlas's place names: the runs of rooms that share a name and where
// their labels stand, on name grids and on synthetic cartridges whose map
// cells name regions of known shapes; each room's name and signs and each
// dungeon floor's dungeon in the planes' data.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "export/atlas/Atlas.h"
#include "export/atlas/AtlasPlaces.h"
#include "model/GameData.h"
#include "model/PlaceNames.h"
#include "tests/cartbuilder/TextsDescription.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Json = nlohmann::json;

struct Expected {
    std::string name;
    double x, y;  // in rooms: 0.5 is the middle of the first column
    int rooms;
};

int Pixels(double rooms, int size) { return static_cast<int>(rooms * size + 0.5); }

// A grid from rows of letters ('.' for no name), each letter a name.
std::vector<std::string> Grid(const std::vector<std::string>& rows) {
    std::vector<std::string> names;
    for (const std::string& row : rows)
        for (char c : row) names.push_back(c == '.' ? std::string() : std::string(1, c));
    return names;
}

TEST(AtlasPlaceLabels, OneLabelPerRunAtItsMiddle) {
    constexpr int kWidth = 160, kHeight = 128;
    const struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Expected> labels;
    } cases[] = {
        {"nothing named", {"...", "..."}, {}},
        {"one room", {"...", ".A.", "..."}, {{"A", 1.5, 1.5, 1}}},
        {"a block: the middle of the block", {"AA.", "AA.", "..."}, {{"A", 1.0, 1.0, 4}}},
        {"a row: the middle of the row, between rooms", {"AAAA"}, {{"A", 2.0, 0.5, 4}}},
        // The mean (1.1, 1.1) lies outside the L: the nearest room of it,
        // the first of two as near.
        {"an L: its nearest room", {"AAA", "A..", "A.."}, {{"A", 1.5, 0.5, 5}}},
        {"a ring: its nearest room", {"AAA", "A.A", "AAA"}, {{"A", 1.5, 0.5, 8}}},
        {"diagonal rooms are two runs", {"A.", ".A"}, {{"A", 0.5, 0.5, 1}, {"A", 1.5, 1.5, 1}}},
        {"neighbours of another name are another run, larger runs first",
         {"ABB", "..."},
         {{"B", 2.0, 0.5, 2}, {"A", 0.5, 0.5, 1}}},
        {"a bend whose middle lies in it: the middle itself", {"BB", ".B"}, {{"B", 7.0 / 6, 5.0 / 6, 3}}},
        {"one name in two places", {"AA.A"}, {{"A", 1.0, 0.5, 2}, {"A", 3.5, 0.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> names = Grid(c.rows);
        const int across = static_cast<int>(c.rows.front().size());
        const int down = static_cast<int>(c.rows.size());
        const std::vector<AtlasLabel> labels = PlaceLabels(names, across, down, kWidth, kHeight);
        ASSERT_EQ(labels.size(), c.labels.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].name, c.labels[i].name) << i;
            EXPECT_EQ(labels[i].x, Pixels(c.labels[i].x, kWidth)) << i;
            EXPECT_EQ(labels[i].y, Pixels(c.labels[i].y, kHeight)) << i;
            EXPECT_EQ(labels[i].rooms, c.labels[i].rooms) << i;
        }
    }
}

TEST(AtlasPlaceLabels, GridsThatDoNotFitGiveNone) {
    EXPECT_TRUE(PlaceLabels(Grid({"AA"}), 3, 1, 160, 128).empty());
    EXPECT_TRUE(PlaceLabels(Grid({"AA"}), 0, 1, 160, 128).empty());
    EXPECT_TRUE(PlaceLabels(Grid({"AA"}), 2, -1, 160, 128).empty());
}

// The two-area cartridge with map cells that name, on the overworld's
// grid: an L of "Alpha" in the corner, a block of "Beta" beside it, and
// one more room of "Alpha" away from the first; a sign in room 0x11; and
// dungeon 1 named on floor 0.
class AtlasPlaceNames : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        if (!AtlasInThisBuild()) GTEST_SKIP() << "this build has no atlas (no Leaflet)";
        const GameId game = GetParam();
        cart::CartridgeDescription desc = test::TwoAreaDescription(game);
        if (game == Ages)
            for (uint8_t area : desc.roomAreas[0]) desc.areas[area & 0x7F].record.flags2 |= 0x01;
        const auto text = [](const std::string& chars) { return cart::TextDesc{{cart::Chars(chars)}, true}; };
        cart::TextsDesc texts;
        texts.groups[0x02] = {text("Unused"), text("  Level 1 Cave")};
        texts.groups[0x03] = {text(""), text("Alpha"), text("Beta")};
        texts.groups[0x2E] = {text("Keep out")};
        width = game == Ages ? 14 : 16;
        texts.mapCells[0] = Bytes(static_cast<size_t>(width * width), 0x00);
        const auto cell = [&](int x, int y, uint8_t name) {
            texts.mapCells[0][static_cast<size_t>(y * width + x)] = name;
        };
        for (const auto& at : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}) cell(at.first, at.second, 1);
        for (const auto& at : {std::pair{3, 0}, {4, 0}, {3, 1}, {4, 1}}) cell(at.first, at.second, 2);
        cell(9, 9, 1);
        texts.dungeonTextIndices = Bytes(16, 0x00);
        texts.dungeonTextIndices[1] = 0x01;
        texts.dungeonData = {{0, 0, 0x40, 0, 0, 0, 0, 0}, {0, 0, 0x00, 0x01, 0x00, 0, 0, 0}};
        texts.floorLabelTiles = {0x80, 0x91};
        texts.signLists = {{}, {cart::SignDesc{0x25, 0x11, 0x00}}};
        texts.signListOfGroup[0] = 1;
        desc.texts = texts;
        image = test::BuildTwoAreaCartridge(desc);
        rom = folder.File("named.gbc");
        test::WriteFile(rom, image);
        game_.Attach(image);
        ASSERT_EQ(test::RunCli({"atlas", rom, folder.File("atlas")}).status, 0);
    }

    // A plane's data as the page reads it.
    Json Plane(int plane) const {
        const std::vector<uint8_t> bytes = test::ReadFileBytes(folder.File("atlas/" + AtlasPlaneDataName(plane)));
        const std::string text(bytes.begin(), bytes.end());
        const size_t start = text.find(".planes.push(") + std::string(".planes.push(").size();
        return Json::parse(text.substr(start, text.rfind(");") - start));
    }

    test::TempFolder folder;
    Bytes image;
    std::string rom;
    GameData game_;
    int width = 0;
};

TEST_P(AtlasPlaceNames, LabelsStandAtEachRunOfANamedRegion) {
    const Json plane = Plane(0);
    ASSERT_EQ(plane["group"], 0);
    const int rw = plane["roomWidth"], rh = plane["roomHeight"];
    const std::vector<Expected> want{{"Alpha", 1.5, 0.5, 5}, {"Beta", 4.0, 1.0, 4}, {"Alpha", 9.5, 9.5, 1}};
    const Json& labels = plane["labels"];
    ASSERT_EQ(labels.size(), want.size()) << labels.dump();
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(labels[i]["name"], want[i].name) << i;
        EXPECT_EQ(labels[i]["x"], Pixels(want[i].x, rw)) << i;
        EXPECT_EQ(labels[i]["y"], Pixels(want[i].y, rh)) << i;
        EXPECT_EQ(labels[i]["rooms"], want[i].rooms) << i;
    }
    // On every plane (dungeon floors are named by their dungeon), a label
    // names the room it stands in.
    for (int p = 0; p < game_.PlaneCount(); ++p) {
        const Json data = Plane(p);
        const int across = data["across"], roomWidth = data["roomWidth"], roomHeight = data["roomHeight"];
        for (const Json& label : data["labels"]) {
            const int x = label["x"].get<int>() / roomWidth, y = label["y"].get<int>() / roomHeight;
            EXPECT_EQ(data["rooms"]["name"][static_cast<size_t>(y * across + x)], label["name"]) << "plane " << p;
        }
    }
}

TEST_P(AtlasPlaceNames, RoomsCarryTheirNamesAndSignsAndFloorsTheirDungeon) {
    const Json plane = Plane(0);
    const PlaceNames names(game_);
    const Json& rooms = plane["rooms"];
    ASSERT_EQ(rooms["name"].size(), rooms["room"].size());
    ASSERT_EQ(rooms["signs"].size(), rooms["room"].size());
    int named = 0, signs = 0;
    for (size_t i = 0; i < rooms["room"].size(); ++i) {
        const int room = rooms["room"][i];
        const std::string name = names.Of(0, room).Name();
        EXPECT_EQ(rooms["name"][i], name.empty() ? Json(nullptr) : Json(name)) << room;
        named += !name.empty();
        for (const Json& sign : rooms["signs"][i]) {
            EXPECT_EQ(room, 0x11);
            EXPECT_EQ(sign, (Json{{"x", 5 * 16 + 8}, {"y", 2 * 16 + 8}, {"text", "Keep out"}}));
            ++signs;
        }
    }
    EXPECT_EQ(named, 10);
    EXPECT_EQ(signs, 1);

    int dungeons = 0;
    for (int p = 0; p < game_.PlaneCount(); ++p) {
        const PlaneDescription where = game_.DescribePlane(p);
        EXPECT_EQ(Plane(p)["dungeon"], where.floor == 0 ? Json("Level 1 Cave") : Json(nullptr)) << "plane " << p;
        dungeons += where.floor == 0;
    }
    EXPECT_EQ(dungeons, 1);
}

INSTANTIATE_TEST_SUITE_P(BothGames, AtlasPlaceNames, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot

// quillot-export contents (text and --json), --contents markers on map and
// plane pictures, and the Tiled maps' "contents" layer, on a synthetic
// cartridge whose rooms hold every kind of entry.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "export/ContentMarkers.h"
#include "export/cli/CommandLine.h"
#include "model/RoomContents.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Json = nlohmann::json;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome Cli(const std::vector<std::string>& args) {
    std::ostringstream o, e;
    const int status = cli::Run(args, cli::Streams{o, e, false});
    return {status, o.str(), e.str()};
}

class ContentsExport : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
        desc.contents = test::SampleContents(GetParam());
        image = test::BuildTwoAreaCartridge(desc);
        rom = folder.File("contents.gbc");
        test::WriteFile(rom, image);
        game.Attach(image);
    }
    const Json* Room(const Json& doc, int group, int room) {
        for (const Json& r : doc["rooms"])
            if (r["group"] == group && r["room"] == room) return &r;
        return nullptr;
    }
    Bytes image;
    std::string rom;
    GameData game;
    test::TempFolder folder;
};

TEST_P(ContentsExport, JsonHasTheAgreedShape) {
    const Outcome run = Cli({"contents", rom, "--json"});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    const Json doc = Json::parse(run.out);
    EXPECT_EQ(doc["variant"], GetParam() == Ages ? "Ages" : "Seasons");
    ASSERT_TRUE(doc["rooms"].is_array());
    EXPECT_EQ(doc["rooms"].size(), ReadAllRoomContents(game).size());
    int last = -1;
    for (const Json& room : doc["rooms"]) {
        const int key = room["group"].get<int>() * 256 + room["room"].get<int>();
        EXPECT_GT(key, last);
        last = key;
        EXPECT_FALSE(room["chests"].empty() && room["warps"].empty() && room["objects"].empty());
        for (const Json& c : room["chests"])
            for (const char* k : {"yx", "treasure", "subid", "used", "name"}) EXPECT_TRUE(c.contains(k)) << k;
        for (const Json& w : room["warps"]) {
            EXPECT_TRUE(w["kind"] == "screen" || w["kind"] == "edge" || w["kind"] == "position");
            EXPECT_EQ(w["yx"].is_null(), w["kind"] != "position");
            EXPECT_TRUE(w["mask"].is_number() && w["default"].is_boolean());
            for (const char* k : {"group", "room", "yx", "transition"}) EXPECT_TRUE(w["to"][k].is_number()) << k;
        }
        for (const Json& o : room["objects"]) {
            const std::string kind = o["kind"];
            EXPECT_TRUE(kind == "interaction" || kind == "enemy" || kind == "part" || kind == "random-enemy" ||
                        kind == "item-drop")
                << kind;
            for (const char* k : {"id", "subid", "y", "x", "count", "mask", "name"}) EXPECT_TRUE(o.contains(k)) << k;
            EXPECT_EQ(o["y"].is_null(), o["x"].is_null());
            EXPECT_EQ(o["count"].is_null(), kind != "random-enemy");
            if (kind == "random-enemy") {
                EXPECT_TRUE(o["y"].is_null());
            }
            if (kind == "item-drop") {
                EXPECT_EQ(o["id"], 0x59);
            }
        }
    }

    const Json* r51 = Room(doc, 0, 0x51);
    ASSERT_NE(r51, nullptr);
    EXPECT_EQ((*r51)["chests"][0], (Json{{"yx", 0x49}, {"treasure", 0x28}, {"subid", 4}, {"used", true},
                                         {"name", "Rupees (15)"}, {"known", true}, {"param", 4},
                                         {"value", "15 rupees"}}));
    EXPECT_EQ((*r51)["chests"][1]["used"], false);
    const Json* r48 = Room(doc, 0, 0x48);
    ASSERT_NE(r48, nullptr);
    const Json& edge = (*r48)["warps"][0];
    EXPECT_EQ(edge["kind"], "edge");
    EXPECT_EQ(edge["mask"], 1);
    EXPECT_EQ(edge["to"]["room"], 0x38);
    EXPECT_EQ(edge["to"]["yx"], 0xFF);
    EXPECT_EQ(edge["to"]["transition"], 3);
    EXPECT_EQ((*r48)["warps"][2]["yx"], 0x21);
    EXPECT_EQ((*r48)["warps"][3]["default"], true);
    const Json* r5a = Room(doc, 0, 0x5A);
    ASSERT_NE(r5a, nullptr);
    EXPECT_EQ((*r5a)["objects"][0]["y"], 0x48);
    EXPECT_EQ((*r5a)["objects"][0]["mask"], 4);
    EXPECT_EQ((*r5a)["objects"][1]["kind"], "random-enemy");
    EXPECT_EQ((*r5a)["objects"][1]["count"], 3);
    EXPECT_EQ((*r5a)["objects"][1]["mask"], 0);
    const Json* r12 = Room(doc, 0, 0x12);
    ASSERT_NE(r12, nullptr);
    EXPECT_TRUE((*r12)["objects"][0]["mask"].is_null());
    const Json* r70 = Room(doc, 0, 0x70);
    ASSERT_NE(r70, nullptr);
    const Json& drop = (*r70)["objects"][0];
    if (GetParam() == Ages) {
        EXPECT_EQ(drop["kind"], "item-drop");
        EXPECT_EQ(drop["subid"], 0);
        EXPECT_EQ(drop["y"], 0x98);  // metatile 95: row 9, column 5
        EXPECT_EQ(drop["x"], 0x58);
        EXPECT_EQ(drop["name"], "Fairy");
    } else {
        EXPECT_EQ(drop["kind"], "enemy");  // Seasons places the producer as an enemy
        EXPECT_EQ(drop["id"], 0x59);
    }
    // Groups sharing an object table repeat its contents.
    ASSERT_NE(Room(doc, 6, 0x13), nullptr);
    EXPECT_EQ((*Room(doc, 6, 0x13))["objects"], (*Room(doc, 1, 0x13))["objects"]);
}

TEST_P(ContentsExport, TextHasALinePerRoom) {
    const Outcome run = Cli({"contents", rom});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    size_t count = 0;
    bool sawChest = false;
    while (std::getline(lines, line)) {
        ++count;
        if (line.rfind("0:51  chest 49 Rupees (15); chest 14 ", 0) == 0) sawChest = true;
    }
    EXPECT_EQ(count, ReadAllRoomContents(game).size());
    EXPECT_TRUE(sawChest) << run.out;
    EXPECT_NE(run.out.find("0:71  interaction 10:00"), std::string::npos);
    EXPECT_NE(run.out.find("objects end early: bad opcode FB"), std::string::npos);
}

TEST_P(ContentsExport, MarkersOnPlaneAndMap) {
    // Room 51 of group 0 is at column 1, row 5 of plane 0; its chest at metatile 49.
    const std::string with = folder.File("with.png"), without = folder.File("without.png");
    ASSERT_EQ(Cli({"plane", rom, "0", with, "--contents"}).status, cli::kSuccess);
    ASSERT_EQ(Cli({"plane", rom, "0", without}).status, cli::kSuccess);
    test::PngContents a, b;
    std::string error;
    ASSERT_TRUE(test::ReadPng(with, a, error)) << error;
    ASSERT_TRUE(test::ReadPng(without, b, error)) << error;
    ASSERT_EQ(a.width, b.width);
    const auto pixel = [](const test::PngContents& png, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * png.width + static_cast<size_t>(x)) * 3;
        return static_cast<uint32_t>(png.pixels[i] | (png.pixels[i + 1] << 8) | (png.pixels[i + 2] << 16));
    };
    const int chestX = 160 + 9 * 16 + 4, chestY = 5 * 128 + 4 * 16 + 5;
    EXPECT_EQ(pixel(a, chestX, chestY), MarkerColour(MarkerKind::Chest));
    EXPECT_NE(pixel(b, chestX, chestY), MarkerColour(MarkerKind::Chest));
    // Room 13 (column 3, row 1): an interaction at 48,68 from an after-event
    // list, filled; its enemy at 58,B8 lies beyond a small room and is left out.
    EXPECT_EQ(pixel(a, 3 * 160 + 0x68, 128 + 0x48), MarkerColour(MarkerKind::Interaction));
    EXPECT_EQ(pixel(a, 4 * 160 + 0xB8 - 160, 128 + 0x58), pixel(b, 4 * 160 + 0xB8 - 160, 128 + 0x58));
    // Room 12 (column 2, row 1): an enemy at 48,58 loaded with mask 01: in
    // Ages it depends on a state the picture cannot know, so it is hollow;
    // Seasons tests the season, spring for plane 0, so it is there, filled.
    EXPECT_EQ(pixel(a, 2 * 160 + 0x58 + 4, 128 + 0x48), MarkerColour(MarkerKind::Enemy));
    ASSERT_EQ(game.SeasonFor(0), 0);
    if (GetParam() == Ages)
        EXPECT_EQ(pixel(a, 2 * 160 + 0x58, 128 + 0x48), pixel(b, 2 * 160 + 0x58, 128 + 0x48));
    else
        EXPECT_EQ(pixel(a, 2 * 160 + 0x58, 128 + 0x48), MarkerColour(MarkerKind::Enemy));

    const std::string map = folder.File("map.png");
    ASSERT_EQ(Cli({"map", rom, "0", "1", "5", map, "--contents", "--scale", "2"}).status, cli::kSuccess);
    test::PngContents m;
    ASSERT_TRUE(test::ReadPng(map, m, error)) << error;
    EXPECT_EQ(m.colourType, 2);
    EXPECT_EQ(pixel(m, 2 * (9 * 16 + 4), 2 * (4 * 16 + 5)), MarkerColour(MarkerKind::Chest));
}

TEST_P(ContentsExport, TiledMapHasAContentsLayer) {
    const std::string tmx = folder.File("p0.tmx");
    ASSERT_EQ(Cli({"tmx", rom, "0", tmx}).status, cli::kSuccess);
    const std::vector<uint8_t> bytes = test::ReadFileBytes(tmx);
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_NE(text.find("<objectgroup id=\"3\" name=\"contents\">"), std::string::npos);
    EXPECT_NE(text.find("nextlayerid=\"4\""), std::string::npos);
    size_t entries = 0;
    for (const RoomContents& room : ReadGroupRoomContents(game, 0))
        entries += room.chests.size() + room.warps.size() + room.objects.objects.size();
    size_t objects = 0;
    for (size_t at = text.find("name=\"contents\""); (at = text.find("<object id=", at + 1)) != std::string::npos;)
        ++objects;
    EXPECT_EQ(objects, entries);
    EXPECT_NE(text.find("nextobjectid=\"" + std::to_string(256 + entries + 1) + "\""), std::string::npos);
    EXPECT_NE(text.find("<property name=\"destRoom\" type=\"int\" value=\"56\"/>"), std::string::npos);
}

TEST(ContentsExportOptions, ContentsOnlyWhereItDraws) {
    const Outcome info = Cli({"info", "x.gbc", "--contents"});
    EXPECT_EQ(info.status, cli::kUsageError);
    EXPECT_EQ(info.err, "quillot-export: --contents cannot be used with info (see --help)\n");
    const Outcome scale = Cli({"contents", "x.gbc", "--scale", "2"});
    EXPECT_EQ(scale.status, cli::kUsageError);
    EXPECT_NE(cli::UsageText() + std::string(), "");
    EXPECT_NE(std::string(cli::UsageText()).find("contents ROM"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothGames, ContentsExport, ::testing::Values(Ages, Seasons),
                         [](const auto& info) { return std::string(info.param == Ages ? "Ages" : "Seasons"); });

}  // namespace
}  // namespace quillot

// quillot-export contents (text and --json), --contents markers on map and
// plane pictures, and the Tiled maps' "contents" layer, on a synthetic
// cartridge whose rooms hold every kind of entry.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "export/cli/CommandLine.h"
#include "export/pictures/ContentMarkers.h"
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
                                         {"value", "15 rupees"}, {"drawable", false}, {"reason", "empty frame"}}));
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

// A pixel's colour, whether the picture has a palette or not.
uint32_t RgbAt(const test::PngContents& png, int x, int y) {
    const size_t at = static_cast<size_t>(y) * png.width + static_cast<size_t>(x);
    const uint8_t* rgb = png.palette.empty() ? &png.pixels[at * 3] : &png.palette[png.pixels[at] * 3u];
    return static_cast<uint32_t>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
}

// A box of picture pixels, inclusive.
struct Box {
    int x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// Where one room's entries are, as the tables give them (room pixels): a
// chest or a warp tile its metatile, an object the square around its point,
// an edge or whole-screen warp the bands along the room's sides.
struct EntrySpot {
    const char* what;
    Box box;
    bool centredOnPoint;  // an object: its shape is centred on the box's centre
};
std::vector<EntrySpot> EntrySpots(const RoomContents& room, int width, int height) {
    std::vector<EntrySpot> spots;
    const auto tile = [](uint8_t yx) {
        const int x = (yx & 15) * 16, y = (yx >> 4) * 16;
        return Box{x, y, x + 15, y + 15};
    };
    for (const Chest& c : room.chests) spots.push_back({"chest", tile(c.yx), false});
    for (const Warp& w : room.warps) {
        if (w.kind == WarpKind::Position && w.yx) spots.push_back({"warp tile", tile(*w.yx), false});
        if (w.kind == WarpKind::Position) continue;
        for (const Box& band : {Box{0, 0, width - 1, 3}, Box{0, height - 4, width - 1, height - 1},
                                Box{0, 0, 3, height - 1}, Box{width - 4, 0, width - 1, height - 1}})
            spots.push_back({"", band, false});
    }
    for (const RoomObject& o : room.objects.objects)
        if (o.x && o.y && o.kind != ObjectKind::Part)  // a triangle is not centred on its point
            spots.push_back({"object", Box{*o.x - 7, *o.y - 7, *o.x + 7, *o.y + 7}, true});
    return spots;
}

// Every marker stands on its entry, as a person reads the picture: within an
// entry's spot, the pixels the markers changed form a box centred on the
// metatile (a chest's 12 x 10 box, a warp tile's frame) or on the object's
// point. Entries another one's spot touches are left out, so are those not
// wholly inside their room. Checked on the plane picture and on the room
// picture, which the window draws alike. The number of entries checked.
int CheckMarkerPlaces(const test::PngContents& with, const test::PngContents& without, int left, int top,
                      const RoomContents& room, int width, int height, const std::string& where) {
    const auto differs = [&](int x, int y) { return RgbAt(with, x, y) != RgbAt(without, x, y); };
    const std::vector<EntrySpot> spots = EntrySpots(room, width, height);
    int checked = 0;
    for (size_t s = 0; s < spots.size(); ++s) {
        const EntrySpot& spot = spots[s];
        if (!*spot.what) continue;
        const Box& b = spot.box;
        if (b.x0 < 0 || b.y0 < 0 || b.x1 >= width || b.y1 >= height) continue;
        bool alone = true;
        for (size_t o = 0; o < spots.size(); ++o)
            if (o != s && spots[o].box.Meets(Box{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1})) alone = false;
        if (!alone) continue;
        Box changed{b.x1 + 1, b.y1 + 1, b.x0 - 1, b.y0 - 1};
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                if (differs(left + x, top + y)) {
                    changed = {std::min(changed.x0, x), std::min(changed.y0, y), std::max(changed.x1, x),
                               std::max(changed.y1, y)};
                }
        if (changed.x0 > changed.x1) {
            // Left out for its condition; a chest or a warp tile never is.
            EXPECT_TRUE(spot.centredOnPoint) << where << ": no " << spot.what << " marker at " << b.x0 << "," << b.y0;
            continue;
        }
        ++checked;
        SCOPED_TRACE(where + ": the " + spot.what + " at " + std::to_string(b.x0) + "," + std::to_string(b.y0));
        EXPECT_EQ(changed.x0 - b.x0, b.x1 - changed.x1) << "not centred across";
        EXPECT_EQ(changed.y0 - b.y0, b.y1 - changed.y1) << "not centred down";
        EXPECT_GT(changed.x1 - changed.x0, 8);
        EXPECT_GT(changed.y1 - changed.y0, 8);
    }
    return checked;
}

TEST_P(ContentsExport, MarkersStandOnTheirEntries) {
    const std::string with = folder.File("with.png"), without = folder.File("without.png");
    ASSERT_EQ(Cli({"plane", rom, "0", with, "--contents"}).status, cli::kSuccess);
    ASSERT_EQ(Cli({"plane", rom, "0", without}).status, cli::kSuccess);
    test::PngContents a, b;
    std::string error;
    ASSERT_TRUE(test::ReadPng(with, a, error)) << error;
    ASSERT_TRUE(test::ReadPng(without, b, error)) << error;
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    const PlaneSize size = game.PlaneDimensions(0);
    const int width = size.metatilesAcross * 16, height = size.metatilesDown * 16;
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, PlaneVariantGroup(game, 0, false));
    std::map<std::string, int> checked;
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const RoomContents& room = rooms[static_cast<size_t>(game.RoomIndex(x, y, game.PlaneFloor(0)) & 0xFF)];
            const std::string where = "plane 0, room " + std::to_string(x) + "," + std::to_string(y);
            checked["plane"] += CheckMarkerPlaces(a, b, x * width, y * height, room, width, height, where);
            // The room picture of a room with a chest, as the window shows it.
            if (room.chests.empty() || checked["room"] > 0) continue;
            const std::string map = folder.File("map.png"), plain = folder.File("plain.png");
            const std::string column = std::to_string(x), row = std::to_string(y);
            ASSERT_EQ(Cli({"map", rom, "0", column, row, map, "--contents"}).status, cli::kSuccess);
            ASSERT_EQ(Cli({"map", rom, "0", column, row, plain}).status, cli::kSuccess);
            test::PngContents m, p;
            ASSERT_TRUE(test::ReadPng(map, m, error)) << error;
            ASSERT_TRUE(test::ReadPng(plain, p, error)) << error;
            ASSERT_EQ(m.width * m.height, p.width * p.height);
            checked["room"] += CheckMarkerPlaces(m, p, 0, 0, room, width, height, "map " + column + "," + row);
        }
    // Chests, warp tiles and objects of the sample stand alone often enough.
    EXPECT_GE(checked["plane"], 6);
    EXPECT_GE(checked["room"], 1);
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

// The "contents" layer of a Tiled map lays its objects over the markers the
// plane picture draws: a chest's or a warp tile's rectangle holds its marker,
// an object's point lies on its shape.
TEST_P(ContentsExport, TiledContentsLieOnTheirMarkers) {
    const std::string tmx = folder.File("p0.tmx"), with = folder.File("with.png"), without = folder.File("without.png");
    ASSERT_EQ(Cli({"tmx", rom, "0", tmx}).status, cli::kSuccess);
    ASSERT_EQ(Cli({"plane", rom, "0", with, "--contents"}).status, cli::kSuccess);
    ASSERT_EQ(Cli({"plane", rom, "0", without}).status, cli::kSuccess);
    test::PngContents a, b;
    std::string error;
    ASSERT_TRUE(test::ReadPng(with, a, error)) << error;
    ASSERT_TRUE(test::ReadPng(without, b, error)) << error;
    const auto colour = [](const test::PngContents& png, int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(png.width) || y >= static_cast<int>(png.height)) return ~0u;
        const size_t i = (static_cast<size_t>(y) * png.width + static_cast<size_t>(x)) * 3;
        return static_cast<uint32_t>(png.pixels[i] | (png.pixels[i + 1] << 8) | (png.pixels[i + 2] << 16));
    };
    // Whether the rectangle shows a pixel of that colour the plain plane lacks.
    const auto shows = [&](int x0, int y0, int w, int h, std::optional<uint32_t> wanted) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (colour(a, x, y) != colour(b, x, y) && (!wanted || colour(a, x, y) == *wanted)) return true;
        return false;
    };
    const std::vector<uint8_t> bytes = test::ReadFileBytes(tmx);
    const std::string text(bytes.begin(), bytes.end());
    const size_t layer = text.find("name=\"contents\"");
    ASSERT_NE(layer, std::string::npos);
    const std::regex object(
        "<object id=\"[0-9]+\" name=\"([^\"]*)\" type=\"([a-z]+)\" x=\"(-?[0-9]+)\" y=\"(-?[0-9]+)\""
        "(?: width=\"([0-9]+)\" height=\"([0-9]+)\")?>\\s*<properties>([\\s\\S]*?)</properties>");
    // The points of the plane's unconditional objects that lie inside their
    // room (the picture clips the others), as the tables place them.
    std::set<std::pair<int, int>> inRoom;
    const PlaneSize size = game.PlaneDimensions(0);
    const int width = size.metatilesAcross * 16, height = size.metatilesDown * 16;
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, PlaneVariantGroup(game, 0, false));
    for (int ry = 0; ry < size.roomsDown; ++ry)
        for (int rx = 0; rx < size.roomsAcross; ++rx)
            for (const RoomObject& o :
                 rooms[static_cast<size_t>(game.RoomIndex(rx, ry, game.PlaneFloor(0)) & 0xFF)].objects.objects)
                if (o.x && o.y && !o.mask && o.kind != ObjectKind::Part && o.kind != ObjectKind::RandomEnemy &&
                    *o.x >= 0 && *o.y >= 0 && *o.x < width && *o.y < height)
                    inRoom.insert({rx * width + *o.x, ry * height + *o.y});
    std::map<std::string, int> checked;
    for (auto it = std::sregex_iterator(text.begin() + static_cast<long>(layer), text.end(), object);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string type = m[2], properties = m[7];
        const int x = std::stoi(m[3]), y = std::stoi(m[4]);
        SCOPED_TRACE(type + " " + std::string(m[1]) + " at " + std::to_string(x) + "," + std::to_string(y));
        const auto has = [&](const std::string& property) { return properties.find(property) != std::string::npos; };
        if (type == "chest") {
            ASSERT_TRUE(m[5].matched);
            const bool used = has("name=\"used\" type=\"bool\" value=\"true\"");
            EXPECT_TRUE(shows(x, y, std::stoi(m[5]), std::stoi(m[6]),
                              used ? std::optional<uint32_t>(MarkerColour(MarkerKind::Chest)) : std::nullopt));
            ++checked[type];
        } else if (type == "warp" && has("value=\"warp-position\"")) {
            ASSERT_TRUE(m[5].matched);
            EXPECT_TRUE(shows(x, y, std::stoi(m[5]), std::stoi(m[6]), MarkerColour(MarkerKind::WarpTile)));
            ++checked[type];
        } else if (type == "object" && inRoom.erase({x, y})) {
            // Unconditional shapes are drawn filled, centred on their point.
            EXPECT_NE(colour(a, x, y), colour(b, x, y)) << "no marker under the point";
            ++checked[type];
        }
    }
    EXPECT_GE(checked["chest"], 3);
    EXPECT_GE(checked["warp"], 2);
    EXPECT_GE(checked["object"], 2);
    for (const auto& [x, y] : inRoom) ADD_FAILURE() << "no object at " << x << "," << y << " in the map";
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
                         [](const auto& test) { return std::string(test.param == Ages ? "Ages" : "Seasons"); });

}  // namespace
}  // namespace quillot

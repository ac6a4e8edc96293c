// quillot-export tmx and all-tmx: the maps Tiled's own renderer
// (tmxrasterizer, from Debian's tiled package) draws from our files are the
// plane export's pictures; the tilesets are the tileset export's sheets; the
// room objects carry each room's numbers; batches share tilesets and give
// the same bytes whatever the thread count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "export/rooms/RoomFacts.h"
#include "export/tiled/TiledContents.h"
#include "export/tiled/TiledMap.h"
#include "model/GameData.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

int RunCli(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::ostringstream o, err;
    const int status = cli::Run(args, cli::Streams{o, err, false});
    // Nothing to complain of; -v ends with the count of files and threads,
    // a batch without it with its summary.
    const bool verbose = std::find(args.begin(), args.end(), "-v") != args.end();
    if (verbose) EXPECT_TRUE(std::regex_match(err.str(), std::regex("quillot-export: [0-9]+ files written by [0-9]+ threads?\n")))
                     << err.str();
    else EXPECT_EQ(test::WithoutSummary(err.str()), "");
    if (out != nullptr) *out = o.str();
    return status;
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

bool HaveRasterizer() { return std::system("command -v tmxrasterizer > /dev/null 2>&1") == 0; }
bool HaveTiled() { return std::system("command -v tiled > /dev/null 2>&1") == 0; }

// The value of `attribute` in the first tag of `text` starting with `tag`.
int Attribute(const std::string& text, const std::string& tag, const std::string& attribute) {
    std::smatch match;
    const std::regex pattern("<" + tag + " [^>]*\\b" + attribute + "=\"([0-9]+)\"");
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

// Every value of `attribute` in the tags named `tag`, in file order.
std::vector<int> Attributes(const std::string& text, const std::string& tag, const std::string& attribute) {
    std::vector<int> values;
    const std::regex pattern("<" + tag + " [^>]*\\b" + attribute + "=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        values.push_back(std::stoi((*it)[1]));
    return values;
}

class TiledMap : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(GetParam()));
        rom = folder.File("fixture.gbc");
        test::WriteFile(rom, image);
        game.Attach(image);
    }
    Bytes image;
    std::string rom;
    GameData game;
    test::TempFolder folder;
};

// Plane 0 mixes small rooms of two areas; plane 19 is a dungeon floor of
// large rooms, 15 of their 16 columns shown.
TEST_P(TiledMap, TiledDrawsThePlanePicture) {
    if (!HaveRasterizer()) GTEST_SKIP() << "tmxrasterizer is not installed (tools/install-deps.sh installs tiled)";
    for (const int plane : {0, 19}) {
        SCOPED_TRACE(plane);
        const std::string tmx = folder.File("map" + std::to_string(plane) + ".tmx");
        ASSERT_EQ(RunCli({"tmx", rom, std::to_string(plane), tmx}), cli::kSuccess);
        ASSERT_EQ(RunCli({"plane", rom, std::to_string(plane), folder.File("plane.png")}), cli::kSuccess);
        const std::string rendered = folder.File("tiled.png");
        const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --show-layer " +
                                    std::string(kTiledTileLayer) + " '" + tmx + "' '" + rendered +
                                    "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        test::PngContents tiled, plain;
        std::string error;
        ASSERT_TRUE(test::ReadPng(rendered, tiled, error)) << error;
        ASSERT_TRUE(test::ReadPng(folder.File("plane.png"), plain, error)) << error;
        ASSERT_EQ(tiled.width, plain.width);
        ASSERT_EQ(tiled.height, plain.height);
        ASSERT_TRUE(tiled.colourType == 2 || tiled.colourType == 6) << tiled.colourType;
        const size_t channels = tiled.colourType == 6 ? 4 : 3;
        // Every grid cell is a room here, so every pixel is drawn.
        size_t differing = 0;
        for (size_t i = 0; i < static_cast<size_t>(plain.width) * plain.height; ++i) {
            const bool opaque = channels == 3 || tiled.pixels[i * 4 + 3] == 255;
            const bool same = opaque && std::equal(plain.pixels.begin() + static_cast<long>(i * 3),
                                                   plain.pixels.begin() + static_cast<long>(i * 3 + 3),
                                                   tiled.pixels.begin() + static_cast<long>(i * channels));
            differing += same ? 0 : 1;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST_P(TiledMap, TilesetsAndRoomObjects) {
    const int plane = 0;
    const std::string tmx = folder.File("out/map.tmx");
    std::filesystem::create_directory(folder.File("out"));
    std::string listed;
    ASSERT_EQ(RunCli({"tmx", "-v", rom, "0", tmx}, &listed), cli::kSuccess);
    const std::string text = ReadText(tmx);

    // One tileset per area and season of the plane's rooms, each the sheet
    // the tileset command writes, referenced by the map in gid order.
    const std::vector<TiledTileset> tilesets = PlaneTiledTilesets(game, plane);
    ASSERT_GE(tilesets.size(), 2u);
    std::string expectedListing;
    for (size_t t = 0; t < tilesets.size(); ++t) {
        const std::string name = TiledTilesetName(tilesets[t]);
        SCOPED_TRACE(name);
        const std::string sheet = folder.File("out/" + name + ".png");
        expectedListing += sheet + "\n" + folder.File("out/" + name + ".tsx") + "\n";
        ASSERT_EQ(RunCli({"tileset", rom, std::to_string(tilesets[t].area),
                          std::to_string(std::max(0, tilesets[t].season)), folder.File("sheet.png")}),
                  cli::kSuccess);
        EXPECT_TRUE(test::ReadFileBytes(sheet) == test::ReadFileBytes(folder.File("sheet.png")));
        EXPECT_NE(ReadText(folder.File("out/" + name + ".tsx")).find("<image source=\"" + name + ".png\""),
                  std::string::npos);
        EXPECT_NE(text.find("<tileset firstgid=\"" + std::to_string(1 + 256 * t) + "\" source=\"" + name + ".tsx\"/>"),
                  std::string::npos);
    }
    EXPECT_EQ(listed, expectedListing + tmx + "\n");

    // A rectangle with the room's numbers for every room.
    const PlaneSize size = game.PlaneDimensions(plane);
    for (const RoomFacts& room : PlaneRooms(game, plane)) {
        std::ostringstream object;
        object << "name=\"room " << room.x << "," << room.y << "\" x=\"" << room.x * size.metatilesAcross * 16
               << "\" y=\"" << room.y * size.metatilesDown * 16 << "\" width=\"" << size.metatilesAcross * 16
               << "\" height=\"" << size.metatilesDown * 16 << "\">\n   <properties>\n"
               << "    <property name=\"room\" type=\"int\" value=\"" << room.room << "\"/>\n"
               << "    <property name=\"area\" type=\"int\" value=\"" << room.area << "\"/>\n"
               << "    <property name=\"layoutGroup\" type=\"int\" value=\"" << room.layoutGroup << "\"/>";
        EXPECT_NE(text.find(object.str()), std::string::npos) << object.str();
    }
    EXPECT_NE(text.find("<data encoding=\"csv\">"), std::string::npos);
    EXPECT_NE(text.find("orientation=\"orthogonal\""), std::string::npos);
}

TEST_P(TiledMap, AllPlanesShareTilesetsWhateverTheThreadCount) {
    std::set<std::string> expected;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        expected.insert("plane" + HexDigits(static_cast<uint32_t>(p), 2) + ".tmx");
        for (const TiledTileset& tileset : PlaneTiledTilesets(game, p)) {
            expected.insert(TiledTilesetName(tileset) + ".tsx");
            expected.insert(TiledTilesetName(tileset) + ".png");
        }
    }
    std::vector<std::vector<uint8_t>> first;
    for (const char* jobs : {"1", "3"}) {
        const std::string dir = folder.File(std::string("all") + jobs);  // made by the command
        ASSERT_EQ(RunCli({"all-tmx", rom, dir, "--jobs", jobs}), cli::kSuccess);
        std::set<std::string> written;
        std::vector<std::vector<uint8_t>> contents;
        for (const std::string& name : expected) contents.push_back(test::ReadFileBytes(dir + "/" + name));
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            written.insert(entry.path().filename().string());
        EXPECT_EQ(written, expected);
        if (first.empty()) first = contents;
        else EXPECT_TRUE(contents == first);
    }
}

// The ids Tiled keeps for a map: every object and layer id unique and
// positive, and the next free ids above them all, so that what a person adds
// in Tiled gets an id of its own. Tiled's own reading of the file (its JSON
// export) has the same ids.
TEST_P(TiledMap, ObjectAndLayerIdsAreFreshForTiled) {
    for (const int plane : {0, 19}) {
        SCOPED_TRACE(plane);
        const std::string tmx = folder.File("ids" + std::to_string(plane) + ".tmx");
        ASSERT_EQ(RunCli({"tmx", rom, std::to_string(plane), tmx}), cli::kSuccess);
        const std::string text = ReadText(tmx);
        const std::vector<int> objects = Attributes(text, "object", "id");
        std::vector<int> layers = Attributes(text, "layer", "id");
        for (const int id : Attributes(text, "objectgroup", "id")) layers.push_back(id);
        const int nextObject = Attribute(text, "map", "nextobjectid");
        const int nextLayer = Attribute(text, "map", "nextlayerid");

        // A rectangle per room, then the rooms' contents (always at least
        // one on these cartridges).
        ASSERT_GT(objects.size(), PlaneRooms(game, plane).size());
        ASSERT_EQ(layers.size(), 3u);
        for (const auto& [ids, next] : {std::pair{objects, nextObject}, std::pair{layers, nextLayer}}) {
            EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "ids used twice";
            EXPECT_GE(*std::min_element(ids.begin(), ids.end()), 1);
            EXPECT_GT(next, *std::max_element(ids.begin(), ids.end()));
        }

        if (!HaveTiled()) continue;
        const std::string json = folder.File("tiled" + std::to_string(plane) + ".json");
        const std::string command = "cd '" + folder.Path().string() + "' && HOME=. XDG_CONFIG_HOME=. "
                                    "XDG_RUNTIME_DIR=. QT_QPA_PLATFORM=offscreen tiled --export-map json '" +
                                    tmx + "' '" + json + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const nlohmann::json read = nlohmann::json::parse(ReadText(json));
        EXPECT_EQ(read.at("nextobjectid"), nextObject);
        EXPECT_EQ(read.at("nextlayerid"), nextLayer);
        // Tiled reads one rectangle per room, in the file's order, with the
        // room's numbers, then the contents layer.
        std::vector<int> tiledObjects;
        std::vector<std::string> objectLayers;
        const std::vector<RoomFacts> rooms = PlaneRooms(game, plane);
        const PlaneSize size = game.PlaneDimensions(plane);
        for (const nlohmann::json& layer : read.at("layers")) {
            if (!layer.contains("objects")) continue;
            objectLayers.push_back(layer.at("name"));
            const bool roomLayer = layer.at("name") == kTiledRoomLayer;
            size_t i = 0;
            for (const nlohmann::json& object : layer.at("objects")) {
                tiledObjects.push_back(object.at("id"));
                if (!roomLayer || i >= rooms.size()) continue;
                const RoomFacts& room = rooms[i++];
                EXPECT_EQ(object.at("name"), "room " + std::to_string(room.x) + "," + std::to_string(room.y));
                EXPECT_EQ(object.at("x"), room.x * size.metatilesAcross * 16);
                EXPECT_EQ(object.at("y"), room.y * size.metatilesDown * 16);
                std::map<std::string, int> properties;
                for (const nlohmann::json& property : object.at("properties"))
                    properties[property.at("name")] = property.at("value");
                EXPECT_EQ(properties, (std::map<std::string, int>{
                                          {"room", room.room}, {"area", room.area}, {"layoutGroup", room.layoutGroup}}));
            }
        }
        EXPECT_EQ(objectLayers, (std::vector<std::string>{kTiledRoomLayer, kTiledContentsLayer}));
        EXPECT_EQ(tiledObjects, objects);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, TiledMap, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return test.param == Ages ? "Ages" : "Seasons"; });

}  // namespace
}  // namespace quillot

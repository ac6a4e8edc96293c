// The "sprites" layer of tmx/all-tmx --sprites: Tiled's own renderer, with
// the rooms' and the contents' layers hidden, draws each map as the plane
// export draws the plane with --sprites, on a synthetic cartridge whose
// objects the builder describes; without --sprites the maps have no such
// layer and no sprites.tsx.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "export/tiled/TiledContents.h"
#include "export/tiled/TiledMap.h"
#include "export/tiled/TiledSprites.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

int Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, cli::Streams{out, err, false});
    EXPECT_EQ(test::WithoutSummary(err.str()), "") << args[0];
    return status;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HaveRenderer() { return std::system("command -v tmxrasterizer > /dev/null 2>&1") == 0; }

// Pixels where Tiled's picture of `tmx` (rooms and contents hidden) and the
// PNG at `plane` differ; every pixel when their sizes differ.
int DifferingPixels(const std::string& tmx, const std::string& plane, const std::string& rendered) {
    const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --hide-layer " +
                                std::string(kTiledRoomLayer) + " --hide-layer " + kTiledContentsLayer + " '" + tmx +
                                "' '" + rendered + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    test::PngContents tiled, plain;
    std::string error;
    EXPECT_TRUE(test::ReadPng(rendered, tiled, error)) << error;
    EXPECT_TRUE(test::ReadPng(plane, plain, error)) << error;
    EXPECT_EQ(tiled.width, plain.width);
    EXPECT_EQ(tiled.height, plain.height);
    if (tiled.width != plain.width || tiled.height != plain.height) return static_cast<int>(plain.width * plain.height);
    const size_t tiledChannels = tiled.colourType == 6 ? 4 : 3;
    const size_t plainChannels = plain.colourType == 6 ? 4 : 3;
    int differing = 0;
    for (size_t i = 0; i < static_cast<size_t>(plain.width) * plain.height; ++i)
        differing += std::equal(plain.pixels.begin() + static_cast<long>(i * plainChannels),
                                plain.pixels.begin() + static_cast<long>(i * plainChannels + 3),
                                tiled.pixels.begin() + static_cast<long>(i * tiledChannels))
                         ? 0
                         : 1;
    return differing;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

constexpr char kNoRenderer[] = "tmxrasterizer is not installed (tools/install-deps.sh installs tiled)";

class TiledSprites : public ::testing::TestWithParam<std::tuple<GameId, bool>> {
protected:
    void SetUp() override {
        cart::CartridgeDescription desc = test::TwoAreaDescription(std::get<0>(GetParam()));
        desc.contents = test::SampleContents(std::get<0>(GetParam()));
        // Objects moved into their room's top-left corner, where the room cuts their sprites.
        if (std::get<1>(GetParam()))
            for (cart::ObjectStreamDesc& stream : desc.contents->objectStreams)
                for (cart::ObjectOpDesc& op : stream.ops)
                    if ((op.opcode & 0x0F) == 0x02)
                        for (Bytes& entry : op.entries) entry[entry.size() - 2] = entry[entry.size() - 1] = 0x02;
        test::AddSampleSprites(desc);
        image = test::BuildTwoAreaCartridge(desc);
        rom = folder.File("sprites.gbc");
        test::WriteFile(rom, image);
        game.Attach(image);
    }
    Bytes image;
    test::TempFolder folder;
    std::string rom;
    GameData game;
};

// Every plane of all-tmx --sprites against plane --sprites, pixel for
// pixel, with one shared sprites.tsx whose pictures all exist.
TEST_P(TiledSprites, RendererDrawsThePlanesSprites) {
    const std::string dir = folder.File("maps");
    ASSERT_EQ(Cli({"all-tmx", "--sprites", "--jobs", "3", rom, dir}), cli::kSuccess);
    const std::string tsx = ReadText(dir + "/" + kTiledSpriteTileset + ".tsx");
    const std::regex source("source=\"([^\"]+)\"");
    size_t pictures = 0;
    for (auto it = std::sregex_iterator(tsx.begin(), tsx.end(), source); it != std::sregex_iterator(); ++it, ++pictures)
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + (*it)[1].str())) << (*it)[1].str();
    EXPECT_GT(pictures, 0u);

    ObjectSpriteBook book(game.Image());
    size_t drawn = 0, planesWithSprites = 0;
    for (int plane = 0; plane < game.PlaneCount(); ++plane) {
        const std::string name = "plane" + HexDigits(static_cast<uint32_t>(plane), 2) + ".tmx";
        const std::string tmx = ReadText(dir + "/" + name);
        const size_t objects = PlaneTiledSprites(game, plane, book).size();
        drawn += objects;
        EXPECT_EQ(Count(tmx, " gid=\""), objects) << name;
        EXPECT_NE(tmx.find("name=\"sprites\" draworder=\"index\""), std::string::npos) << name;
        // Planes without sprites are the plain maps' (TiledExactness draws those).
        if (objects == 0) continue;
        // A whole-group plane dims the rooms nothing else shows, and a Tiled
        // map has no dimmed tiles: its pixels are compared on the map planes.
        if (plane >= game.Tables().mapPlaneCount) continue;
        ++planesWithSprites;
        const std::string png = folder.File("plane" + std::to_string(plane) + ".png");
        ASSERT_EQ(Cli({"plane", "--sprites", rom, std::to_string(plane), png}), cli::kSuccess);
        if (!HaveRenderer()) continue;
        EXPECT_EQ(DifferingPixels(dir + "/" + name, png, folder.File("tiled" + std::to_string(plane) + ".png")), 0)
            << name;
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_GT(planesWithSprites, 0u);
    // The corner case writes parts of pictures.
    EXPECT_EQ(tsx.find("_c") != std::string::npos, std::get<1>(GetParam()));
    if (!HaveRenderer()) GTEST_SKIP() << kNoRenderer;
}

// tmx --sprites: the layer on top, after "contents", numbered on from its
// objects; without --sprites neither the layer nor its tileset.
TEST_P(TiledSprites, LayerOnlyWithTheOption) {
    const std::string plainMap = folder.File("plain/map.tmx");
    const std::string spriteMap = folder.File("sprites/map.tmx");
    std::filesystem::create_directories(folder.File("plain"));
    std::filesystem::create_directories(folder.File("sprites"));
    ASSERT_EQ(Cli({"tmx", rom, "0", plainMap}), cli::kSuccess);
    ASSERT_EQ(Cli({"tmx", "--sprites", rom, "0", spriteMap}), cli::kSuccess);
    const std::string plain = ReadText(plainMap), sprites = ReadText(spriteMap);
    EXPECT_EQ(plain.find("sprites"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.File("plain/sprites.tsx")));
    ASSERT_TRUE(std::filesystem::exists(folder.File("sprites/sprites.tsx")));
    EXPECT_NE(sprites.find("source=\"sprites.tsx\""), std::string::npos);
    const size_t contents = sprites.find("name=\"contents\"");
    const size_t layer = sprites.find("<objectgroup id=\"4\" name=\"sprites\"");
    ASSERT_NE(layer, std::string::npos);
    EXPECT_LT(contents, layer);
    // Object ids run on without a gap or a repeat.
    std::smatch next;
    ASSERT_TRUE(std::regex_search(sprites, next, std::regex("nextobjectid=\"([0-9]+)\"")));
    EXPECT_EQ(std::stoul(next[1].str()), Count(sprites, "<object id=\"") + 1);
    EXPECT_NE(sprites.find("nextlayerid=\"5\""), std::string::npos);
    if (!HaveRenderer()) GTEST_SKIP() << kNoRenderer;
    const std::string png = folder.File("plane.png");
    ASSERT_EQ(Cli({"plane", "--sprites", rom, "0", png}), cli::kSuccess);
    EXPECT_EQ(DifferingPixels(spriteMap, png, folder.File("tiled.png")), 0);
    // The plain map lacks exactly the sprites.
    EXPECT_GT(DifferingPixels(plainMap, png, folder.File("tiled-plain.png")), 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, TiledSprites,
                         ::testing::Combine(::testing::Values(Ages, Seasons), ::testing::Bool()), [](const auto& test) {
                             return std::string(std::get<0>(test.param) == Ages ? "Ages" : "Seasons") +
                                    (std::get<1>(test.param) ? "InCorners" : "");
                         });

}  // namespace
}  // namespace quillot

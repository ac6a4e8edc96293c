// A plane whose later area finds what an earlier one left in memory: its
// rooms are drawn with a sheet other than the area's own. The Tiled map
// gives that sheet a tileset of its own, so Tiled's renderer draws the plane
// export's picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "export/cli/CommandLine.h"
#include "export/rooms/RoomFacts.h"
#include "export/tiled/TiledMap.h"
#include "export/tiled/TiledSheets.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

// Area 2's tileset list unpacks only the first half of its metatile mapping
// (its first entry lost the "more entries follow" bit), so metatiles 128-255
// keep whatever the tileset loaded before it left in work RAM: nothing when
// the area is loaded alone, area 1's mapping on the plane, where area 1 is
// drawn first.
Bytes LeftoverMapping(GameId game) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(game);
    desc.tilesets[2].entries = 2;
    Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData probe;
    probe.Attach(image);
    const int list = probe.BankWord(kGfxTableBank, probe.Tables().tilesetLayoutTable + 2 * 2);
    const size_t sizeHigh = static_cast<size_t>(kGfxTableBank) * 0x4000 + static_cast<size_t>(list - 0x4000) + 6;
    EXPECT_TRUE(image.at(sizeHigh) & 0x80);
    image[sizeHigh] &= 0x7F;
    return image;
}

int Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, cli::Streams{out, err, false});
    EXPECT_EQ(err.str(), "");
    return status;
}

class TiledExactness : public ::testing::TestWithParam<GameId> {};

TEST_P(TiledExactness, LeftoverGraphicsGetATilesetOfTheirOwn) {
    const Bytes image = LeftoverMapping(GetParam());
    GameData game;
    game.Attach(image);
    // The fault's condition: area 2's rooms are drawn with another sheet.
    const TiledPlaneWalk walk = WalkTiledPlane(game, 0, PlaneRooms(game, 0));
    ASSERT_EQ(walk.variantSheets.size(), 1u);
    const TiledTileset variant = walk.variantSheets.begin()->first;
    EXPECT_EQ(variant.area, 2);
    const std::vector<TiledTileset> tilesets = PlaneTiledTilesets(game, 0);
    EXPECT_NE(std::find(tilesets.begin(), tilesets.end(), variant), tilesets.end());
    EXPECT_NE(std::find(tilesets.begin(), tilesets.end(), TiledTileset{1, GetParam() == Seasons ? 0 : -1}),
              tilesets.end());

    test::TempFolder folder;
    const std::string rom = folder.File("leftover.gbc");
    test::WriteFile(rom, image);
    const std::string tmx = folder.File("map.tmx");
    ASSERT_EQ(Cli({"tmx", rom, "0", tmx}), cli::kSuccess);
    ASSERT_EQ(Cli({"plane", rom, "0", folder.File("plane.png")}), cli::kSuccess);
    test::PngContents sheet;
    std::string error;
    ASSERT_TRUE(test::ReadPng(folder.File(TiledTilesetName(variant) + ".png"), sheet, error)) << error;
    EXPECT_EQ(sheet.colourType, 2);

    if (std::system("command -v tmxrasterizer > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed (tools/install-deps.sh installs tiled)";
    const std::string rendered = folder.File("tiled.png");
    const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --show-layer " +
                                std::string(kTiledTileLayer) + " '" + tmx + "' '" + rendered + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    test::PngContents tiled, plain;
    ASSERT_TRUE(test::ReadPng(rendered, tiled, error)) << error;
    ASSERT_TRUE(test::ReadPng(folder.File("plane.png"), plain, error)) << error;
    ASSERT_EQ(tiled.width, plain.width);
    ASSERT_EQ(tiled.height, plain.height);
    const size_t channels = tiled.colourType == 6 ? 4 : 3;
    size_t differing = 0;
    for (size_t i = 0; i < static_cast<size_t>(plain.width) * plain.height; ++i)
        differing += std::equal(plain.pixels.begin() + static_cast<long>(i * 3),
                                plain.pixels.begin() + static_cast<long>(i * 3 + 3),
                                tiled.pixels.begin() + static_cast<long>(i * channels))
                         ? 0
                         : 1;
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothGames, TiledExactness, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return std::string(test.param == Ages ? "Ages" : "Seasons"); });

}  // namespace
}  // namespace quillot

// Tiled's renderer draws a map as the plane export draws its plane: where a
// later area finds what an earlier one left in memory (its rooms are drawn
// with a sheet other than the area's own, which gets a tileset of its own),
// and where rooms take layouts larger than the plane's rooms.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/cartbuilder/CartridgeBuilder.h"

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
    cart::SealChecksums(image);  // a cartridge made so, not a modified one
    return image;
}

int Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, cli::Streams{out, err, false});
    EXPECT_EQ(err.str(), "");
    return status;
}

// Writes the map and the plane picture of plane 0 into `folder`, draws the
// map with Tiled's own renderer and counts the pixels where the two differ;
// -1 when the renderer is missing.
int DifferingPixels(const Bytes& image, const test::TempFolder& folder) {
    const std::string rom = folder.File("image.gbc");
    test::WriteFile(rom, image);
    const std::string tmx = folder.File("map.tmx");
    EXPECT_EQ(Cli({"tmx", rom, "0", tmx}), cli::kSuccess);
    EXPECT_EQ(Cli({"plane", rom, "0", folder.File("plane.png")}), cli::kSuccess);
    if (std::system("command -v tmxrasterizer > /dev/null 2>&1") != 0) return -1;
    const std::string rendered = folder.File("tiled.png");
    const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --show-layer " +
                                std::string(kTiledTileLayer) + " '" + tmx + "' '" + rendered + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    test::PngContents tiled, plain;
    std::string error;
    EXPECT_TRUE(test::ReadPng(rendered, tiled, error)) << error;
    EXPECT_TRUE(test::ReadPng(folder.File("plane.png"), plain, error)) << error;
    EXPECT_EQ(tiled.width, plain.width);
    EXPECT_EQ(tiled.height, plain.height);
    if (tiled.width != plain.width || tiled.height != plain.height) return static_cast<int>(plain.width * plain.height);
    const size_t channels = tiled.colourType == 6 ? 4 : 3;
    int differing = 0;
    for (size_t i = 0; i < static_cast<size_t>(plain.width) * plain.height; ++i)
        differing += std::equal(plain.pixels.begin() + static_cast<long>(i * 3),
                                plain.pixels.begin() + static_cast<long>(i * 3 + 3),
                                tiled.pixels.begin() + static_cast<long>(i * channels))
                         ? 0
                         : 1;
    return differing;
}

constexpr char kNoRenderer[] = "tmxrasterizer is not installed (tools/install-deps.sh installs tiled)";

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
    const int differing = DifferingPixels(image, folder);
    test::PngContents sheet;
    std::string error;
    ASSERT_TRUE(test::ReadPng(folder.File(TiledTilesetName(variant) + ".png"), sheet, error)) << error;
    EXPECT_EQ(sheet.colourType, 2);
    if (differing < 0) GTEST_SKIP() << kNoRenderer;
    EXPECT_EQ(differing, 0);
}

// Three overworld rooms take a large layout (16 x 11) in a plane of 10 x 8
// rooms: the plane draws each over its neighbours to the right and below,
// in its walk's order, and so must the map's cells.
TEST_P(TiledExactness, LargeLayoutsInSmallRoomsCoverTheirNeighbours) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
    for (const int room : {0x11, 0x12, 0x21}) desc.roomAreas[0][static_cast<size_t>(room)] = 3;
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    ASSERT_FALSE(game.PlaneHasLargeRooms(0));
    const TiledPlaneWalk walk = WalkTiledPlane(game, 0, PlaneRooms(game, 0));
    ASSERT_EQ(walk.layouts[0x11].Width(), 16);
    // The large rooms are drawn after their small neighbours.
    const auto drawn = [&](size_t room) { return std::find(walk.order.begin(), walk.order.end(), room); };
    EXPECT_LT(drawn(0x22), drawn(0x11));
    EXPECT_LT(drawn(0x11), drawn(0x12));

    test::TempFolder folder;
    const int differing = DifferingPixels(image, folder);
    if (differing < 0) GTEST_SKIP() << kNoRenderer;
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, TiledExactness, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return std::string(test.param == Ages ? "Ages" : "Seasons"); });

}  // namespace
}  // namespace quillot

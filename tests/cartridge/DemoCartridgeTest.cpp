// The demo cartridge newcomers see: the model shows every room as the
// description means it, the first room carries the signboard, the areas
// look different from each other and the fixed room lists are populated.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/GameData.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/RoomCheck.h"
#include "tools/demo/DemoCartridge.h"
#include "tools/demo/DemoDungeon.h"
#include "tools/demo/DemoOverworld.h"
#include "tools/demo/DemoTiles.h"

namespace quillot::demo {
namespace {

class DemoCartridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desc_ = new cart::CartridgeDescription(MakeDemoDescription());
        built_ = new cart::BuildResult(cart::BuildCartridge(*desc_));
    }
    static void TearDownTestSuite() {
        delete built_;
        delete desc_;
    }
    void SetUp() override {
        ASSERT_TRUE(built_->Ok()) << built_->error;
        model_.Attach(built_->image);
    }
    static cart::CartridgeDescription* desc_;
    static cart::BuildResult* built_;
    GameData model_;
};
cart::CartridgeDescription* DemoCartridge::desc_ = nullptr;
cart::BuildResult* DemoCartridge::built_ = nullptr;

TEST_F(DemoCartridge, IsAnAgesImageThatBuildsTheSameEveryTime) {
    EXPECT_EQ(model_.Game(), Ages);
    EXPECT_EQ(built_->image.size() % 0x4000, 0u);
    EXPECT_EQ(cart::BuildCartridge(MakeDemoDescription()).image, built_->image);
}

TEST_F(DemoCartridge, EveryRoomOfEveryPlaneShowsWhatTheDescriptionMeans) {
    cart::RoomOracle oracle(*desc_);
    EXPECT_TRUE(test::EveryRoomMatches(model_, oracle, Ages));
}

TEST_F(DemoCartridge, TheFirstRoomCarriesTheSignboard) {
    const MetatileSheet land = LandSheet();
    model_.SelectRoom({0, 0, 0, false});
    const auto& cells = model_.RoomLayout().Pixels();
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(cells[static_cast<size_t>(20 + 2 + col)], land["hello1_" + std::to_string(col)]);
        EXPECT_EQ(cells[static_cast<size_t>(30 + 2 + col)], land["hello2_" + std::to_string(col)]);
    }
    // The board's first text line reads QUILLOT, tile by tile.
    const std::string text = "QUILLOT ";
    const auto& table = desc_->tilesets.at(0).metatiles;
    for (size_t i = 0; i < text.size(); ++i) {
        const int tileCol = static_cast<int>(i) + 1;  // after the board's left edge
        const auto& m = table[land["hello1_" + std::to_string(tileCol / 2)]];
        EXPECT_EQ(m.tiles[static_cast<size_t>(2 + tileCol % 2)], FontTile(text[i])) << "letter " << i;
    }
}

TEST_F(DemoCartridge, AreasLookDifferent) {
    // Each look has palettes of its own (the treasure rooms of both
    // dungeon groups share one).
    std::set<Bytes> palettes;
    std::set<int> sets;
    for (const auto& [area, description] : desc_->areas)
        if (sets.insert(description.record.palette).second)
            palettes.insert(cart::ExpectedPaletteRam(*desc_, description.record.palette));
    EXPECT_EQ(palettes.size(), sets.size());
    EXPECT_GE(sets.size(), 10u);

    // The present overworld mixes fields, the lake and the town.
    std::set<int> areas;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) areas.insert(model_.RoomAreaAt(x, y, 0));
    EXPECT_EQ(areas, (std::set<int>{kField, kLake, kTown}));
}

TEST_F(DemoCartridge, PlanesWithRoomsShowMoreThanOneKindOfRoom) {
    const int populated[] = {0, 1, 2, 3, 4, 6, 8, 18, 21, 30, 31};
    for (int plane : populated) {
        std::set<std::vector<uint8_t>> layouts;
        const int grid = model_.PlaneGridWidth(plane);
        for (int y = 0; y < grid; ++y)
            for (int x = 0; x < grid; ++x) {
                model_.SelectRoomLayout({plane, x, y, false});
                layouts.insert(model_.RoomLayout().Pixels());
            }
        EXPECT_GE(layouts.size(), 3u) << "plane " << plane;
    }
}

TEST_F(DemoCartridge, FixedRoomListsAreTreasureRooms) {
    const cart::ExpectedRoom empty = cart::RoomOracle(*desc_).Expect(0, 0, 7, false, -1);  // a dark cell
    cart::RoomOracle oracle(*desc_);
    // Ages list -2: rooms 0xD0-0xD4 of group 4 in the first five cells.
    for (int p = 0; p < 5; ++p) {
        const cart::ExpectedRoom e = oracle.Expect(p, 0, 30, false, -1);
        EXPECT_EQ(e.room, 0xD0 + p);
        EXPECT_EQ(e.area, kTreasure);
        EXPECT_NE(e.cells, empty.cells);
    }
    // Ages list -3: 0x00-0x0F, 0xAB-0xAE, 0xF6-0xFB of group 5.
    for (int p : {0, 15, 16, 19, 24, 29}) {
        const cart::ExpectedRoom e = oracle.Expect(p % 8, p / 8, 31, false, -1);
        EXPECT_EQ(e.area, kDeepTreasure) << "cell " << p;
        EXPECT_NE(e.cells, empty.cells) << "cell " << p << " looks like an empty cell";
    }
}

}  // namespace
}  // namespace quillot::demo

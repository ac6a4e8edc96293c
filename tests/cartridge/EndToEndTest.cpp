// Built images through the whole model: area loads give the palettes, video
// RAM, tiles and metatiles the description describes, and every room of every plane
// is drawn as composed directly from the description's uncompressed data.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "model/GameData.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/RoomCheck.h"
#include "tests/support/TestCartridges.h"

namespace quillot::cart {
namespace {

struct Built {
    CartridgeDescription desc;
    BuildResult result;
};

// One image per game for the whole suite: building it is the slow part.
const Built& BuiltFor(GameId game) {
    static std::map<GameId, std::unique_ptr<Built>> cache;
    auto& slot = cache[game];
    if (!slot) {
        slot = std::make_unique<Built>();
        slot->desc = test::MakeTestDescription(game);
        slot->result = BuildCartridge(slot->desc);
    }
    return *slot;
}

std::string GameName(GameId game) { return game == Ages ? "Ages" : "Seasons"; }

class EndToEnd : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        built_ = &BuiltFor(GetParam());
        ASSERT_TRUE(built_->result.Ok()) << built_->result.error;
        model_.Attach(built_->result.image);
        ASSERT_EQ(model_.Game(), GetParam());
    }

    const Built* built_ = nullptr;
    GameData model_;
};

TEST_P(EndToEnd, AreaLoadsGiveTheDescribedGraphicsAndPalettes) {
    const CartridgeDescription& desc = built_->desc;
    for (const auto& [area, description] : desc.areas) {
        const int seasons = description.seasons ? 4 : 1;
        for (int season = 0; season < seasons; ++season) {
            SCOPED_TRACE("area " + std::to_string(area) + " season " + std::to_string(season));
            const AreaRecordDesc r = ExpectedAreaRecord(desc, area, season);
            model_.LoadArea(area, season);
            const Bytes vram = ExpectedVram(desc, r.primaryGfx, r.secondaryGfx, r.animation);
            const auto tiles = ExpectedTiles(vram);
            EXPECT_EQ(model_.Memory().vram, vram);
            EXPECT_EQ(model_.Memory().paletteRam, ExpectedPaletteRam(desc, r.palette));
            EXPECT_EQ(model_.Colours(), ExpectedRgbPalette(ExpectedPaletteRam(desc, r.palette)));
            EXPECT_EQ(model_.Loaded().tilesetKey, ExpectedTilesetKey(desc.game, r));
            EXPECT_EQ(model_.Loaded().flags1, r.flags1);
            EXPECT_EQ(model_.Loaded().flags2, r.flags2);
            ASSERT_EQ(model_.Tiles().size(), 1024u);
            for (int t = 0; t < 1024; ++t)
                ASSERT_EQ(model_.Tiles()[static_cast<size_t>(t)].Pixels(), tiles[static_cast<size_t>(t)].Pixels())
                    << "tile " << t;
            const auto metatiles = ExpectedMetatiles(ExpectedMetatileTable(desc, model_.Loaded().tilesetKey), tiles);
            for (int m = 0; m < 256; ++m)
                ASSERT_EQ(model_.Metatiles()[static_cast<size_t>(m)].Pixels(), metatiles[static_cast<size_t>(m)].Pixels())
                    << "metatile " << m;
        }
    }
}

TEST_P(EndToEnd, EveryRoomOfEveryPlane) {
    RoomOracle oracle(built_->desc);
    ASSERT_EQ(model_.PlaneCount(), ExpectedPlaneCount(GetParam()));
    EXPECT_TRUE(test::EveryRoomMatches(model_, oracle, GetParam()));
}

TEST_P(EndToEnd, AddTwoReadsTheOtherRoomGroups) {
    RoomOracle oracle(built_->desc);
    const GameId game = GetParam();
    // An overworld, a 16 x 16 plane of another group, dungeon floors of
    // groups 4 and 5, and both fixed room lists.
    const std::vector<int> planes = game == Ages ? std::vector<int>{0, 1, 6, 20, 30, 31}
                                                 : std::vector<int>{1, 4, 6, 22, 27, 28};
    for (int plane : planes)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_TRUE(test::RoomMatches(model_, oracle, x + 3, y + 5, plane, true, -1));
}

TEST_P(EndToEnd, SeasonOverrideChoosesTheSeasonRecord) {
    RoomOracle oracle(built_->desc);
    for (int season = 0; season < 4; ++season)
        for (int plane : {0, 3, 4})
            for (int room = 0; room < 256; room += 7)
                ASSERT_TRUE(test::RoomMatches(model_, oracle, room % 16, room / 16, plane, false, season));
}

TEST_P(EndToEnd, TheFixtureExercisesWhatItClaims) {
    // Guards the meaning of the tests above: the seasonal area really changes
    // with the season in Seasons, the palette-6 rule changes a metatile, and
    // rooms of the fixed lists have layouts of their own.
    const CartridgeDescription& desc = built_->desc;
    const auto plain = ExpectedMetatileTable(desc, 3);
    const auto ruled = ExpectedMetatileTable(desc, 3 | 0x100);
    int changed = 0;
    for (int m = 0; m < 256; ++m)
        changed += plain[static_cast<size_t>(m)].attributes != ruled[static_cast<size_t>(m)].attributes;
    EXPECT_GT(changed, 0);
    const int expectedKey = ExpectedTilesetKey(desc.game, desc.areas.at(test::kPaletteSixArea).record);
    EXPECT_EQ(expectedKey, GetParam() == Ages ? 0x103 : 0x003);
    EXPECT_EQ(ExpectedTilesetKey(desc.game, desc.areas.at(test::kNoPaletteSixArea).record), 3);

    // Transfers allowed to reach back do find earlier video RAM to copy:
    // the previous transfer's last bytes, and the cleared start.
    LzStats reach;
    EncodeGfxLzAfter(Bytes(32, 0x3C), desc.primaryGfx.at(0)[1].data, false, {}, &reach);
    EXPECT_GT(reach.priorReferences, 0);
    const Bytes& first = desc.primaryGfx.at(1)[0].data;
    EncodeGfxLzAfter(Bytes(2048, 0), Bytes(first.begin(), first.begin() + 2048), true, {}, &reach);
    EXPECT_GT(reach.priorReferences, 0);

    RoomOracle oracle(desc);
    const int fixedPlane = ExpectedPlaneCount(GetParam()) - 2;
    EXPECT_NE(oracle.Expect(1, 0, fixedPlane, false, -1).cells, oracle.Expect(0, 0, fixedPlane, false, -1).cells);
    if (GetParam() != Ages) {
        const Bytes& areas = desc.roomAreas[0];
        const int room = static_cast<int>(std::find_if(areas.begin(), areas.end(), [](uint8_t a) {
                                              return (a & 0x7F) == test::kSeasonalArea;
                                          }) - areas.begin());
        ASSERT_LT(room, 256);
        const ExpectedRoom spring = oracle.Expect(room % 16, room / 16, 0, false, -1);
        EXPECT_NE(spring.picture.Pixels(), oracle.Expect(room % 16, room / 16, 2, false, -1).picture.Pixels());
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, EndToEnd, ::testing::Values(Ages, Seasons),
                         [](const auto& info) { return GameName(info.param); });

}  // namespace
}  // namespace quillot::cart

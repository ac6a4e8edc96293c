// Area records, seasonal records and what loading an area loads.

#include <gtest/gtest.h>

#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

// Checks how an area number and a season lead to an eight-byte area record, and which graphics,
// palette and tileset loading that area brings in. The tests write records into a fixture image at
// the address computed here, attach it, and read the result back through AreaRecord,
// AreaLayoutGroup or the Loaded numbers. Records must be in the image before Attach, and LoadArea
// skips its work while the remembered area key still matches.
int AreaAddress(GameId id, int area) { return TablesFor(id).areaTable + 8 * area; }

TEST(Areas, SeasonalRecordsOfSeasons) {
    // An unrecognised image is read with the Seasons choices, seasons included.
    for (GameId id : {Seasons, Unknown}) {
        SCOPED_TRACE(id);
        ImageFixture fixture(id);
        // A first byte of 0xFF marks a seasonal area, and the next two bytes are the little-endian
        // address 0x4F10 of four records of eight bytes. Season 2 is therefore at 0x4F10 + 16 =
        // 0x4F20, and its byte 6 gives layout group 0x12.
        fixture.Put(4, AreaAddress(id, 3), {0xFF, 0x10, 0x4F});
        for (int season = 0; season < 4; ++season)
            fixture.Put(4, 0x4F10 + 8 * season, {season, 0, 0, 0, 0, 0, 0x10 + season, 0});
        GameData game;
        game.Attach(fixture.bytes);
        ASSERT_EQ(game.Game(), id);
        const MemoryCursor record = game.AreaRecord(3, 2);
        EXPECT_EQ(record.offset, static_cast<int32_t>(ImageFixture::Offset(4, 0x4F20)));
        EXPECT_EQ(game.AreaLayoutGroup(3, 2), 0x12);
        EXPECT_EQ(game.AreaLayoutGroup(3, 0), 0x10);
        EXPECT_TRUE(game.AreaHasSeasons(3));
        EXPECT_FALSE(game.AreaHasSeasons(4));
    }
}

TEST(Areas, AgesIgnoresTheSeason) {
    ImageFixture fixture(Ages);
    // The same leading bytes as a seasonal record, but here they are ordinary data: byte 6 of this
    // very record, 0x33, is the layout group.
    fixture.Put(4, AreaAddress(Ages, 3), {0xFF, 0x10, 0x4F, 0, 0, 0, 0x33, 0});
    GameData game;
    game.Attach(fixture.bytes);
    for (int season : {0, 1, 2, 3}) {
        EXPECT_EQ(game.AreaRecord(3, season).offset,
                  static_cast<int32_t>(ImageFixture::Offset(4, AreaAddress(Ages, 3))));
        EXPECT_EQ(game.AreaLayoutGroup(3, season), 0x33);
    }
    EXPECT_FALSE(game.AreaHasSeasons(3));
}

class LoadAreaTest : public testing::Test {
protected:
    // Starts from a new fixture and attaches again, so a test can call it once per case.
    void Build(GameId id, int flags1, int flags2) {
        fixture_ = ImageFixture(id);
        // Area 5: secondary 0x22, primary 0x33, palette 0x44, tileset 0x55, layout group 2, animation 0x77.
        fixture_.Put(4, AreaAddress(id, 5), {flags1, flags2, 0x22, 0x33, 0x44, 0x55, 0x02, 0x77});
        fixture_.Put(4, AreaAddress(id, 6), {0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0xFF});
        game_.Attach(fixture_.bytes);
    }
    ImageFixture fixture_;
    GameData game_;
};

TEST_F(LoadAreaTest, LoadsTheRecordsSetsAndRemembersTheWholeKey) {
    Build(Ages, 0x01, 0x02);
    game_.LoadArea(0x85, 1);
    // The key keeps the area number as given, bit 7 included, and adds 256 for each season,
    // although the record read is that of area 5.
    EXPECT_EQ(game_.Loaded().areaKey, 0x85 + 256);
    EXPECT_EQ(game_.Loaded().flags1, 0x01);
    EXPECT_EQ(game_.Loaded().flags2, 0x02);
    EXPECT_EQ(game_.Loaded().secondaryGfx, 0x22);
    EXPECT_EQ(game_.Loaded().primaryGfx, 0x33);
    EXPECT_EQ(game_.Loaded().paletteId, 0x44);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x55);
    EXPECT_EQ(game_.Loaded().animationGfx, 0x77);
    EXPECT_EQ(game_.Loaded().layoutGroup, -1) << "the layout group is the room's business";
}

TEST_F(LoadAreaTest, SameKeyReturnsAtOnceAndALoadByHandReloads) {
    Build(Ages, 0, 0);
    game_.LoadArea(5, 0);
    game_.LoadPalette(0x77);  // a palette by hand leaves the area in place
    game_.LoadArea(5, 0);
    // A second load of the area would have brought back 0x44 from its record.
    EXPECT_EQ(game_.Loaded().paletteId, 0x77);
    EXPECT_EQ(game_.Loaded().areaKey, 5);
    game_.LoadTileset(0x99);  // a tileset by hand does not
    EXPECT_EQ(game_.Loaded().areaKey, -1);
    game_.LoadArea(5, 0);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x55);
    game_.LoadGraphics(1, 2, 3);  // nor do graphics sets
    EXPECT_EQ(game_.Loaded().areaKey, -1);
    game_.LoadArea(5, 0);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x55);
    game_.LoadArea(6, 0);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x03);
    EXPECT_EQ(game_.Loaded().animationGfx, 0xFF);
}

TEST_F(LoadAreaTest, PaletteSixFlag) {
    // The tileset key gains 0x100 only for Ages, and only with bit 7 of flags2 set and its bit 1
    // clear. In flags1, bits 4 and 6 each prevent it, while 0x8F shows that bit 7 and the low four
    // bits do not matter.
    const struct {
        GameId id;
        int flags1, flags2;
        int tilesetKey;
    } cases[] = {
        {Ages, 0x00, 0x80, 0x155}, {Ages, 0x8F, 0xFD, 0x155}, {Ages, 0x10, 0x80, 0x55},
        {Ages, 0x40, 0x80, 0x55},  {Ages, 0x00, 0x82, 0x55},  {Ages, 0x00, 0x7F, 0x55},
        {Seasons, 0x00, 0x80, 0x55}, {Unknown, 0x00, 0x80, 0x55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.flags1 << " " << c.flags2);
        Build(c.id, c.flags1, c.flags2);
        game_.LoadArea(5, 0);
        EXPECT_EQ(game_.Loaded().tilesetKey, c.tilesetKey);
    }
}

}  // namespace
}  // namespace quillot

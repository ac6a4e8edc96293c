// Graphics sets into video RAM, animation frames and the tile cache.

#include <gtest/gtest.h>

#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

constexpr int kListBank = 1;
constexpr unsigned kSourceBank = 5;

class GraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        const GameTables& t = kAgesTables;
        // Source data: bank 5 holds 0x10 + (address AND 0xFF) >> 4 in 16-byte rows.
        for (int a = 0x4000; a < 0x4400; ++a) fixture_.Put(kSourceBank, a, {0x10 + ((a >> 4) & 0x3F)});
        // Primary set 0: one copy entry to bank 0, 0x8000.
        fixture_.PutWord(kListBank, t.primaryGfxTable + 0, 0x7000);
        fixture_.Put(kListBank, 0x7000, {0x05, 0x40, 0x00, 0x80, 0x00, 0x00});
        // Primary set 1: destination word 0xC001 lands in bank 1 at 0x8000;
        // then destination bank 2 (bank 0), 0x8100, with two blocks.
        fixture_.PutWord(kListBank, t.primaryGfxTable + 2, 0x7010);
        fixture_.Put(kListBank, 0x7010, {0x05, 0x40, 0x10, 0xC0, 0x01, 0x80, 0x05, 0x40, 0x20, 0x81, 0x02, 0x01});
        // Primary set 2: 257 entries, all continued, each one block to its own row.
        fixture_.PutWord(kListBank, t.primaryGfxTable + 4, 0x7100);
        for (int i = 0; i < 257; ++i) {
            const int destination = 0x8000 + 16 * i;
            fixture_.Put(kListBank, 0x7100 + 6 * i,
                         {0x05, 0x40, 0x00, destination >> 8, destination & 0xF0, 0x80});
        }
        // Primary set 3: a pointer outside the window. Set 4: source outside.
        fixture_.PutWord(kListBank, t.primaryGfxTable + 6, 0x3000);
        fixture_.PutWord(kListBank, t.primaryGfxTable + 8, 0x7800);
        fixture_.Put(kListBank, 0x7800, {0x05, 0x80, 0x00, 0x80, 0x00, 0x00});
        // Secondary set 0 would write 0x8400 if it were ever loaded; set 1 writes 0x8200.
        fixture_.PutWord(4, t.secondaryGfxTable + 0, 0x7000);
        fixture_.Put(4, 0x7000, {0x05, 0x40, 0x00, 0x84, 0x00, 0x00});
        fixture_.PutWord(4, t.secondaryGfxTable + 2, 0x7010);
        fixture_.Put(4, 0x7010, {0x05, 0x40, 0x30, 0x82, 0x00, 0x00});
        // Animation set 3: slots 0 and 1 enabled, slot 1's pointer outside the window.
        fixture_.PutWord(4, t.animationSetTable + 6, 0x6000);
        fixture_.Put(4, 0x6000, {0x03, 0x10, 0x60, 0x00, 0x90, 0x20, 0x60, 0x30, 0x60});
        // Slot 0: unused byte, then (record 1, 0), (record 7, 0), (record 2, FF).
        fixture_.Put(4, 0x6010, {0x00, 0x01, 0x00, 0x07, 0x00, 0x02, 0xFF, 0x03, 0x00});
        // Slot 2 (disabled by the mask) would write with record 3.
        fixture_.Put(4, 0x6020, {0x00, 0x03, 0xFF});
        const int frames = t.animationFrameTable;
        fixture_.Put(4, frames + 6 * 1, {kSourceBank, 0x40, 0x40, 0x83, 0x00, 0x00});  // 1 block to 0x8300
        fixture_.Put(4, frames + 6 * 2, {kSourceBank, 0x40, 0x50, 0x83, 0x00, 0x01});  // 2 blocks to 0x8300
        fixture_.Put(4, frames + 6 * 3, {kSourceBank, 0x40, 0x60, 0x83, 0x20, 0x00});
        fixture_.Put(4, frames + 6 * 7, {kSourceBank, 0x40, 0x60, 0x70, 0x00, 0x00});  // not video RAM: skipped
        game_.Attach(fixture_.bytes);
    }
    uint8_t Row(int row) const { return static_cast<uint8_t>(0x10 + row); }  // source row at 0x4000 + 16 row

    ImageFixture fixture_;
    GameData game_;
};

TEST_F(GraphicsTest, PrimarySetCopiesIntoVideoRam) {
    game_.LoadGraphics(0, 0, 255);
    EXPECT_EQ(game_.Memory().vram[0x0000], Row(0));
    EXPECT_EQ(game_.Memory().vram[0x000F], Row(0));
    EXPECT_EQ(game_.Memory().vram[0x0010], 0);
    EXPECT_EQ(game_.Memory().vram[0x0400], 0) << "secondary set 0 loads nothing";
    EXPECT_EQ(game_.Loaded().primaryGfx, 0);
    EXPECT_EQ(game_.Loaded().secondaryGfx, 0);
    EXPECT_EQ(game_.Loaded().animationGfx, 255);
}

TEST_F(GraphicsTest, DestinationsAreForcedIntoVideoRam) {
    game_.LoadGraphics(1, 1, 255);
    EXPECT_EQ(game_.Memory().vram[0x2000], Row(1)) << "0xC001: bank 1, 0x8000";
    EXPECT_EQ(game_.Memory().vram[0x0000], 0);
    EXPECT_EQ(game_.Memory().vram[0x0100], Row(2)) << "bank 2 writes bank 0";
    EXPECT_EQ(game_.Memory().vram[0x011F], Row(3));
    EXPECT_EQ(game_.Memory().vram[0x0200], Row(3)) << "secondary set 1";
}

TEST_F(GraphicsTest, ListsStopAfter256Entries) {
    game_.LoadGraphics(2, 0, 255);
    EXPECT_EQ(game_.Memory().vram[16 * 255], Row(0));
    EXPECT_EQ(game_.Memory().vram[16 * 256], 0);
}

TEST_F(GraphicsTest, PointersAndSourcesOutsideTheWindowLoadNothing) {
    game_.LoadGraphics(3, 0, 255);
    game_.LoadGraphics(4, 0, 255);
    EXPECT_EQ(game_.Memory().vram, Bytes(0x4000, 0));
    EXPECT_EQ(game_.Loaded().primaryGfx, 4);
}

TEST_F(GraphicsTest, SameNumbersLeaveVideoRamAloneButAnyChangeReloadsAll) {
    game_.LoadGraphics(0, 1, 255);
    GameDataTestAccess::Memory(game_).vram[0x1000] = 0x77;
    game_.LoadGraphics(0, 1, 255);
    EXPECT_EQ(game_.Memory().vram[0x1000], 0x77);
    game_.LoadGraphics(0, 1, 3);  // only the animation set changes
    EXPECT_EQ(game_.Memory().vram[0x1000], 0);
    EXPECT_EQ(game_.Memory().vram[0x0000], Row(0));
    EXPECT_EQ(game_.Memory().vram[0x0200], Row(3));
}

TEST_F(GraphicsTest, AnimationFramesApplyLastToFirst) {
    game_.LoadGraphics(0, 0, 3);
    EXPECT_EQ(game_.Memory().vram[0x0300], Row(4)) << "the first frame wins";
    EXPECT_EQ(game_.Memory().vram[0x0310], Row(6)) << "block only the later frame wrote";
    EXPECT_EQ(game_.Memory().vram[0x2300], 0) << "slot 2 is masked off";
    EXPECT_EQ(game_.Loaded().animationGfx, 3);
}

TEST_F(GraphicsTest, TileCacheDecodesPlanarRows) {
    // Tile 0, row 0: 0x80 0x00 gives colour 1 in pixel 0; row 1: 0x01 0x01 colour 3 in pixel 7.
    GameDataTestAccess::Memory(game_).vram[0] = 0x80;
    GameDataTestAccess::Memory(game_).vram[2] = 0x01;
    GameDataTestAccess::Memory(game_).vram[3] = 0x01;
    GameDataTestAccess::Memory(game_).vram[0x2000 + 16 * 1 + 14] = 0xFF;  // tile 513, row 7: colour 1 everywhere
    const IndexedImage& tile = game_.Tiles()[0];
    EXPECT_EQ(tile.At(0, 0), 1);
    EXPECT_EQ(tile.At(1, 0), 0);
    EXPECT_EQ(tile.At(7, 1), 3);
    EXPECT_EQ(tile.At(6, 1), 0);
    EXPECT_EQ(game_.Tiles()[513].At(4, 7), 1);
    EXPECT_EQ(game_.Tiles()[513].At(4, 6), 0);
}

// The colour of pixel x of row 0 of `tile`, read straight from video RAM.
int RawColour(const GameData& game, int tile, int x) {
    const Bytes& vram = game.Memory().vram;
    const int low = vram[static_cast<size_t>(16 * tile)] >> (7 - x) & 1;
    const int high = vram[static_cast<size_t>(16 * tile + 1)] >> (7 - x) & 1;
    return low | high << 1;
}

TEST_F(GraphicsTest, TileCacheFollowsEveryLoad) {
    game_.LoadGraphics(0, 0, 255);
    for (int x = 0; x < 8; ++x) ASSERT_EQ(game_.Tiles()[0].At(x, 0), RawColour(game_, 0, x));
    game_.LoadGraphics(0, 1, 3);  // writes tile 32 (0x0200) among others
    ASSERT_NE(game_.Memory().vram[0x200], 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(game_.Tiles()[32].At(x, 0), RawColour(game_, 32, x));
}

TEST_F(GraphicsTest, ReloadedVideoRamIsDecodedEvenWhenTheKeyLooksTheSame) {
    // Sets 255/255/255 pack to the same key as "nothing loaded" (-1 AND 0xFF).
    GameDataTestAccess::Memory(game_).vram[0] = 0xFF;
    game_.Tiles();
    ASSERT_EQ(game_.Tiles()[0].At(0, 0), 1);
    game_.LoadGraphics(255, 255, 255);
    game_.Tiles();
    EXPECT_EQ(game_.Tiles()[0].At(0, 0), game_.Memory().vram[0] >> 7);
}

}  // namespace
}  // namespace quillot

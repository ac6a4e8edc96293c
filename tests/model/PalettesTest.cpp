// Palette sets, the shared sets 14 and 15, palette RAM and its conversion.

#include <gtest/gtest.h>

#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

constexpr int kDataBank = 0x17;  // Ages

class PalettesTest : public testing::Test {
protected:
    void SetUp() override {
        const int table = kAgesTables.paletteHeaderTable;
        // Source colours: 8 bytes of one value per palette, at 0x4000 + 8 v.
        for (int v = 0; v < 0x40; ++v)
            for (int k = 0; k < 8; ++k) fixture_.Put(kDataBank, 0x4000 + 8 * v + k, {v});
        SetList(14, 0x6400, {{0x01, 0x4000 + 8 * 0x0E}});                // palettes 0-1
        SetList(15, 0x6410, {{0x08, 0x4000 + 8 * 0x0F}});                // palette 1
        SetList(3, 0x6420, {{0x80, 0x4000 + 8 * 0x03}, {0x10, 0x4000 + 8 * 0x13}});  // palettes 0 and 2
        fixture_.PutWord(1, table + 2 * 7, 0x3FFF);  // invalid list pointer
        // Set 5: skipped sources (below the window; ending at 0x8000), then one ending at 0x7FFF.
        SetList(5, 0x6440, {{0x80, 0x3FF8}, {0x80, 0x7FF8}, {0x18, 0x7FF0}});
        for (int a = 0x7FF0; a < 0x8000; ++a) fixture_.Put(kDataBank, a, {0x42});
        // Set 6: 256 continued entries; only the 255th and the 256th have sources.
        fixture_.PutWord(1, table + 2 * 6, 0x6500);
        for (int i = 0; i < 256; ++i) fixture_.Put(1, 0x6500 + 3 * i, {0x80, 0x00, 0x00});
        fixture_.Put(1, 0x6500 + 3 * 254, {0x80 | (4 << 3), 0x20, 0x40});  // palette 4 from 0x4020
        fixture_.Put(1, 0x6500 + 3 * 255, {0x00 | (5 << 3), 0x20, 0x40});  // palette 5: never reached
        // Set 8: eight palettes from palette 15: runs past the staging area.
        SetList(8, 0x6800, {{0x7F, 0x4000 + 8 * 0x21}});
        game_.Attach(fixture_.bytes);
    }
    void SetList(int set, int address, std::initializer_list<std::pair<int, int>> entries) {
        fixture_.PutWord(1, kAgesTables.paletteHeaderTable + 2 * set, address);
        for (const auto& [head, source] : entries) {
            fixture_.Put(1, address, {head, source & 0xFF, source >> 8});
            address += 3;
        }
    }
    uint8_t Palette(int p) const { return game_.Memory().paletteRam[8 * p]; }

    ImageFixture fixture_;
    GameData game_;
};

TEST_F(PalettesTest, NormalLoadAppliesFourteenFifteenThenTheSet) {
    game_.LoadPalette(3);
    EXPECT_EQ(Palette(0), 0x03) << "set 3 over set 14";
    EXPECT_EQ(Palette(1), 0x0F) << "set 15 over set 14";
    EXPECT_EQ(Palette(2), 0x13);
    EXPECT_EQ(Palette(3), 0xFF) << "untouched since the reset";
    EXPECT_EQ(game_.Loaded().paletteId, 3);
    EXPECT_EQ(game_.Memory().wram[0x2E80], 0x03) << "through the staging area";
}

TEST_F(PalettesTest, LoadingTheSameSetAgainDoesNothing) {
    game_.LoadPalette(3);
    GameDataTestAccess::Memory(game_).paletteRam[0] = 0x55;
    game_.LoadPalette(3);
    EXPECT_EQ(game_.Memory().paletteRam[0], 0x55);
}

TEST_F(PalettesTest, ASetAloneHasNothingUnderneath) {
    game_.LoadPalette(7);  // invalid pointer: the reset plus 14 and 15
    EXPECT_EQ(Palette(0), 0x0E);
    EXPECT_EQ(Palette(1), 0x0F);
    EXPECT_EQ(Palette(2), 0xFF);
    EXPECT_EQ(game_.Loaded().paletteId, 7);

    game_.LoadPaletteAlone(3);
    EXPECT_EQ(Palette(0), 0x03);
    EXPECT_EQ(Palette(1), 0xFF) << "no set 15 underneath";
    EXPECT_EQ(Palette(2), 0x13);
    EXPECT_EQ(game_.Loaded().paletteId, 3);
    EXPECT_EQ(game_.Colours()[0], 8 * 3) << "converted although the number was seen before";
}

// A freshly attached model converts its palette RAM as it is: all 0xFF.
TEST_F(PalettesTest, AFreshModelShowsUntouchedPaletteRam) {
    const RgbPalette& colours = game_.Colours();
    ASSERT_EQ(colours.size(), 192u);
    for (size_t i = 0; i < 3 * 32; ++i) EXPECT_EQ(colours[i], 255) << i;
    for (size_t i = 3 * 32; i < 192; ++i) EXPECT_EQ(colours[i], 0) << i;
}

// The screen viewer's set alone and the normal load of the same number are
// two different contents of palette RAM: each load gives its own.
TEST_F(PalettesTest, ASetLoadedTheOtherWayIsLoadedAgain) {
    constexpr size_t kPaletteOneRed = 3 * 4;  // colour 0 of palette 1
    game_.LoadPaletteAlone(3);
    EXPECT_EQ(Palette(1), 0xFF);
    EXPECT_EQ(game_.Colours()[kPaletteOneRed], 255);

    game_.LoadPalette(3);
    EXPECT_EQ(Palette(1), 0x0F) << "set 15 underneath";
    EXPECT_EQ(Palette(0), 0x03);
    EXPECT_EQ(game_.Colours()[kPaletteOneRed], 8 * 0x0F) << "converted again";

    game_.LoadPaletteAlone(3);
    EXPECT_EQ(Palette(1), 0xFF);
    EXPECT_EQ(game_.Colours()[kPaletteOneRed], 255);
    EXPECT_EQ(game_.Loaded().paletteId, 3);
}

TEST_F(PalettesTest, EntriesOutsideTheDataWindowAreSkipped) {
    game_.LoadPalette(5);
    EXPECT_EQ(Palette(0), 0x0E) << "sources below 0x4000 and reaching 0x8000 are skipped";
    EXPECT_EQ(Palette(3), 0x42) << "a source ending at 0x7FFF is copied";
}

TEST_F(PalettesTest, ListsStopAfter255Entries) {
    game_.LoadPalette(6);
    EXPECT_EQ(Palette(4), 0x04);
    EXPECT_EQ(Palette(5), 0xFF);
}

TEST_F(PalettesTest, EntriesMayRunPastTheStagingArea) {
    game_.LoadPalette(8);
    EXPECT_EQ(Palette(15), 0x21);
    EXPECT_EQ(game_.Memory().wram[0x2E80 + 128], 0x22) << "the work RAM after the staging area";
    EXPECT_EQ(game_.Memory().wram[0x2E80 + 128 + 55], 0x28);
    EXPECT_EQ(game_.Memory().wram[0x2E80 + 128 + 56], 0x00);
}

TEST_F(PalettesTest, ASetAloneStartsFromPaletteRamAndStagingFilledWithFF) {
    game_.LoadPalette(3);
    game_.LoadPaletteAlone(7);  // invalid pointer: nothing but the reset
    EXPECT_EQ(game_.Memory().paletteRam, Bytes(128, 0xFF));
    EXPECT_EQ(Bytes(game_.Memory().wram.begin() + 0x2E80, game_.Memory().wram.begin() + 0x2F00), Bytes(128, 0xFF));
}

TEST_F(PalettesTest, ConversionExpandsFiveBitComponents) {
    const struct {
        uint8_t low, high;
        uint8_t r, g, b;
    } cases[] = {
        {0xFF, 0x7F, 255, 255, 255}, {0x1F, 0x00, 255, 0, 0}, {0x00, 0x00, 0, 0, 0},
        {0x10, 0x42, 128, 128, 128}, {0xE0, 0x03, 0, 255, 0},  {0x00, 0xFC, 0, 0, 255},
        {0x01, 0x80, 8, 0, 0},  // bit 15 ignored
    };
    game_.LoadPalette(3);  // any load, so the key differs from the last conversion
    int c = 0;
    for (const auto& k : cases) {
        GameDataTestAccess::Memory(game_).paletteRam[2 * c] = k.low;
        GameDataTestAccess::Memory(game_).paletteRam[2 * c + 1] = k.high;
        ++c;
    }
    GameDataTestAccess::Memory(game_).paletteRam[2 * 31] = 0x1F;  // colour 31, the last converted
    game_.Colours();
    ASSERT_EQ(game_.Colours().size(), 192u);
    c = 0;
    for (const auto& k : cases) {
        EXPECT_EQ(game_.Colours()[3 * c], k.r) << c;
        EXPECT_EQ(game_.Colours()[3 * c + 1], k.g) << c;
        EXPECT_EQ(game_.Colours()[3 * c + 2], k.b) << c;
        ++c;
    }
    EXPECT_EQ(game_.Colours()[3 * 31], 255);
    for (size_t i = 3 * 32; i < 192; ++i) EXPECT_EQ(game_.Colours()[i], 0) << "colours 32-63 stay black";
}

TEST_F(PalettesTest, ConversionFollowsThePaletteId) {
    game_.LoadPalette(3);
    game_.Colours();
    GameDataTestAccess::Memory(game_).paletteRam[0] = 0x1F;
    GameDataTestAccess::Memory(game_).paletteRam[1] = 0x00;
    game_.Colours();  // same id: not converted again
    EXPECT_NE(game_.Colours()[0], 255);
    game_.LoadPalette(7);
    GameDataTestAccess::Memory(game_).paletteRam[0] = 0x1F;
    GameDataTestAccess::Memory(game_).paletteRam[1] = 0x00;
    game_.Colours();
    EXPECT_EQ(game_.Colours()[0], 255);
}

}  // namespace
}  // namespace quillot

// Tilesets: layout transfer lists into work RAM, the metatile table and its
// mapping, the palette-6 rule, the metatile cache and colour statistics.

#include <functional>

#include <gtest/gtest.h>

#include <array>

#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

constexpr unsigned kMappingBank = 0x18;  // Ages
constexpr int kTileQuads = 0x5000;
constexpr int kAttributeQuads = 0x6000;
constexpr size_t kMappingOffset = 0x3C00;  // work RAM bank 3, 0xDC00
constexpr size_t kTableOffset = 0x3000;    // work RAM bank 3, 0xD000

class TilesetsTest : public testing::Test {
protected:
    void SetUp() override {
        const GameTables& t = kAgesTables;
        fixture_.PutWord(kMappingBank, 0x4000, kTileQuads);
        fixture_.PutWord(kMappingBank, 0x4002, kAttributeQuads);
        // Mapping entry n selects tile quad n and attribute quad n (n < 256).
        for (int n = 0; n < 256; ++n) fixture_.Put(kMappingBank, 0x4004 + 3 * n, {n, 0x00, n});
        // Tile quad q: tile bytes q, q+1, q+2, q+3; attribute quad q: palette 6 with bank bit.
        for (int q = 0; q < 256; ++q) {
            fixture_.Put(kMappingBank, kTileQuads + 4 * q, {q, (q + 1) & 0xFF, (q + 2) & 0xFF, (q + 3) & 0xFF});
            fixture_.Put(kMappingBank, kAttributeQuads + 4 * q, {0x0E, 0x0E, 0x2E, 0x06});
        }
        fixture_.Put(kMappingBank, 0x4004 + 3 * 0x300, {0x34, 0x12, 0x56});
        fixture_.Put(kMappingBank, kTileQuads + 4 * 0x134, {0xA1, 0xA2, 0xA3, 0xA4});
        fixture_.Put(kMappingBank, kAttributeQuads + 4 * 0x256, {0x01, 0x02, 0x03, 0x04});

        // Tileset 0x10: a list that stops at once (destination + size reaches 0xE000),
        // so the mapping numbers are whatever work RAM holds.
        fixture_.PutWord(1, t.tilesetLayoutTable + 2 * 0x10, 0x7000);
        fixture_.Put(1, 0x7000, {0x00, 0x06, 0x40, 0x00, 0xDF, 0xF3, 0x80, 0x10});
        // Tileset 0x23: mapping number m for metatile m, as literals from bank 6,
        // in two continued entries of 256 bytes, then an entry that fails its
        // dictionary bound and one that would have overwritten everything.
        fixture_.PutWord(1, t.tilesetLayoutTable + 2 * 0x23, 0x7100);
        fixture_.Put(1, 0x7100, {0x00, 0xC6, 0x40, 0x00, 0xDC, 0x03, 0x81, 0x00,
                                 0x00, 0x06, 0x41, 0x20, 0xDD, 0x03, 0x81, 0x00,
                                 0x01, 0x06, 0x50, 0x00, 0xDC, 0x03, 0x80, 0x10,
                                 0x00, 0x06, 0x50, 0x00, 0xDC, 0x03, 0x00, 0x10});
        fixture_.PutWord(1, t.dictionaryTable + 0, 0x7200);
        fixture_.Put(1, 0x7200, {0x07, 0x40, 0x00});  // short form, bank 7, base 0x4000
        fixture_.PutWord(1, t.dictionaryTable + 2, 0x7210);
        fixture_.Put(1, 0x7210, {0x87, 0x7F, 0xF0});  // long form, bank 7, base 0x7FF0
        PutLiterals(0x4000, 0, 128);
        PutLiterals(0x4120, 128, 128);
        fixture_.Put(6, 0x5000, {0x01, 0x20, 0x00, 0x10});  // long reference of 0x20 bytes: beyond 0x8000
        // Tileset 0: zeros (the fixture's default) as its list pointer.
        game_.Attach(fixture_.bytes);
    }
    // Literal stream of little-endian mapping numbers first..first+count-1.
    void PutLiterals(int address, int first, int count) {
        int pending = 0;
        for (int m = first; m < first + count; ++m)
            for (int byte : {m & 0xFF, m >> 8}) {
                if (pending == 0) {
                    fixture_.Put(6, address++, {0x00});
                    pending = 8;
                }
                fixture_.Put(6, address++, {byte});
                --pending;
            }
    }
    void SetMapping(int m, int n) {
        GameDataTestAccess::Memory(game_).wram[kMappingOffset + 2 * m] = static_cast<uint8_t>(n);
        GameDataTestAccess::Memory(game_).wram[kMappingOffset + 2 * m + 1] = static_cast<uint8_t>(n >> 8);
    }
    uint8_t Table(int m, int k) const { return game_.Memory().wram[kTableOffset + 8 * m + k]; }

    ImageFixture fixture_;
    GameData game_;
};

TEST_F(TilesetsTest, LayoutListWritesMappingNumbersAndStopsOnABadReference) {
    game_.LoadTileset(0x23);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x23);
    for (int m : {0, 1, 127, 128, 255}) {
        EXPECT_EQ(game_.Memory().wram[kMappingOffset + 2 * m], m) << m;
        EXPECT_EQ(game_.Memory().wram[kMappingOffset + 2 * m + 1], 0) << m;
    }
    // Metatile m uses quad m: tiles m..m+3, attributes 0E 0E 2E 06.
    EXPECT_EQ(Table(5, 0), 5);
    EXPECT_EQ(Table(5, 3), 8);
    EXPECT_EQ(Table(5, 6), 0x2E);
}

TEST_F(TilesetsTest, FlaggedKeyDecodesTheTilesetThenAppliesThePaletteSixRule) {
    game_.LoadTileset(0x123);
    EXPECT_EQ(game_.Loaded().tilesetKey, 0x123);
    EXPECT_EQ(game_.Memory().wram[kMappingOffset + 2 * 200], 200) << "tileset 0x23 decoded";
    EXPECT_EQ(Table(63, 4), 0x0E);
    EXPECT_EQ(Table(64, 4), 0x08);
    EXPECT_EQ(Table(127, 7), 0x00);
    EXPECT_EQ(Table(128, 7), 0x06);
}

TEST_F(TilesetsTest, MappingEntrySplitsIntoTileAndAttributeQuads) {
    game_.LoadTileset(0x10);
    EXPECT_EQ(game_.Memory().wram[0x3FF2], 0) << "an entry reaching 0xE000 ends the list unwritten";
    SetMapping(9, 0x300);  // entry bytes 0x34 0x12 0x56
    game_.LoadTileset(0x110);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Table(9, k), 0xA1 + k) << "tile quad 0x134";
        EXPECT_EQ(Table(9, 4 + k), 1 + k) << "attribute quad 0x256";
    }
}

TEST_F(TilesetsTest, PaletteSixRuleTouchesMetatiles64To127Only) {
    for (int m = 0; m < 256; ++m) SetMapping(m, m);
    game_.LoadTileset(0x10);
    for (int m = 0; m < 256; ++m) SetMapping(m, m);  // the list of 0x10 wrote nothing
    game_.LoadTileset(0x110);
    for (int m : {63, 128, 200}) EXPECT_EQ(Table(m, 4), 0x0E) << m;
    for (int m : {64, 100, 127}) {
        EXPECT_EQ(Table(m, 4), 0x08) << m;
        EXPECT_EQ(Table(m, 6), 0x28) << m;
        EXPECT_EQ(Table(m, 7), 0x00) << m;
        EXPECT_EQ(Table(m, 0), m) << "tile bytes untouched";
    }
}

TEST_F(TilesetsTest, SameKeyLoadsNothing) {
    game_.LoadTileset(0x23);
    GameDataTestAccess::Memory(game_).wram[kTableOffset] = 0x99;
    game_.LoadTileset(0x23);
    EXPECT_EQ(game_.Memory().wram[kTableOffset], 0x99);
}

class MetatileCacheTest : public TilesetsTest {
protected:
    void SetUp() override {
        TilesetsTest::SetUp();
        // Tile 256 (byte 0x00): colour 1 everywhere; tile 257 colour 2; tile 128 (0x80) colour 3.
        for (int row = 0; row < 8; ++row) {
            GameDataTestAccess::Memory(game_).vram[16 * 256 + 2 * row] = 0xFF;
            GameDataTestAccess::Memory(game_).vram[16 * 257 + 2 * row + 1] = 0xFF;
            GameDataTestAccess::Memory(game_).vram[16 * 128 + 2 * row] = 0xFF;
            GameDataTestAccess::Memory(game_).vram[16 * 128 + 2 * row + 1] = 0xFF;
        }
    }
    void SetEntry(int m, std::array<uint8_t, 8> bytes) {
        for (int k = 0; k < 8; ++k) GameDataTestAccess::Memory(game_).wram[kTableOffset + 8 * m + k] = bytes[k];
    }
};

TEST_F(MetatileCacheTest, MetatilesAreFourAttributedTiles) {
    for (int m = 0; m < 256; ++m) SetMapping(m, 0);  // tiles 0 1 2 3 with attributes 0E 0E 2E 06
    game_.LoadTileset(0x10);
    game_.Metatiles();
    const IndexedImage& metatile = game_.Metatiles()[7];
    ASSERT_EQ(metatile.Width(), 16);
    // Quarters: tile byte 0..3 -> cache 256..259 (bank 1 for the first three), palette 6.
    EXPECT_EQ(metatile.At(0, 0), 24 + 0) << "tile 768 (bank 1) is blank";
    for (int m = 0; m < 256; ++m)
        for (uint8_t p : game_.Metatiles()[m].Pixels()) ASSERT_LT(p, 32);
    // Through tile 256 in bank 0 instead: attribute 0x06.
    SetEntry(7, {0x00, 0x01, 0x80, 0x00, 0x06, 0x01, 0x63, 0x00});
    GameDataTestAccess::DropCaches(game_);
    game_.Metatiles();
    EXPECT_EQ(metatile.At(3, 3), 24 + 1);   // tile 256, palette 6
    EXPECT_EQ(metatile.At(12, 3), 4 + 2);   // tile 257, palette 1
    EXPECT_EQ(metatile.At(3, 12), 12 + 3);  // tile 128, palette 3, flipped
    EXPECT_EQ(metatile.At(12, 12), 1);      // tile 256, palette 0
}

TEST_F(MetatileCacheTest, ChangingOnlyTheTilesetRebuildsEvenForKeyZero) {
    game_.LoadTileset(0x10);
    SetEntry(0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    GameDataTestAccess::DropCaches(game_);
    game_.Metatiles();
    ASSERT_EQ(game_.Metatiles()[0].At(0, 0), 1);

    game_.LoadTileset(0);  // tileset 0's list pointer is 0: its layout does nothing here
    SetEntry(0, {0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
    game_.Metatiles();
    EXPECT_EQ(game_.Metatiles()[0].At(0, 0), 2) << "tileset 0 rebuilt the cache";

    SetEntry(0, {0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00});
    game_.Metatiles();  // same key: not rebuilt
    EXPECT_EQ(game_.Metatiles()[0].At(0, 0), 2);
}

// One metatile made on its own is the one the whole cache holds, and it is
// made again, like the cache, after the tileset changes.
TEST_F(MetatileCacheTest, OneMetatileAloneIsTheCachesAndFollowsTheTileset) {
    SetEntry(5, {0x00, 0x01, 0x80, 0x00, 0x06, 0x01, 0x63, 0x00});
    GameDataTestAccess::DropCaches(game_);
    const IndexedImage alone = game_.Metatile(5);
    EXPECT_EQ(alone.At(12, 3), 4 + 2);
    EXPECT_EQ(alone.Pixels(), game_.Metatiles()[5].Pixels());
    EXPECT_EQ(game_.Metatile(5 + 256).Pixels(), alone.Pixels()) << "numbers wrap at 256";

    game_.LoadTileset(0);
    SetEntry(5, {0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(game_.Metatile(5).At(0, 0), 2) << "a new tileset makes it again";
    EXPECT_EQ(game_.Metatiles()[5].Pixels(), game_.Metatile(5).Pixels());
}

TEST_F(MetatileCacheTest, AverageColourOfFourEqualTilesIsThatColour) {
    RgbPalette palette(192, 0);
    palette[3 * 6] = 10;
    palette[3 * 6 + 1] = 200;
    palette[3 * 6 + 2] = 77;
    palette[3 * 3] = 200;
    palette[3 * 3 + 1] = 101;
    palette[3 * 3 + 2] = 51;
    GameDataTestAccess::SetColours(game_, palette);
    SetEntry(4, {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01});  // tile 257: colour 2, palette 1
    EXPECT_EQ(game_.MetatileAverageColour(4), 10u + (200u << 8) + (77u << 16));
    // Two tiles of colour 0 and two of colour 3 (palette 0): half of colour 3, rounded down.
    SetEntry(5, {0x02, 0x80, 0x02, 0x80, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(game_.MetatileAverageColour(5), 100u + (50u << 8) + (25u << 16));
    EXPECT_EQ(game_.MetatileAverageColour(-1), game_.MetatileAverageColour(256)) << "outside: FF bytes";
}

TEST_F(MetatileCacheTest, TileHistogramAddsToTheCounts) {
    uint32_t counts[4] = {1, 1, 1, 1};
    game_.TileHistogram(257, counts);
    EXPECT_EQ(counts[2], 65u);
    EXPECT_EQ(counts[0], 1u);
    GameDataTestAccess::Memory(game_).vram[16 * 3] = 0x81;  // tile 3, row 0: two pixels of colour 1
    uint32_t mixed[4] = {};
    game_.TileHistogram(3, mixed);
    EXPECT_EQ(mixed[1], 2u);
    EXPECT_EQ(mixed[0], 62u);
    uint32_t outside[4] = {};
    game_.TileHistogram(1024, outside);
    EXPECT_EQ(outside[3], 64u);
}

// The views read a metatile's quarters through the model, not work RAM.
TEST_F(MetatileCacheTest, QuartersComeFromTheTableInWorkRam) {
    Bytes& wram = GameDataTestAccess::Memory(game_).wram;
    for (int k = 0; k < 8; ++k) wram[0x3000 + 8 * 0x12 + k] = static_cast<uint8_t>(0x40 + k);
    for (int k = 0; k < 8; ++k) wram[0x3000 + 8 * 0xFF + k] = static_cast<uint8_t>(0x80 + k);
    const struct {
        int metatile, quarter;
        uint8_t tile, attribute;
    } cases[] = {{0x12, 0, 0x40, 0x44}, {0x12, 3, 0x43, 0x47}, {0xFF, 1, 0x81, 0x85},
                 {0x112, 2, 0x42, 0x46}, {-1, 0, 0x80, 0x84}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metatile << " quarter " << c.quarter);
        const AttributedTile quarter = game_.MetatileQuarter(c.metatile, c.quarter);
        EXPECT_EQ(quarter.tile, c.tile);
        EXPECT_EQ(quarter.attribute, c.attribute);
    }
}

// Every load that rewrites a piece of memory counts it; a load of what is
// already there counts nothing.
TEST_F(MetatileCacheTest, GenerationsCountTheLoadsThatRewriteMemory) {
    const struct {
        const char* what;
        std::function<void(GameData&)> load;
        uint64_t MemoryGenerations::*piece;
        bool rewrites;
    } steps[] = {
        {"graphics", [](GameData& g) { g.LoadGraphics(1, 2, 3); }, &MemoryGenerations::videoRam, true},
        {"same graphics", [](GameData& g) { g.LoadGraphics(1, 2, 3); }, &MemoryGenerations::videoRam, false},
        {"another animation", [](GameData& g) { g.LoadGraphics(1, 2, 4); }, &MemoryGenerations::videoRam, true},
        {"tileset", [](GameData& g) { g.LoadTileset(0x105); }, &MemoryGenerations::metatileTable, true},
        {"same tileset", [](GameData& g) { g.LoadTileset(0x105); }, &MemoryGenerations::metatileTable, false},
        {"palette-6 flag", [](GameData& g) { g.LoadTileset(0x5); }, &MemoryGenerations::metatileTable, true},
        {"palette", [](GameData& g) { g.LoadPalette(4); }, &MemoryGenerations::paletteRam, true},
        {"same palette", [](GameData& g) { g.LoadPalette(4); }, &MemoryGenerations::paletteRam, false},
        {"palette alone", [](GameData& g) { g.LoadPaletteAlone(4); }, &MemoryGenerations::paletteRam, true},
        {"same alone", [](GameData& g) { g.LoadPaletteAlone(4); }, &MemoryGenerations::paletteRam, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const MemoryGenerations before = game_.Generations();
        step.load(game_);
        const MemoryGenerations after = game_.Generations();
        EXPECT_EQ(after.*step.piece > before.*step.piece, step.rewrites);
        EXPECT_EQ(after.Graphics() > before.Graphics(), step.rewrites);
        EXPECT_EQ(after.Graphics() - before.Graphics(), after.*step.piece - before.*step.piece)
            << "the other pieces are untouched";
    }
    const MemoryGenerations before = game_.Generations();
    game_.Attach(fixture_.bytes);
    EXPECT_GT(game_.Generations().videoRam, before.videoRam) << "attaching starts everything afresh";
    EXPECT_GT(game_.Generations().metatileTable, before.metatileTable);
    EXPECT_GT(game_.Generations().paletteRam, before.paletteRam);
}

}  // namespace
}  // namespace quillot

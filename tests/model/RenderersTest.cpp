// Attributed tiles and the renderers built on the tile and metatile caches.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/Renderers.h"

namespace quillot {
namespace {

// A tile cache whose tile n is filled with a pattern that names it.
TileCache NumberedTiles() {
    TileCache tiles(1024, IndexedImage(8, 8));
    // Neighbouring tiles differ in colour while tiles four apart look alike: tile 129 is filled
    // with 129 & 3 = 1.
    for (int n = 0; n < 1024; ++n) tiles[n].Fill(static_cast<uint8_t>(n & 3));
    return tiles;
}

// Tile bytes from 0x80 up keep their number, lower ones move up by 256, and attribute bit 3 adds
// 512 for the second bank. So 0x7F with 0x08 gives 127 + 256 + 512 = 895. The 0xF7 row sets the
// other seven bits to show that they leave the number alone.
TEST(Renderers, AttributedTileNumbers) {
    const struct {
        int tile, attribute, number;
    } cases[] = {
        {0x00, 0x00, 256}, {0x7F, 0x00, 383}, {0x80, 0x00, 128}, {0xFF, 0x00, 255},
        {0x7F, 0x08, 895}, {0x80, 0x08, 640}, {0x00, 0xF7, 256}, {0x00, 0xFF, 768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributedTileNumber(static_cast<uint8_t>(c.tile), static_cast<uint8_t>(c.attribute)), c.number)
            << c.tile << "/" << c.attribute;
}

TEST(Renderers, DrawAttributedTileShiftsPaletteAndFlips) {
    // Tile byte 0 with attribute bit 3 clear resolves to tile 256, so the markers go there and not
    // into tile 0.
    TileCache tiles(1024, IndexedImage(8, 8));
    tiles[256].At(0, 0) = 1;  // top-left marker
    tiles[256].At(7, 0) = 2;  // top-right marker
    const struct {
        int attribute;
        int x, y, value;  // where colour 1 of the marker lands
        int x2, y2, value2;
    } cases[] = {
        {0x00, 0, 0, 1, 7, 0, 2},
        {0x03, 0, 0, 13, 7, 0, 14},
        {0x63, 7, 7, 13, 0, 7, 14},   // palette 3, both flips
        {0x21, 7, 0, 5, 0, 0, 6},     // horizontal only
        {0x42, 0, 7, 9, 7, 7, 10},    // vertical only
        {0x97, 0, 0, 29, 7, 0, 30},   // bits 4 and 7 ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        IndexedImage dst(16, 16);
        // 99 lies above the highest value a drawn pixel can have here, 4 * 7 + 3 = 31, so an
        // untouched pixel cannot be mistaken for a drawn one.
        dst.Fill(99);
        DrawAttributedTile(dst, 8, 8, tiles, 0x00, static_cast<uint8_t>(c.attribute));
        EXPECT_EQ(dst.At(8 + c.x, 8 + c.y), c.value);
        EXPECT_EQ(dst.At(8 + c.x2, 8 + c.y2), c.value2);
        // Colour 0 is drawn too, as the first colour of the chosen palette: attribute 0x97 selects
        // palette 7 and gives 28. Pixel (3, 3) holds no marker under either flip.
        const uint8_t background = static_cast<uint8_t>(4 * (c.attribute & 7));
        EXPECT_EQ(dst.At(8 + 3, 8 + 3), background);
        EXPECT_EQ(dst.At(7, 7), 99);  // outside the tile
    }
}

TEST(Renderers, DrawAttributedTileClipsAtEveryEdge) {
    const TileCache tiles = NumberedTiles();
    // -7 leaves one column or row visible and 12 leaves four, while -8 and 16 lie just outside the
    // 16 pixel picture. At x = -7, y = 12 the count must be 1 * 4 = 4.
    for (int x : {-7, -8, -100, 12, 16, 200})
        for (int y : {-7, -8, 12, 16}) {
            IndexedImage dst(16, 16);
            dst.Fill(99);
            DrawAttributedTile(dst, x, y, tiles, 0x81, 0x20);  // tile 129, colour 1
            int drawn = 0;
            for (uint8_t p : dst.Pixels()) drawn += p == 1;
            // The overlap goes negative for far positions, such as 16 - 200 at x = 200, so it is
            // held at zero before the two sides are multiplied.
            const int w = std::max(0, std::min(16, x + 8) - std::max(0, x));
            const int h = std::max(0, std::min(16, y + 8) - std::max(0, y));
            EXPECT_EQ(drawn, w * h) << x << "," << y;
        }
}

TEST(Renderers, MissingTilesDrawNothing) {
    // Tile byte 0 asks for tile 256, which a cache of ten tiles lacks, so the picture must keep
    // its fill.
    TileCache tiles(10, IndexedImage(8, 8));
    IndexedImage dst(8, 8);
    dst.Fill(99);
    DrawAttributedTile(dst, 0, 0, tiles, 0x00, 0x00);
    EXPECT_EQ(dst.Pixels(), Bytes(64, 99));
    // An empty cache still yields a sheet of full width, so callers need no special case for its
    // size.
    EXPECT_EQ(RenderTileSheet(TileCache{}).Width(), 256);
}

// The banks stand side by side, 16 tiles across and 32 down, with bank 1 starting at x = 128. Tile
// 53 lands at (5 * 8, 3 * 8) = (40, 24), and tile 1023 at (128 + 15 * 8, 31 * 8) = (248, 248).
TEST(Renderers, TileSheetPlacesBothBanks) {
    TileCache tiles(1024, IndexedImage(8, 8));
    tiles[16 * 3 + 5].Fill(1);           // bank 0, row 3, column 5
    tiles[512 + 16 * 31 + 15].Fill(2);   // bank 1, last tile
    const IndexedImage sheet = RenderTileSheet(tiles);
    ASSERT_EQ(sheet.Width(), 256);
    ASSERT_EQ(sheet.Height(), 256);
    EXPECT_EQ(sheet.At(40, 24), 1);
    EXPECT_EQ(sheet.At(47, 31), 1);
    EXPECT_EQ(sheet.At(48, 24), 0);
    EXPECT_EQ(sheet.At(255, 255), 2);
    EXPECT_EQ(sheet.At(248, 248), 2);
    EXPECT_EQ(GreyPalette(), (RgbPalette{255, 255, 255, 170, 170, 170, 85, 85, 85, 0, 0, 0}));
}

TEST(Renderers, PaletteSwatchRunsPalettesAcrossAndColoursDown) {
    RgbPalette palette(64 * 3);
    // The colour's index goes into the first of its three bytes, which comes back as the low byte
    // of the swatch pixel. Palette p, colour c therefore reads as 4 * p + c.
    for (int c = 0; c < 64; ++c) palette[3 * c] = static_cast<uint8_t>(c);
    const RgbImage swatch = RenderPaletteSwatch(palette);
    ASSERT_EQ(swatch.Width(), 128);
    ASSERT_EQ(swatch.Height(), 64);
    EXPECT_EQ(swatch.At(16, 48), 7u);   // palette 1, colour 3
    EXPECT_EQ(swatch.At(31, 63), 7u);
    EXPECT_EQ(swatch.At(127, 0), 28u);  // palette 7, colour 0
    EXPECT_EQ(swatch.At(0, 16), 1u);
    // With no palette data the squares come out as zero.
    EXPECT_EQ(RenderPaletteSwatch(RgbPalette{}).At(20, 20), 0u);
}

TEST(Renderers, BgMapReadsTileBytesAndAttributesFromBothBanks) {
    TileCache tiles(1024, IndexedImage(8, 8));
    tiles[128].Fill(1);
    // Cell 33 has tile byte 2, which becomes 256 + 2, and its attribute's bit 3 adds the 512 of
    // the second bank.
    tiles[512 + 256 + 2].Fill(3);
    Bytes vram(0x4000, 0);
    vram[0x1800 + 1] = 0x80;              // cell 1: tile 128, attribute 0
    vram[0x1800 + 33] = 0x02;             // cell 33: tile 0x02, bank 1, palette 5
    // The attribute of a cell lies 0x2000 above its tile byte. 0x0D is bank bit 8 plus palette 5,
    // so colour 3 shows as 4 * 5 + 3 = 23 at pixel (8, 8), where row 1, column 1 begins.
    vram[0x3800 + 33] = 0x0D;
    const IndexedImage map = RenderBgMap(tiles, MemoryCursor(&vram, 0x1800));
    ASSERT_EQ(map.Width(), 256);
    ASSERT_EQ(map.Height(), 256);
    EXPECT_EQ(map.At(8, 0), 1);
    EXPECT_EQ(map.At(8, 8), 23);
    EXPECT_EQ(map.At(0, 0), 0);
}

TEST(Renderers, MetatileSheetAndRoomPlaceMetatiles) {
    MetatileCache metatiles(256, IndexedImage(16, 16));
    // The remainder keeps the fills below 32, well away from 255, which a room picture leaves out.
    for (int m = 0; m < 256; ++m) metatiles[m].Fill(static_cast<uint8_t>(m % 32));
    const IndexedImage sheet = RenderMetatileSheet(metatiles);
    EXPECT_EQ(sheet.Width(), 256);
    EXPECT_EQ(sheet.At(16 * 3, 16 * 2), (16 * 2 + 3) % 32);

    // A layout 16 cells wide gives a picture of 15 columns, 15 * 16 = 240, while the 10 x 8 one is
    // shown whole. An empty layout gives an empty picture.
    const struct {
        int layoutW, layoutH, pictureW, pictureH;
    } sizes[] = {{10, 8, 160, 128}, {16, 11, 240, 176}, {0, 0, 0, 0}};
    for (const auto& s : sizes) {
        IndexedImage layout(s.layoutW, s.layoutH);
        for (int y = 0; y < s.layoutH; ++y)
            for (int x = 0; x < s.layoutW; ++x) layout.At(x, y) = static_cast<uint8_t>(16 * y + x);
        const IndexedImage room = RenderRoom(metatiles, layout);
        EXPECT_EQ(room.Width(), s.pictureW);
        EXPECT_EQ(room.Height(), s.pictureH);
        if (s.layoutH > 0) {
            // Cell (2, 1) holds metatile 16 * 1 + 2 = 18.
            EXPECT_EQ(room.At(16 * 2 + 5, 16 * 1 + 5), (16 + 2) % 32);
        }
    }
}

// Pixels of value 255 in a metatile are left out of the room picture, and a
// metatile of another size than 16 x 16 is drawn clipped to its cell's
// corner as far as the picture goes.
TEST(Renderers, RoomLeavesKeyPixelsOutAndClipsOddMetatiles) {
    // Coordinates are those of the room, so x = 17 is column 1 of the metatile, an odd square that
    // stays 0. With side 8, (24, 8) is past the metatile's end and is 0 as well; with side 20, the
    // part beyond 16 is cut off.
    const struct Case {
        int side;  // of metatile 1
        int x, y;  // a pixel of cell (1, 0) of the 2 x 1 layout
        uint8_t expected;
    } cases[] = {
        {16, 16, 0, 7},   {16, 17, 0, 0},  {16, 31, 15, 7}, {16, 30, 15, 0},
        {16, 0, 0, 5},    {8, 16, 0, 7},   {8, 23, 7, 7},   {8, 23, 6, 0},   {8, 24, 8, 0},
        {20, 16, 0, 7},   {20, 31, 15, 7}, {20, 30, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.side << ": " << c.x << ", " << c.y);
        MetatileCache metatiles(2, IndexedImage(16, 16));
        metatiles[0].Fill(5);
        metatiles[1] = IndexedImage(c.side, c.side);
        // A checkerboard of colour 7 and the left-out value.
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) metatiles[1].At(x, y) = (x + y) % 2 ? 255 : 7;
        IndexedImage layout(2, 1);
        layout.At(1, 0) = 1;
        const IndexedImage room = RenderRoom(metatiles, layout);
        ASSERT_EQ(room.Width(), 32);
        ASSERT_EQ(room.Height(), 16);
        EXPECT_EQ(room.At(c.x, c.y), c.expected);
    }
}

}  // namespace
}  // namespace quillot

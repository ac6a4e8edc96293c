// Picture operations: resize, blit clipping, flips, index offset and the
// conversions to 24-bit colour.

#include <gtest/gtest.h>

#include "model/MemoryCursor.h"
#include "model/Picture.h"

namespace quillot {
namespace {

// The tens give the row and the units the column while the width is at most 10, so 12 is column 2
// of row 1. An 8 x 8 picture ends at 77, which leaves 200 and 255 free as marker values.
IndexedImage Numbered(int w, int h) {
    IndexedImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y) = static_cast<uint8_t>(10 * y + x);
    return image;
}

TEST(Picture, ResizeKeepsExistingPixelsAndZeroesNewOnes) {
    IndexedImage image = Numbered(3, 2);
    // Widening moves the start of each later row: the pixel holding 12 goes from index 5 to index
    // 6, so keeping the buffer as it stands would not pass.
    image.Resize(4, 3);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.At(2, 1), 12);
    EXPECT_EQ(image.At(3, 0), 0);
    EXPECT_EQ(image.At(0, 2), 0);
    image.Resize(2, 1);
    EXPECT_EQ(image.Pixels(), (Bytes{0, 1}));
    // A negative width counts as 0 and leaves the picture empty.
    image.Resize(-3, 5);
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Width(), 0);
}

// One blit and the rectangle it should change, worked out by hand. With dx 10 and sx -2, the two
// columns left of the source are dropped, so copying starts at x 12 and 6 of 8 columns remain.
struct BlitCase {
    std::string name;
    int dx, dy, sx, sy, w, h;
    int copiedLeft, copiedTop, copiedWidth, copiedHeight;  // in destination coordinates; width 0: none
};

// A negative side becomes 0 while the other side keeps its value, so -2 x 3 gives 0 x 3 with no
// pixels.
TEST(Picture, MadeWithAValueHoldsItEverywhere) {
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{3, 2, 3, 2}, {1, 1, 1, 1}, {0, 4, 0, 4}, {-2, 3, 0, 3}, {5, -1, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const RgbImage picture(c.width, c.height, 0x808080u);
        EXPECT_EQ(picture.Width(), c.expectedWidth);
        EXPECT_EQ(picture.Height(), c.expectedHeight);
        EXPECT_EQ(picture.Pixels(),
                  std::vector<uint32_t>(static_cast<size_t>(c.expectedWidth * c.expectedHeight), 0x808080u));
    }
}

TEST(Picture, BlitClipsToBothPictures) {
    const BlitCase cases[] = {
        {"inside", 2, 3, 0, 0, 8, 8, 2, 3, 8, 8},
        {"tile at x 252 of a 256-wide picture keeps 4 columns", 252, 0, 0, 0, 8, 8, 252, 0, 4, 8},
        {"negative destination", -3, -5, 0, 0, 8, 8, 0, 0, 5, 3},
        {"negative source", 10, 6, -2, -1, 8, 8, 12, 7, 6, 7},
        {"rectangle beyond the source", 0, 0, 4, 4, 8, 8, 0, 0, 4, 4},
        {"entirely outside", 300, 0, 0, 0, 8, 8, 0, 0, 0, 0},
        {"source rectangle outside", 0, 0, 8, 0, 8, 8, 0, 0, 0, 0},
        {"zero size", 0, 0, 0, 0, 0, 8, 0, 0, 0, 0},
    };
    const IndexedImage tile = Numbered(8, 8);
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedImage dst(256, 16);
        dst.Fill(200);
        // The key 255 does not occur in the tile, so only clipping can leave a pixel at 200.
        Blit(dst, tile, c.dx, c.dy, c.sx, c.sy, c.w, c.h, uint8_t{255});
        int copied = 0;
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x) {
                const bool inside = x >= c.copiedLeft && x < c.copiedLeft + c.copiedWidth && y >= c.copiedTop &&
                                    y < c.copiedTop + c.copiedHeight;
                if (!inside) {
                    ASSERT_EQ(dst.At(x, y), 200) << x << "," << y;
                    continue;
                }
                ++copied;
                // This maps back from destination to source. For the negative destination case, x
                // 0 and y 0 show tile pixel (3, 5), since three columns and five rows were cut
                // off.
                ASSERT_EQ(dst.At(x, y), tile.At(x - c.dx + c.sx, y - c.dy + c.sy)) << x << "," << y;
            }
        // The loop visits only pixels of the destination, so the count also catches an expected
        // rectangle that reaches outside it.
        EXPECT_EQ(copied, c.copiedWidth * c.copiedHeight);
    }
}

// The source pixel equal to the key leaves the 7 beneath it, while its neighbour 1 is copied.
TEST(Picture, BlitLeavesOutTheKey) {
    IndexedImage src = Numbered(2, 1);
    src.At(0, 0) = 255;
    IndexedImage dst(2, 1);
    dst.Fill(7);
    BlitWhole(dst, src, 0, 0, uint8_t{255});
    EXPECT_EQ(dst.Pixels(), (Bytes{7, 1}));
}

TEST(Picture, FlipsMirrorRowsAndColumns) {
    IndexedImage image = Numbered(3, 3);
    image.FlipHorizontal();
    EXPECT_EQ(image.Pixels(), (Bytes{2, 1, 0, 12, 11, 10, 22, 21, 20}));
    // This flip works on the already mirrored picture, so the result is the original turned by 180
    // degrees. The odd size also checks that the middle row stays in place.
    image.FlipVertical();
    EXPECT_EQ(image.Pixels(), (Bytes{22, 21, 20, 12, 11, 10, 2, 1, 0}));
}

TEST(Picture, AddToAllWrapsModulo256) {
    IndexedImage image = Numbered(2, 1);
    image.At(1, 0) = 250;
    // 250 + 12 is 262, which wraps to 6; adding -12 then wraps 6 back to 250, so the opposite
    // offset restores every index.
    AddToAll(image, 12);
    EXPECT_EQ(image.Pixels(), (Bytes{12, 6}));
    AddToAll(image, -12);
    EXPECT_EQ(image.Pixels(), (Bytes{0, 250}));
}

TEST(Picture, ToRgb24ReplacesIndicesByPaletteColours) {
    IndexedImage image(2, 2);
    image.At(0, 0) = 1;
    image.At(1, 0) = 0;
    image.At(0, 1) = 2;
    image.At(1, 1) = 1;
    const RgbPalette palette{10, 11, 12, 20, 21, 22, 30, 31, 32};
    // Index i takes the three bytes from 3 * i, so index 1 gives 20, 21, 22. Pixels come out row
    // by row without padding.
    EXPECT_EQ(ToRgb24(image, palette), (Bytes{20, 21, 22, 10, 11, 12, 30, 31, 32, 20, 21, 22}));
}

TEST(Picture, ToRgb24ShowsColoursBeyondThePaletteAsBlack) {
    IndexedImage image(3, 1);
    image.At(0, 0) = 0;
    image.At(1, 0) = 2;    // the palette has two colours and one stray byte
    image.At(2, 0) = 255;
    const RgbPalette palette{10, 11, 12, 20, 21, 22, 99};
    // Index 2 would need bytes 6 to 8, but the palette ends at byte 6. The whole colour turns
    // black, and the 99 is not used as its red.
    EXPECT_EQ(ToRgb24(image, palette), (Bytes{10, 11, 12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ToRgb24(image, RgbPalette{}), Bytes(9, 0));
}

// One side of 0 is enough for an empty result, even when the other side and the palette are not
// empty.
TEST(Picture, EmptyPicturesConvertToNoBuffer) {
    EXPECT_TRUE(ToRgb24(IndexedImage(0, 5), RgbPalette(12, 1)).empty());
    EXPECT_TRUE(ToRgb24(IndexedImage(5, 0), RgbPalette(12, 1)).empty());
    EXPECT_TRUE(ToRgb24(RgbImage()).empty());
}

TEST(Picture, RgbImageConvertsItsChannels) {
    RgbImage image(2, 1);
    image.At(0, 0) = 0x00332211;
    image.At(1, 0) = 0xFF665544;  // the top byte is not a colour
    // Red is the lowest byte of a pixel, so 0x00332211 is written as 0x11, 0x22, 0x33.
    EXPECT_EQ(ToRgb24(image), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    image.Fill(0x010203);
    EXPECT_EQ(ToRgb24(image), (Bytes{3, 2, 1, 3, 2, 1}));
}

TEST(Picture, PaletteColourPacksRedGreenBlue) {
    const RgbPalette palette{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(PaletteColour(palette, 1), 0x060504u);
    // An index past either end gives 0, the same value as a real black entry, so the result alone
    // cannot tell the two apart.
    EXPECT_EQ(PaletteColour(palette, 2), 0u);
    EXPECT_EQ(PaletteColour(palette, -1), 0u);
}

}  // namespace
}  // namespace quillot

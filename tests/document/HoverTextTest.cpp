// The hover texts' pieces that need no window: an attributed tile in words,
// and the plane point of a pixel off the picture.

#include <gtest/gtest.h>

#include "document/HoverText.h"

namespace quillot {
namespace {

// The tile number comes from both bytes. Bytes below 0x80 count from 0x100 and the rest from 0,
// and bank 1 adds 0x200, so 0x24 reads as 0x124 in bank 0 and 0x324 in bank 1, while 0x80 stays
// 0x080.
TEST(HoverText, AttributedTilesInWords) {
    const struct {
        uint8_t tile, attribute;
        const char* text;
    } cases[] = {
        {0x24, 0x00, "tile 0x124 (byte 0x24, attributes 0x00: palette 0, bank 0)"},
        {0x24, 0x0C, "tile 0x324 (byte 0x24, attributes 0x0C: palette 4, bank 1)"},
        {0x80, 0x27, "tile 0x080 (byte 0x80, attributes 0x27: palette 7, bank 0, flipped X)"},
        {0xFF, 0xE9,
         "tile 0x2FF (byte 0xFF, attributes 0xE9: palette 1, bank 1, flipped X, flipped Y, priority)"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeAttributedTile(c.tile, c.attribute), c.text);
}

TEST(HoverText, OutsideTheViewsThereIsNothingToSay) {
    GameData empty;
    // Each pair leaves the picture on one side only, with the other coordinate at 0.
    for (const auto& p : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{256, 0}, std::pair{0, 256}}) {
        EXPECT_EQ(TilesetHoverText(empty, p.first, p.second), "");
        EXPECT_EQ(VramHoverText(empty, p.first, p.second), "");
    }
    EXPECT_EQ(PaletteHoverText(empty, 128, 0), "");
    EXPECT_EQ(PaletteHoverText(empty, 0, 64), "");
    PlanePoint point;
    EXPECT_FALSE(LocatePlanePoint(empty, 0, {}, -1, 5, point));
}

// The point is filled by hand, so the wording is checked without a model. Room 0x53 holds y 5 in
// its high digit and x 3 in its low one.
TEST(HoverText, APlanePointInWords) {
    PlanePoint point;
    point.roomX = 3;
    point.roomY = 5;
    point.room = 0x53;
    point.area = 0x12;
    point.metatile = 0x4A;
    point.pixelX = 520;
    point.pixelY = 690;
    EXPECT_EQ(PlaneHoverText(point), "Room 3, 5 (0x53)  Area 0x12  Metatile 0x4A  Pixel 520, 690");
    // A metatile of -1 means there is none and must read as a word, not as a hex number.
    point.metatile = -1;
    EXPECT_EQ(PlaneHoverText(point), "Room 3, 5 (0x53)  Area 0x12  Metatile none  Pixel 520, 690");
}

}  // namespace
}  // namespace quillot

// Warps in the words a player uses: which screen exit an edge warp takes,
// and the side a walk-in arrival comes from.

#include <gtest/gtest.h>

#include "export/contents/EntryWords.h"

namespace quillot {
namespace {

// Hands hand-built warps to HoverWarp and compares the whole sentence it returns, so word order
// and punctuation count too. The first test varies only the mask of an edge warp under Seasons,
// the second only the arrival bytes of a screen warp under Ages. The rest of each sentence stays
// fixed, so a mismatch points at the phrase under test.
TEST(EntryWords, EdgeWarpsNameTheExitsAPlayerTakes) {
    const struct {
        // Bits 0 and 1 are the north exit's left and right halves, bits 2 and 3 the south's. Two
        // halves of one side merge, so 0x3 reads "north".
        uint8_t mask;
        const char* leaving;
    } cases[] = {{0x1, "leaving north, left half"},
                 {0x2, "leaving north, right half"},
                 {0x3, "leaving north"},
                 {0x4, "leaving south, left half"},
                 {0x8, "leaving south, right half"},
                 {0xC, "leaving south"},
                 {0x5, "leaving north, left half or south, left half"},
                 {0xF, "leaving north or south"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << int(c.mask));
        Warp warp;
        warp.kind = WarpKind::Edge;
        warp.mask = c.mask;
        warp.to = {0, 0x38, 0x44, 0, 1, 0};
        EXPECT_EQ(HoverWarp(Seasons, warp), std::string("Warp to room 0:38 at 44, ") + c.leaving + ", normal");
    }
}

TEST(EntryWords, WalkInArrivalsNameTheSideWalkedInFrom) {
    const struct {
        // The param names a side only beside certain yx values: 9 means south with 0xF4, but with
        // 0x57 the position is given instead.
        uint8_t yx, param;
        const char* arrival;
    } cases[] = {{0xF4, 9, "walking in from the south"},
                 {0xFF, 0xF, "walking in from the north"},
                 {0xF4, 2, "walking in from an edge"},
                 {0x57, 9, "at 57"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << int(c.param));
        Warp warp;
        warp.kind = WarpKind::Screen;
        warp.to = {3, 0xEB, c.yx, c.param, 3, 0};
        EXPECT_EQ(HoverWarp(Ages, warp), std::string("Warp to room 3:EB ") + c.arrival + ", every warp tile, walk in");
    }
}

}  // namespace
}  // namespace quillot

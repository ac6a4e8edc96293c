// The status bar's short form of a hover text: whole clauses left out from
// the end, never a word cut.

#include <gtest/gtest.h>

#include "document/ShortStatus.h"

namespace quillot {
namespace {

TEST(ShortStatus, LeavesOutWholeClausesFromTheEndUntilItFits) {
    const std::string warp = "Warp to room 0:38 walking in from the south, leaving north, left half, walk in";
    const auto within = [](size_t width) { return [width](const std::string& t) { return t.size() <= width; }; };
    const struct {
        size_t width;
        std::string shown;
    } cases[] = {
        {warp.size(), warp},
        {warp.size() - 1, "Warp to room 0:38 walking in from the south, leaving north, left half \u2026"},
        {70, "Warp to room 0:38 walking in from the south, leaving north \u2026"},
        {50, "Warp to room 0:38 walking in from the south \u2026"},
        // Nothing fits: the first clause, whole.
        {5, "Warp to room 0:38 walking in from the south \u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ShortStatus(warp, within(c.width)), c.shown);
    }
}

TEST(ShortStatus, SplitsAtSemicolonsAndTheGapBeforeThePlace) {
    const auto within = [](size_t width) { return [width](const std::string& t) { return t.size() <= width; }; };
    EXPECT_EQ(ShortStatus("Chest: Rupees (30); Enemy 2D:00", within(25)), "Chest: Rupees (30) \u2026");
    EXPECT_EQ(ShortStatus("Chest: Rupees (30)  Room 0:12 Lynna City", within(25)), "Chest: Rupees (30) \u2026");
    // Commas in brackets belong to their clause.
    EXPECT_EQ(ShortStatus("Metatile 0x00 at 3, 3  tile 0x100 (byte 0x00, attributes 0x00)  Pixel 49, 49", within(70)),
              "Metatile 0x00 at 3, 3  tile 0x100 (byte 0x00, attributes 0x00) \u2026");
    // One clause too long is shown whole: there is nothing to leave out.
    EXPECT_EQ(ShortStatus("Lynna City", within(3)), "Lynna City");
}

}  // namespace
}  // namespace quillot

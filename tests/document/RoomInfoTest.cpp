// The information text's format.

#include <gtest/gtest.h>

#include "document/RoomInfo.h"
#include "model/GameConstants.h"

namespace quillot {
namespace {

// The legend walks Flags2 from bit 0 upwards, one line per bit. 0x89 has bits 0, 3 and 7 set, so
// its first, fourth and last lines start with 1; 0x42 sets bits 1 and 6. The last line names The
// Past for Ages and Subrosia for the other two games. A value of -1 in a hex field prints as
// FFFFFFFF and sets every legend bit, while X, Y, MapPlane and Floor stay signed decimals.
TEST(RoomInfo, FormatsNumbersAndTheFlagLegend) {
    const struct {
        RoomInfo info;
        const char* expected;
    } cases[] = {
        {{3, 5, 2, 0x53, 0, -1, 0x01, 0x89, Ages},
         "X=3, Y=5, MapPlane=2, MapNumber=53\nPlane=0 Floor=-1\nFlags1=01, Flags2=89\n"
         "Flags2:\n1: Update map coordinates\n0: Show Maku tree as location on map\n"
         "0: ??? It's a small cave\n1: This is a dungeon\n0: ??? No dungeon map\n"
         "0: Side view level\n0: Underwater\n1: This is in The Past\n"},
        {{-1, 0, 7, 0x0A, 4, 3, 0x40, 0x42, Seasons},
         "X=-1, Y=0, MapPlane=7, MapNumber=0A\nPlane=4 Floor=3\nFlags1=40, Flags2=42\n"
         "Flags2:\n0: Update map coordinates\n1: Show Maku tree as location on map\n"
         "0: ??? It's a small cave\n0: This is a dungeon\n0: ??? No dungeon map\n"
         "0: Side view level\n1: Underwater\n0: This is in Subrosia\n"},
        {{0, 0, -1, -1, 0, -1, -1, -1, Unknown},
         "X=0, Y=0, MapPlane=-1, MapNumber=FFFFFFFF\nPlane=0 Floor=-1\n"
         "Flags1=FFFFFFFF, Flags2=FFFFFFFF\n"
         "Flags2:\n1: Update map coordinates\n1: Show Maku tree as location on map\n"
         "1: ??? It's a small cave\n1: This is a dungeon\n1: ??? No dungeon map\n"
         "1: Side view level\n1: Underwater\n1: This is in Subrosia\n"},
    };
    // The whole text is compared, so a changed space or line break fails too.
    for (const auto& c : cases) EXPECT_EQ(FormatRoomInfo(c.info), c.expected);
}

}  // namespace
}  // namespace quillot

/*
 * Builds the text from two blocks, the room's numbers and then one line for each bit of flags2,
 * and joins them.
 */
#include "document/RoomInfo.h"

#include <cstdio>

#include "model/GameConstants.h"

namespace quillot {

std::string FormatRoomInfo(const RoomInfo& r) {
    char head[256];
    // %02X of a negative number prints all eight digits (-1 is FFFFFFFF).
    std::snprintf(head, sizeof head,
                  "X=%d, Y=%d, MapPlane=%d, MapNumber=%02X\nPlane=%d Floor=%d\n"
                  "Flags1=%02X, Flags2=%02X\n",
                  r.x, r.y, r.layoutGroup, unsigned(r.roomIndex), r.roomGroup, r.floor,
                  unsigned(r.flags1), unsigned(r.flags2));
    // Bit 0 is the lowest and heads the first legend line: flags2 = 0x28 gives 1 for bits 3 and 5,
    // "This is a dungeon" and "Side view level".
    auto bit = [&](int n) { return (r.flags2 >> n) & 1; };
    // Only eight single digits and one of two fixed words vary, so the legend fits; snprintf would
    // cut a longer one without an error.
    char legend[512];
    std::snprintf(legend, sizeof legend,
                  "Flags2:\n%d: Update map coordinates\n%d: Show Maku tree as location on map\n"
                  "%d: ??? It's a small cave\n%d: This is a dungeon\n%d: ??? No dungeon map\n"
                  "%d: Side view level\n%d: Underwater\n%d: This is in %s\n",
                  bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7),
                  r.gameId == Ages ? "The Past" : "Subrosia");
    return std::string(head) + legend;
}

}  // namespace quillot

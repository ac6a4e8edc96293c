#include "document/RoomStateWords.h"

#include <cstdio>

#include "model/RoomStates.h"

namespace quillot {

std::string RoomStateLines(RoomState state, const RoomStateChanges& changes) {
    if (state == RoomState::Decoded) return {};
    std::string text = std::string("State: ") + RoomStateText(state) + "\n";
    if (changes.changes.empty()) text += "No changes\n";
    for (const TileChange& c : changes.changes) {
        char line[64];
        std::snprintf(line, sizeof line, "YX %02X: %02X -> %02X (", unsigned(c.yx), unsigned(c.before),
                      unsigned(c.after));
        text += line + c.condition + ")\n";
    }
    if (changes.byCode) text += "Changes by story (code)\n";
    return text;
}

}  // namespace quillot

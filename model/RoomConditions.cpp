/*
 * Turns a room's season into the state its condition masks are tested against, and picks a plane's
 * room group.
 */
#include "model/RoomConditions.h"

namespace quillot {

std::optional<int> RoomConditionState(const GameData& game, int group, int room, int season) {
    if (game.Game() != Seasons) return std::nullopt;
    if (!game.AreaHasSeasons(game.RoomArea(room & 0xFF, group & 7) & 0x7F)) return std::nullopt;
    return season & 3;
}

bool ConditionMayHold(const std::optional<uint8_t>& mask, const std::optional<int>& state) {
    if (!mask) return true;
    if (*mask == 0) return false;
    // State 2 tests bit 2: mask 0x04 holds, 0x03 does not.
    return !state || (*mask >> (*state & 7)) & 1;
}

int PlaneVariantGroup(const GameData& game, int plane, bool addTwo) {
    const int group = game.DescribePlane(plane).roomGroup;
    // An OR, so groups 2 and 3 stay unchanged.
    return addTwo ? (group | 2) : group;
}

}  // namespace quillot

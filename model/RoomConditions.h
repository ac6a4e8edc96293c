#pragma once
// The rules that decide which version of a room is shown: the variant of a
// plane (the Ages add-2 rule, a season), the room group it shows, and the
// state a room's condition masks are tested against.

#include <cstdint>
#include <optional>

#include "model/GameData.h"

namespace quillot {

// Which version of a plane's rooms to draw: the Ages rule that adds 2 to the
// room group, and a season other than the plane's own. The default is what
// the plane export draws.
struct PlaneVariant {
    bool addTwo = false;
    std::optional<int> season;  // none: the plane's own season
};

// The state value a room's condition masks are tested against, where the
// picture knows it: the season, for a Seasons room whose area has seasons.
// None elsewhere (Ages states are the layout swap, water or the companion).
std::optional<int> RoomConditionState(const GameData& game, int group, int room, int season);
// Whether an entry with this mask is loaded: unconditional ones always,
// mask 0 never, the others when the known state's bit is set (or, with the
// state unknown, possibly).
bool ConditionMayHold(const std::optional<uint8_t>& mask, const std::optional<int>& state);

// The room group a plane shows, with the Ages add-2 rule.
int PlaneVariantGroup(const GameData& game, int plane, bool addTwo);

}  // namespace quillot

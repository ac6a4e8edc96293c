#pragma once
// The rules that decide which of a room's conditional entries the game
// loads: the state a room's condition masks are tested against, and the
// room group a plane shows under the Ages add-2 rule.

#include <cstdint>
#include <optional>

#include "model/GameData.h"

namespace quillot {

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

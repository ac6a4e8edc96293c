#pragma once
// Room states: the changes the game makes to a decoded layout, applied in the
// game's order, for a state the tables can tell. "As decoded" is the layout
// as the room's layout group holds it; "as first seen" has every room flag
// clear (and, in Ages, the records of an unlinked game applied); "after the
// room's changes" has every room flag set, every switch on, the Ages toggle
// blocks switched and pollution fixed. Toggle blocks, linked game records
// and Jabu-Jabu's water level follow the room's variants (RoomVariants).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/RoomState.h"
#include "model/RoomVariants.h"

namespace quillot {

// "decoded", "first-seen", "changed", as command lines spell them.
const char* RoomStateKey(RoomState state);
std::optional<RoomState> RoomStateFromKey(const std::string& key);
// "as decoded", "as first seen", "after the room's changes".
const char* RoomStateText(RoomState state);
constexpr RoomState kRoomStates[] = {RoomState::Decoded, RoomState::FirstSeen, RoomState::Changed};

// Applies `state` to `layout`, the decoded layout of room `room` of `group`
// drawn with `area` in `season`. Positions outside the layout are dropped.
RoomStateChanges ApplyRoomState(const GameData& game, int group, int room, int area, int season, RoomState state,
                                IndexedImage& layout);
// The same with the variants picked (linked game records, toggle blocks,
// Jabu-Jabu's water level); `area` and `season` are the variants' own
// (ApplyRoomVariants).
RoomStateChanges ApplyRoomState(const GameData& game, int group, int room, int area, int season, RoomState state,
                                const RoomVariantPicks& picks, IndexedImage& layout);

// The changes `state` makes to room `room` of `group`, decoded with `area`
// in `season`, with its variants applied from `picks`; `walker` (not the
// model on show) loads the layout the variants take, and `place` says where
// it came from. Empty where that area names no layout group.
RoomStateChanges RoomStateOf(GameData& walker, int group, int room, int area, int season, RoomState state,
                             const RoomVariantPicks& picks, VariantPlace* place = nullptr);

// Whether the room is listed among those whose changes code makes (and, in
// Seasons, in a group that runs them).
bool RoomChangesByCode(const GameData& game, int group, int room);

// The Seasons season an overworld room (group 0) is first seen in: its room
// pack's default, Horon Village in spring, pack F0 in summer and the
// companion region as with Ricky (summer). 0 for Ages.
int FirstSeenSeason(const GameData& game, int room);

}  // namespace quillot

#pragma once
// The room information's lines for the state a room is shown in: the state,
// each change it applied and whether code changes the room further.

#include <string>

#include "model/GameData.h"

namespace quillot {

// Nothing for the decoded state; else "State: after the room's changes",
// one line "YX 11: 2A -> A1 (after the room's event)" per change, and
// "Changes by story (code)" where the room runs code.
std::string RoomStateLines(RoomState state, const RoomStateChanges& changes);

// The room information's state lines for room `room` of `group` (drawn in
// `season`) as the model shows it: nothing in the decoded state; in the
// others RoomStateLines, then "Variant: Companion: Ricky" for each kind the
// room has.
std::string RoomStateInfo(const GameData& model, int group, int room, int season);

// Below the room's numbers, in the decoded state only: the room's kinds of
// variant with their options, "Variant: Companion: Ricky, Dimitri, Moosh
// (View > Room Variant)".
std::string RoomVariantsOnOffer(const GameData& model, int group, int room);

}  // namespace quillot

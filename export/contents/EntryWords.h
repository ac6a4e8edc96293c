#pragma once
// One chest, warp or object of a room in a sentence, as a person reads it
// where the mouse points ("Chest: Rupees (30)", "Enemy 2D:00 (name),
// winter only"): the window's status bar and the web atlas say the same.
// Names are the contents listing's own.

#include <cstdint>
#include <string>

#include "model/RoomContents.h"

namespace quillot {

// "4:CE": a room of a group, as every sentence names it.
std::string RoomNumberWords(int group, int room);

// "winter only", "not winter", "spring and summer only", "never loaded"
// (Seasons); "condition 01", "never loaded" (Ages, whose states are the
// water, the layout swap or the companion).
std::string ConditionWords(GameId game, uint8_t mask);

// "Chest: Rupees (30)"
std::string HoverChest(GameId game, const Chest& chest);
// "Warp to room 4:CE at 57, warp tile 28, normal"; an edge warp "Warp to
// room 0:38 walking in from the south, leaving north, left half, walk in"
std::string HoverWarp(GameId game, const Warp& warp);
// "Enemy 2D:00 (name), winter only"
std::string HoverObject(GameId game, const RoomObject& object);

}  // namespace quillot

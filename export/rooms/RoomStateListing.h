#pragma once
// Every room whose layout a state changes, or whose changes code makes: the
// `states` listing, as lines of text or one JSON document.

#include <string>
#include <vector>

#include "model/GameData.h"

namespace quillot {

struct RoomStateEntry {
    int group = 0;
    int room = 0;
    int area = 0;
    int season = 0;
    RoomStateChanges firstSeen;
    RoomStateChanges changed;
};

// In group then room order; rooms whose area names no layout group are left out.
std::vector<RoomStateEntry> ListRoomStates(const GameData& game);

// "0:02 first-seen YX 23: 14 -> A2 (in an unlinked game)", one line per
// change, then "0:02 changes by story (code)" where the room runs code.
std::string RoomStatesText(const std::vector<RoomStateEntry>& rooms);
std::string RoomStatesJson(GameId game, const std::vector<RoomStateEntry>& rooms);

}  // namespace quillot

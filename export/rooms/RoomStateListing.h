#pragma once
// Every room whose layout a state changes, or whose changes code makes: the
// `states` listing, as lines of text or one JSON document.

#include <string>
#include <vector>

#include <optional>

#include "model/GameData.h"

namespace quillot {

struct RoomStateEntry {
    int group = 0;
    int room = 0;
    int area = 0;
    int season = 0;
    RoomStateChanges firstSeen;
    RoomStateChanges changed;
    std::vector<RoomVariantOffer> variants;
    RoomStateChanges firstSeenLinked;  // Ages rooms with linked game records: first seen in a linked game
    // Where the state's variants take the room's picture from, when not
    // from its own area and layout.
    std::optional<VariantPlace> firstSeenPlace, changedPlace;
};

// In group then room order; rooms whose area names no layout group are left out.
std::vector<RoomStateEntry> ListRoomStates(const GameData& game);

// "0:02 first-seen YX 23: 14 -> A2 (in an unlinked game)", one line per
// change ("0:02 first-seen-linked ..." for a linked game where the room has
// such records), then "0:02 changes by story (code)" where the room runs code;
// "0:16 variant companion: Ricky, Dimitri, Moosh" per kind of variant and
// "0:02 changed area 24 season 0 layout of room 02" where a state's variants
// take another area or layout.
std::string RoomStatesText(const std::vector<RoomStateEntry>& rooms);
std::string RoomStatesJson(GameId game, const std::vector<RoomStateEntry>& rooms);

}  // namespace quillot

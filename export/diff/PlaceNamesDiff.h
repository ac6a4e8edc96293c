#pragma once
// The names two images of one game give to places, compared: each room's
// map-screen name (with the other names of a special cell), each dungeon's
// name and each sign's text, one line per difference in the words of the
// listings ("room 0:46: name Lynna City -> Lynna Village") and, for
// scripts, the two sides as data.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/diff/ContentsDiff.h"
#include "model/PlaceNames.h"

namespace quillot {

enum class PlaceEntry { RoomName, Sign, DungeonName };

struct PlaceDifference {
    PlaceEntry entry = PlaceEntry::RoomName;
    ContentChange change = ContentChange::Changed;  // added, removed or changed
    int group = -1;    // room names and signs
    int room = -1;
    int yx = -1;       // signs: the sign's tile
    int dungeon = -1;  // dungeon names
    std::string text;  // "room 0:46: name Lynna City -> Lynna Village"
    // Room names: {"name", "nameChoices" (a special cell's names)}; signs:
    // {"yx", "id", "text"}; dungeons: {"id", "name"}; null on the side
    // without one.
    nlohmann::ordered_json before;
    nlohmann::ordered_json after;
};

// Rooms in group then room order, each room's name before its signs (by
// tile), then the dungeons in order. A sign is the first record of its
// room and tile, the one the game reads; an empty name is no name.
std::vector<PlaceDifference> DiffPlaceNames(const PlaceNames& original, const PlaceNames& modified);

// "room", "sign", "dungeon".
const char* PlaceEntryName(PlaceEntry entry);

}  // namespace quillot

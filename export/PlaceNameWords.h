#pragma once
// A room's place name as the listings and maps put it: the default name,
// and for a special map cell each of its names with when the game shows it.

#include <nlohmann/json.hpp>

#include <string>

#include "model/PlaceNames.h"

namespace quillot {

// "Lynna City"; "Yoll Graveyard (after the dungeon is entered: Level 1
// Spirit's Grave)"; "" for a room without a name.
std::string RoomNameWords(const RoomName& name);

// The name as a JSON string, null when the room has none.
nlohmann::ordered_json RoomNameJson(const RoomName& name);
// Each name with its "when", for a room with more than one; null otherwise.
nlohmann::ordered_json RoomNameChoicesJson(const RoomName& name);

}  // namespace quillot

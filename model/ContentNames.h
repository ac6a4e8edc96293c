#pragma once
// Short names of treasures, interactions, enemies, parts and item drops, from
// the project's name lists (data/names-*.tsv, compiled in).

#include <string>

#include "model/GameConstants.h"
#include "model/RoomContents.h"

namespace quillot {

enum class NameKind { Interaction, Enemy, Part, ItemDrop, Treasure };

// The name of (id, subid), else of the id alone, else e.g. "Enemy 0b".
std::string ContentName(GameId game, NameKind kind, int id, int subid);

// The name of an object entry (an item drop by its item).
std::string ObjectName(GameId game, const RoomObject& object);
// The name of what a chest holds, with the amount the cartridge gives.
std::string ChestName(GameId game, const Chest& chest);

}  // namespace quillot

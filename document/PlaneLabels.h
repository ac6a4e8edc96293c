#pragma once
// The plane list as the windows show it: each plane's label as it has
// always read, and for a plane that shows a dungeon's floor the dungeon's
// own name beside it, as the cartridge spells it
// ("Level 1 - 1F — Level 1 Spirit's Grave"). The label comes first, so
// anything that looks for it still finds it.

#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/PlaceNames.h"

namespace quillot {

// The label with the dungeon's name beside it; the label alone for no
// dungeon, a dungeon without a name, or one whose name the label already is.
std::string PlaneLabel(const std::string& label, const Dungeon* dungeon);

// Every plane of the game's list, labelled so.
std::vector<std::string> PlaneLabels(const GameData& game, const PlaceNames& names);

}  // namespace quillot

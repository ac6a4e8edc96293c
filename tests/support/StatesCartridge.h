#pragma once
// The two-area cartridge with state tables that touch its rooms: single tile
// changes for small rooms of groups 0 and 6 (group 6's list runs into group
// 7's), the Ages special masks, a record off the room's right edge,
// substitutions of metatiles the rooms hold, switch records and toggle
// blocks in group 4, a chest, polluted tiles outdoors and rooms that change
// by code.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

cart::CartridgeDescription StatesDescription(GameId game);

// The same with rooms of every kind of variant the game has. Ages: a layout
// swap (0,12) beside an underwater room of group 2 that is not one (0,13),
// the companion's region (0,16), the Maku tree (0,38), Jabu-Jabu's rooms on
// floors 0 (4,20) and 1 (4,50) with holes, toggle blocks of both states;
// Seasons: the companion's region (0,31), Temple Remains after the lava and
// the ruined keep with records of their own.
cart::CartridgeDescription VariantsDescription(GameId game);

}  // namespace quillot::test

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

}  // namespace quillot::test

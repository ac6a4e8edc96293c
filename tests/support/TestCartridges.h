#pragma once
// Cartridge descriptions for the end-to-end tests: several graphics,
// animation and palette sets (every stream mode, shared sets 14 and 15),
// tilesets over three dictionaries (the palette-6 rule included), small and
// large layout groups with rooms in every encoding, dungeon floors and, for
// Seasons, an area with four season records.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

cart::CartridgeDescription MakeTestDescription(GameId game);

// Areas of the test description, by role.
constexpr int kPlainArea = 0;
constexpr int kPaletteSixArea = 4;    // Ages applies the palette-6 rule
constexpr int kNoPaletteSixArea = 5;  // the same tileset, flags2 bit 1 keeps palette 6
constexpr int kSeasonalArea = 7;      // Seasons only

}  // namespace quillot::test

#pragma once
// A small synthetic cartridge whose planes mix rooms of different areas:
// two graphics sets, two palette sets and two tilesets combined into areas
// 0-4, small rooms in layout group 0 (room group 0, the overworld grids) and
// large rooms in layout group 1 (room groups 4 and 5, the dungeon floors).
// For Seasons, area 1 has four season records of its own.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

cart::CartridgeDescription TwoAreaDescription(GameId game);

// The image built from the description; throws when it cannot be built.
Bytes BuildTwoAreaCartridge(const cart::CartridgeDescription& desc);

}  // namespace quillot::test

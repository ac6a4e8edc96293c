#pragma once
// A small synthetic cartridge whose planes mix rooms of different areas:
// two graphics sets, two palette sets and two tilesets combined into areas
// 0-4, small rooms in layout group 0 (room group 0, the overworld grids) and
// large rooms in layout group 1 (room groups 4 and 5, the dungeon floors).
// For Seasons, area 1 has four season records of its own.

#include "tools/cartbuilder/CartridgeSpec.h"

namespace quillot::test {

cart::CartridgeSpec TwoAreaSpec(GameId game);

// The image built from the spec; throws when it cannot be built.
Bytes BuildTwoAreaCartridge(const cart::CartridgeSpec& spec);

}  // namespace quillot::test

#pragma once
// What the demo's rooms hold: a few chests, warps between the overworlds and
// the first dungeon, and enemies, people and parts to show as markers.

#include "tests/cartbuilder/ContentsDescription.h"

namespace quillot::demo {

// `dungeonRoom`: a room of group 4 that the first dungeon floor shows.
cart::ContentsDesc MakeDemoContents(int dungeonRoom);

}  // namespace quillot::demo

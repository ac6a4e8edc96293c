#pragma once
// Room contents that reach every record kind and opcode of the tables:
// shared chest lists and sub-lists, conditions that combine, warp lists
// with all three endings, a pointer cycle, a bad opcode, a stream without
// an ending. For either game.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

cart::ContentsDesc SampleContents(GameId game);

// A whole cartridge: the contents on an otherwise empty image.
cart::CartridgeDescription SampleContentsCartridge(GameId game);

}  // namespace quillot::test

#pragma once
// The bytes behind an object's first frame, each block at its bank:address
// with what it says: the kind's data record, the sub-table record the subid
// takes, the item drop table entry, the graphics header(s), the animation
// record and the frame; and its sprites as rows of figures. Toolkit-free.

#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/objects/ObjectFrame.h"

namespace quillot {

struct ByteBlock {
    std::string what;  // "Data record", "Graphics header 42", ...
    int bank = 0;
    int address = 0;
    Bytes bytes;
    std::string meaning;  // the fields in words; may be empty
};

// The blocks the chain reads, in its order; those it does not reach (an
// undrawable object stops early) are left out.
std::vector<ByteBlock> ObjectByteBlocks(const GameData& game, const ObjectFrame& frame);
// "Data record 3F:64DD: 42 10 32 (graphics header 42, tile base 10, ...)"
std::string ByteBlockLine(const ByteBlock& block);

// A heading, then one row per sprite, first (on top) first:
// "#   dy   dx  tiles  flags  palette  bank  X flip  Y flip".
std::vector<std::string> SpriteRows(const ObjectFrame& frame);

}  // namespace quillot

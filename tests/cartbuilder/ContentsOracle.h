#pragma once
// What the model should read from a cartridge built with room contents,
// worked out from the description alone (no bytes are read). Each entry is
// one line of text, in the order the game reads them:
//
//   chest yx=49 28:04 used rupees=30      (unused; count=, ring=, random-ring,
//                                          level=, added=, none, unknown)
//   screen room=12 -> 3:EB F4 p9 t3       (default, run-on appended)
//   edge room=48 mask=1 -> 0:38 FF p9 t3
//   position room=48 yx=21 -> 4:04 FF p0 t1
//   interaction op=2 80:09 y=5E x=20 [var03=..] [flags=..] [count=..] [mask=..] [via=3,4]
//   enemy, part, random (op 6: count=, flags=), drop (op A: 59:item yx=.. flags=..);
//   parts of op 8 and drops give yx= instead of y= x=
//   error                                  (the room's list ended on bad data)
//
// A position list without an ending runs into the next list of the
// description; the lists it runs into should be ones some record points to.

#include <string>
#include <vector>

#include "model/GameConstants.h"
#include "tests/cartbuilder/ContentsDescription.h"

namespace quillot::cart {

std::vector<std::string> ExpectedChests(GameId game, const ContentsDesc& contents, int group, int room);
std::vector<std::string> ExpectedWarps(GameId game, const ContentsDesc& contents, int group, int room);
std::vector<std::string> ExpectedObjects(GameId game, const ContentsDesc& contents, int group, int room);

}  // namespace quillot::cart

#pragma once
// A whole plane picture as the cartridge builder's oracle composes it from
// the description: every room of the variant at its grid position, in its
// own area's colours, on the plane background.

#include "model/GameData.h"
#include "model/Picture.h"
#include "tools/cartbuilder/Oracle.h"

namespace quillot::test {

RgbImage ExpectedPlane(cart::RoomOracle& oracle, const GameData& game, int plane, bool addTwo = false,
                       int season = -1);

}  // namespace quillot::test

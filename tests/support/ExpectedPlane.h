#pragma once
// A whole plane picture as the cartridge builder's oracle composes it from
// the description: every room of the variant at its grid position, in its
// own area's colours, on the plane background.

#include "model/GameData.h"
#include "model/Picture.h"
#include "tests/cartbuilder/Oracle.h"

namespace quillot::test {

// The background of plane pictures, where no room covers it.
constexpr uint32_t kPlaneGrey = 0x808080;

// A room's picture in the colours of its palette RAM.
RgbImage ExpectedRoomInColour(const cart::ExpectedRoom& room);

RgbImage ExpectedPlane(cart::RoomOracle& oracle, const GameData& game, int plane, bool addTwo = false,
                       int season = -1);

}  // namespace quillot::test

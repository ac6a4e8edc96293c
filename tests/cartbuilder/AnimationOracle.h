#pragma once
// The tile animation of an area worked out from the description alone:
// video RAM at every screen frame from the area load, as the engine's load
// steps, per-frame routine and one-transfer queue make it. Slots must say
// where their loop goes (AnimationSlot::loopTo).

#include <vector>

#include "model/GameConstants.h"
#include "tests/cartbuilder/CartridgeDescription.h"
#include "tests/cartbuilder/Oracle.h"

namespace quillot::cart {

// Frames 0 (the load) to `frames` - 1.
std::vector<Bytes> ExpectedAnimation(const CartridgeDescription& desc, GameId game, int primary, int secondary,
                                     int animation, int frames);

// The room's metatiles with video RAM as `vram` has it.
std::vector<IndexedImage> ExpectedMetatilesWith(const CartridgeDescription& desc, const AreaRecordDesc& record,
                                                const Bytes& vram);
// A room's picture (as RoomOracle::Expect composes it) from those metatiles.
IndexedImage ExpectedRoomPictureWith(const ExpectedRoom& room, const std::vector<IndexedImage>& metatiles);

// The frames at which video RAM changes, within the first `frames`.
std::vector<int> ExpectedChanges(const std::vector<Bytes>& frames);

}  // namespace quillot::cart

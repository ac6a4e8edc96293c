#pragma once
// The demo cartridge with overworlds as dense as a real game's: every room
// of the present and past overworlds (16 x 16 each) has a layout of its
// own, and the rooms fall into many small areas (48 in the present, 36 in
// the past), each with its own graphics sets, palette set and tileset of a
// real size (video RAM full of tiles, 256 metatiles). The benchmarks use it
// where the demo's few large areas would hide the cost of area changes.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::demo {

cart::CartridgeDescription MakeRealSizeDescription();

// The areas of the dense overworlds (the area table holds 103).
constexpr int kFirstPresentArea = 16;
constexpr int kPresentAreas = 48;
constexpr int kFirstPastArea = kFirstPresentArea + kPresentAreas;
constexpr int kPastAreas = 36;

}  // namespace quillot::demo

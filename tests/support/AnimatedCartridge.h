#pragma once
// Animation sets for the tests of the animation clock and the animated
// exports, over the test description (TestCartridges.h): several slots,
// delays of 1, 3, 0 (256 frames) and mixed, loops to the start and into the
// list, frames writing several destinations in both video RAM banks, and
// more slots stepping on one frame than the queue can take.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::test {

// Sets added to the test description (set 0 gets delays and a loop too;
// set 1 stays one still frame).
constexpr int kThreeRegionSet = 2;  // one slot, three destinations (one in bank 1): a 32-frame cycle
constexpr int kMixedDelaySet = 3;   // delays 1, 3 and 0: a cycle past 60 seconds, cut
constexpr int kLongDelaySet = 4;    // two frames of 256: a 512-frame cycle
constexpr int kCrowdedSet = 5;      // four slots stepping every frame: the queue overflows
constexpr int kIntoListSet = 6;     // loops into its list, no forced first step

// The test description with those sets; area 0 (kPlainArea) animates with
// kThreeRegionSet and areas 1 and 3 with set 0 (a 16-frame cycle), so a
// plane of the description has a 32-frame common cycle.
cart::CartridgeDescription AnimatedDescription(GameId game);

}  // namespace quillot::test

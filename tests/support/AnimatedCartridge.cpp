/*
 * Takes the basic test description and gives it animation sets whose cycle lengths can be worked
 * out by hand. AnimatedDescription first retimes sets that are already there, then builds each new
 * one from Frame (seeded bytes for one destination) and Looping (a slot that repeats), and last
 * points an area at the three-region set. Each new frame has a seed of its own, so frames that
 * write the same address still differ in their data.
 */
#include "tests/support/AnimatedCartridge.h"

#include <utility>

#include "tests/support/TestCartridges.h"
#include "tests/support/TestData.h"

namespace quillot::test {
namespace {

using cart::AnimationFrame;
using cart::AnimationSet;
using cart::AnimationSlot;

AnimationFrame Frame(int bank, int address, size_t bytes, uint32_t seed, uint8_t delay) {
    return AnimationFrame{bank, static_cast<uint16_t>(address), RandomBytes(bytes, seed), delay};
}

AnimationSlot Looping(std::vector<AnimationFrame> frames, int loopTo = 0) {
    return AnimationSlot{true, std::move(frames), loopTo};
}

}  // namespace

cart::CartridgeDescription AnimatedDescription(GameId game) {
    cart::CartridgeDescription desc = MakeTestDescription(game);

    // Set 0's slot 0 cycles through three frames (two of them on one
    // destination) every 16 frames; its slot 3 has one frame only.
    AnimationSlot& zero = *desc.animations[0].slots[0];
    // The loop below indexes this array by frame, so slot 0 must not hold more than three frames.
    const uint8_t zeroDelays[] = {4, 4, 8};
    for (size_t f = 0; f < zero.frames.size(); ++f) zero.frames[f].delay = zeroDelays[f];
    zero.loopTo = 0;
    desc.animations[0].slots[3]->loopTo = 0;
    desc.animations[0].slots[3]->frames[0].delay = 8;
    desc.animations[0].forceFirstStep = true;
    desc.animations[1].slots[2]->loopTo = 0;  // one frame, queued again every 256 frames

    // Delays 3, 1, 4 over three regions, four rounds: 32 frames.
    AnimationSet three;
    three.forceFirstStep = true;
    std::vector<AnimationFrame> regions;
    const uint8_t delays[] = {3, 1, 4};
    const int places[][2] = {{0, 0x8840}, {1, 0x96C0}, {1, 0x96E0}};
    // A round lasts 3 + 1 + 4 = 8 frames. Seeds run on from round to round (round 3 uses 509 to
    // 511), so no region gets the same seed twice within the cycle.
    for (int round = 0; round < 4; ++round)
        for (int r = 0; r < 3; ++r)
            regions.push_back(Frame(places[r][0], places[r][1], 32, static_cast<uint32_t>(500 + 3 * round + r),
                                    delays[r]));
    three.slots[0] = Looping(std::move(regions));
    desc.animations[kThreeRegionSet] = three;

    // The slots repeat after 1 + 1 = 2, 3 * 3 = 9 and 2 * 256 = 512 frames, so all three line up
    // only every 9 * 512 = 4608 frames.
    AnimationSet mixed;
    mixed.forceFirstStep = true;
    mixed.slots[0] = Looping({Frame(0, 0x9000, 16, 520, 1), Frame(0, 0x9000, 16, 521, 1)});
    mixed.slots[1] = Looping({Frame(1, 0x9100, 64, 522, 3), Frame(1, 0x9100, 64, 523, 3), Frame(0, 0x9140, 16, 524, 3)});
    mixed.slots[2] = Looping({Frame(0, 0x8800, 32, 525, 0), Frame(0, 0x8820, 32, 526, 0)});
    desc.animations[kMixedDelaySet] = mixed;

    AnimationSet slow;
    slow.forceFirstStep = true;
    slow.slots[1] = Looping({Frame(1, 0x8800, 48, 530, 0), Frame(1, 0x8800, 48, 531, 0)});
    desc.animations[kLongDelaySet] = slow;

    AnimationSet crowded;
    crowded.forceFirstStep = true;
    // Slots lie 0x40 apart (0x9000 to 0x90C0), so none overwrites another's 16 bytes.
    for (int s = 0; s < 4; ++s)
        crowded.slots[static_cast<size_t>(s)] =
            Looping({Frame(s % 2, 0x9000 + 0x40 * s, 16, static_cast<uint32_t>(540 + 2 * s), 1),
                     Frame(s % 2, 0x9000 + 0x40 * s, 16, static_cast<uint32_t>(541 + 2 * s), 1)});
    desc.animations[kCrowdedSet] = crowded;

    AnimationSet into;
    // Looping to 1 leaves the first frame out of the repeats: 2 frames once, then 5 + 1 = 6 over
    // and over.
    into.slots[0] = Looping({Frame(0, 0x9200, 16, 550, 2), Frame(0, 0x9200, 16, 551, 5), Frame(0, 0x9210, 16, 552, 1)}, 1);
    into.slots[2] = AnimationSlot{false, {Frame(0, 0x9300, 16, 553, 1)}, 0};
    desc.animations[kIntoListSet] = into;

    desc.areas[kPlainArea].record.animation = kThreeRegionSet;
    return desc;
}

}  // namespace quillot::test

// The animation clock against the engine worked out from the description:
// video RAM at every frame of the cycle, where the states begin, which tiles
// and metatiles change, the cycle's length and its cut at 60 seconds.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "model/AnimationClock.h"
#include "model/GameData.h"
#include "model/Renderers.h"
#include "tests/cartbuilder/AnimationOracle.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/AnimatedCartridge.h"
#include "tests/support/TestCartridges.h"

namespace quillot::test {
namespace {

struct Built {
    cart::CartridgeDescription desc;
    cart::BuildResult result;
};

const Built& BuiltFor(GameId game) {
    static std::map<GameId, std::unique_ptr<Built>> cache;
    auto& slot = cache[game];
    if (!slot) {
        slot = std::make_unique<Built>();
        slot->desc = AnimatedDescription(game);
        slot->result = cart::BuildCartridge(slot->desc);
    }
    return *slot;
}

struct Case {
    const char* name;
    int set;
    int primary;
    int secondary;
    // The cycle in frames for each game, worked out by hand from the delays;
    // 0 where the queue's backlog makes it the oracle's to say.
    int agesCycle;
    int seasonsCycle;
    bool cut;
};

const Case kCases[] = {
    {"three regions, delays 3 1 4", kThreeRegionSet, 0, 0, 32, 32, false},
    // 2, 9 and 512 frames: 4 608 frames, past the 3 583 of 60 seconds.
    {"delays 1, 3 and 0 in three slots", kMixedDelaySet, 1, 2, kAnimationFrameLimit, kAnimationFrameLimit, true},
    {"two frames of 256", kLongDelaySet, 2, 1, 512, 512, false},
    {"four slots every frame", kCrowdedSet, 0, 1, 0, 0, false},
    {"loop into the list", kIntoListSet, 1, 0, 0, 0, false},
    {"set 0: overlapping frames, one-frame slot", 0, 0, 0, 16, 16, false},
};

class AnimationClockTest : public ::testing::TestWithParam<GameId> {};

TEST_P(AnimationClockTest, FollowsTheEngineOverTheCycle) {
    const Built& built = BuiltFor(GetParam());
    ASSERT_TRUE(built.result.Ok()) << built.result.error;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameData game;
        game.Attach(built.result.image);
        game.LoadGraphics(c.primary, c.secondary, c.set);
        AnimationClock clock(game);

        const int expectedCycle = GetParam() == Ages ? c.agesCycle : c.seasonsCycle;
        if (expectedCycle != 0) {
            EXPECT_EQ(clock.CycleFrames(), expectedCycle);
        }
        EXPECT_EQ(clock.Cut(), c.cut);
        const int cycle = clock.CycleFrames();
        const int from = clock.RepeatsFrom();
        ASSERT_GT(cycle, 0);
        // After a load the running engine never returns to the load's own
        // state: every frame that follows a step has the step's transfer queued.
        EXPECT_GE(from, c.cut ? 0 : 1);
        const std::vector<Bytes> frames =
            cart::ExpectedAnimation(built.desc, GetParam(), c.primary, c.secondary, c.set, from + 3 * cycle + 8);

        // The repetition: a round after the first, video RAM comes back.
        if (!c.cut) {
            for (int t = from + cycle; t < from + 2 * cycle; ++t)
                ASSERT_EQ(frames[static_cast<size_t>(t)], frames[static_cast<size_t>(t + cycle)]) << "frame " << t;
        }

        // States begin exactly where video RAM changes, and each shows it.
        std::vector<int> starts{from};
        for (int change : cart::ExpectedChanges(frames))
            if (change > from && change < from + cycle) starts.push_back(change);
        const std::vector<AnimationState>& states = clock.States();
        ASSERT_EQ(states.size(), starts.size());
        int total = 0;
        for (size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(states[i].start, starts[i]) << "state " << i;
            total += states[i].duration;
        }
        EXPECT_EQ(total, cycle);
        for (int t = from; t < from + cycle; ++t) {
            const int state = clock.StateAt(t);
            ASSERT_EQ(clock.VideoRam(state), frames[static_cast<size_t>(t)]) << "frame " << t;
        }
        EXPECT_EQ(clock.StateAt(from + cycle + 1), clock.StateAt(from + 1));

        // The changed tiles are the tiles whose 16 bytes differ.
        for (size_t i = 1; i < states.size(); ++i) {
            const Bytes& before = frames[static_cast<size_t>(states[i].start - 1)];
            const Bytes& after = frames[static_cast<size_t>(states[i].start)];
            std::vector<int> differing;
            for (int tile = 0; tile < 1024; ++tile)
                if (!std::equal(before.begin() + 16 * tile, before.begin() + 16 * tile + 16, after.begin() + 16 * tile))
                    differing.push_back(tile);
            EXPECT_EQ(states[i].changedTiles, differing) << "state " << i;
        }

        // The running engine, also past the cycle (a cut one wraps to its start).
        for (const int64_t t : {int64_t{0}, int64_t{1}, int64_t{cycle / 2}, int64_t{from} + 2 * cycle + 3}) {
            Bytes vram;
            clock.EngineAt(t, &vram);
            EXPECT_EQ(vram, frames[static_cast<size_t>(c.cut ? t % cycle : t)]) << "engine at frame " << t;
        }
    }
}

TEST_P(AnimationClockTest, LoadStepsAndTheQueueAsTheGameMakesThem) {
    const Built& built = BuiltFor(GetParam());
    ASSERT_TRUE(built.result.Ok()) << built.result.error;
    GameData game;
    game.Attach(built.result.image);

    // Three regions: Ages has shown frames 0-2 at the load, Seasons frame 0,
    // and the counter is the delay that follows.
    game.LoadGraphics(0, 0, kThreeRegionSet);
    const AnimationEngine three = AnimationClock(game).EngineAt(0);
    EXPECT_TRUE(three.queue.empty());
    EXPECT_EQ(three.slots[0].counter, GetParam() == Ages ? 3 : 1);
    EXPECT_TRUE(three.slots[0].enabled);
    EXPECT_FALSE(three.slots[1].enabled);

    // Four slots stepping every frame queue four transfers and make one:
    // the ring fills up to 32 and stays full.
    game.LoadGraphics(0, 1, kCrowdedSet);
    const AnimationClock crowded(game);
    EXPECT_EQ(crowded.EngineAt(1).queue.size(), 4u);
    EXPECT_EQ(crowded.EngineAt(2).queue.size(), 7u);
    EXPECT_EQ(crowded.EngineAt(200).queue.size(), AnimationEngine::kQueueLength);

    // No forced first step: Seasons shows nothing of the set at the load.
    game.LoadGraphics(1, 0, kIntoListSet);
    const AnimationClock into(game);
    Bytes vram;
    const AnimationEngine atLoad = into.EngineAt(0, &vram);
    EXPECT_EQ(atLoad.slots[0].shown >= 0, GetParam() == Ages);
    EXPECT_FALSE(atLoad.slots[2].enabled);
    // Ages has stepped twice: frame 1 of the slot is on show.
    const Bytes& second = built.desc.animations.at(kIntoListSet).slots[0]->frames[1].data;
    EXPECT_TRUE(std::equal(second.begin(), second.end(), vram.begin() + 0x1200) == (GetParam() == Ages));
}

TEST_P(AnimationClockTest, MetatilesShowingTheChangedTiles) {
    const Built& built = BuiltFor(GetParam());
    ASSERT_TRUE(built.result.Ok()) << built.result.error;
    GameData game;
    game.Attach(built.result.image);
    game.LoadArea(kPlainArea, 0);
    AnimationClock clock(game);
    ASSERT_TRUE(clock.Animated());

    const cart::AreaRecordDesc& record = built.desc.areas.at(kPlainArea).record;
    const cart::TilesetDesc& tileset = built.desc.tilesets.at(record.tileset);
    for (size_t i = 1; i < clock.States().size(); ++i) {
        const std::set<int> changed(clock.States()[i].changedTiles.begin(), clock.States()[i].changedTiles.end());
        std::vector<int> expected;
        for (int m = 0; m < 256; ++m) {
            const cart::Metatile& mt = tileset.metatiles[static_cast<size_t>(m) < tileset.metatiles.size() ? m : 0];
            for (int q = 0; q < 4; ++q) {
                const int tile = mt.tiles[static_cast<size_t>(q)];
                const int number = (tile < 128 ? tile + 256 : tile) + ((mt.attributes[static_cast<size_t>(q)] & 0x08) ? 512 : 0);
                if (changed.count(number)) {
                    expected.push_back(m);
                    break;
                }
            }
        }
        EXPECT_EQ(MetatilesShowing(game, clock.States()[i].changedTiles), expected) << "state " << i;
    }
}

TEST_P(AnimationClockTest, NoAnimationSetIsOneStillState) {
    const Built& built = BuiltFor(GetParam());
    ASSERT_TRUE(built.result.Ok()) << built.result.error;
    GameData game;
    game.Attach(built.result.image);
    game.LoadGraphics(0, 0, 0xFF);
    AnimationClock clock(game);
    EXPECT_FALSE(clock.Animated());
    ASSERT_EQ(clock.States().size(), 1u);
    EXPECT_EQ(clock.VideoRam(0), game.Memory().vram);
}

// Seasons shows the first frames the static picture also shows, where the
// frames of a slot write one destination each.
TEST(AnimationClockSeasons, FirstPictureIsTheStaticOneForOneDestinationSlots) {
    const Built& built = BuiltFor(Seasons);
    ASSERT_TRUE(built.result.Ok()) << built.result.error;
    GameData game;
    game.Attach(built.result.image);
    game.LoadGraphics(2, 1, kLongDelaySet);
    AnimationClock clock(game);
    EXPECT_EQ(clock.VideoRam(0), game.Memory().vram);
}

std::string GameName(const ::testing::TestParamInfo<GameId>& param) {
    return param.param == Ages ? "Ages" : "Seasons";
}
INSTANTIATE_TEST_SUITE_P(BothGames, AnimationClockTest, ::testing::Values(Ages, Seasons), GameName);

}  // namespace
}  // namespace quillot::test

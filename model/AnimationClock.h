#pragma once
// The tile animation of the loaded area, stepped frame by frame from the
// moment the area has loaded, the way the engine runs it: up to four slots,
// each stepping through a list of (delay, frame record) pairs, and a queue
// that makes at most one transfer to video RAM per screen frame.
//
// Frame 0 is the picture the game shows when the area has loaded: the
// engine has made its load steps (one in Seasons, three in Ages) and
// written every transfer they queued. Every later frame runs the engine's
// per-frame routine once: the oldest queued transfer is made, then each
// enabled slot's counter is decremented and the slot steps at 0.
//
// The clock reads the cartridge through the model it was made from, which
// must outlive it; what the model loads afterwards does not matter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/AnimationFrames.h"
#include "model/MemoryCursor.h"

namespace quillot {

class GameData;

constexpr double kScreenFramesPerSecond = 59.7275;
// A cycle longer than 60 seconds of game time is cut there.
constexpr int kAnimationFrameLimit = 3583;  // 60 x 59.7275, rounded down

// One pending transfer: the slot that queued it and its frame record.
struct QueuedTransfer {
    int slot;
    uint8_t record;
};

// Everything of the engine's animation at one frame besides video RAM.
struct AnimationEngine {
    struct Slot {
        bool enabled = false;
        uint8_t counter = 0;    // frames until the next step
        uint16_t pointer = 0;   // bank 4: the next frame record of the list
        int shown = -1;         // the frame record last copied, -1 for none yet
    };
    std::array<Slot, 4> slots{};
    std::vector<QueuedTransfer> queue;  // oldest first, at most kQueueLength
    static constexpr size_t kQueueLength = 32;
};

// A stretch of frames over which video RAM stays the same.
struct AnimationState {
    int start = 0;      // the frame it begins at (0: the load)
    int duration = 0;   // in screen frames
    int slot = -1;      // the slot whose transfer began it (-1 for the first)
    int record = -1;    // that transfer's frame record
    std::vector<int> changedTiles;  // tiles of the tile cache (0-1023) that differ from the state before
};

class AnimationClock {
public:
    // The loaded area's animation set over its graphics sets' video RAM.
    explicit AnimationClock(const GameData& game);

    // The engine runs into a repetition: from frame RepeatsFrom() on, the
    // slots' counters and lists and the queue come back every CycleFrames()
    // frames, and so does video RAM. The load itself stands for a step whose
    // transfers were made at once, which the running engine never repeats,
    // so the repetition starts at frame 1 or later; the load's picture is
    // frame 1's, as no transfer is made on frame 1. Where a slot's frames
    // write several destinations, the first round can show a destination
    // as the tileset had it until its frame comes: the repetition then
    // starts a round later, where video RAM repeats too.
    int RepeatsFrom() const { return repeatsFrom_; }
    // The smallest period, or kAnimationFrameLimit when the engine does not
    // repeat within 60 seconds of game time: the cycle is cut there.
    int CycleFrames() const { return cycleFrames_; }
    bool Cut() const { return cut_; }

    // The distinct pictures of one round of the repetition, in order: the
    // first starts at RepeatsFrom(), each at the frame its transfer was made,
    // and their durations add up to CycleFrames(). (A list that loops back
    // past its start has a first round that does not repeat; its pictures
    // before RepeatsFrom() are not among these.)
    const std::vector<AnimationState>& States() const { return states_; }
    // Whether the area's tiles move at all (more than one state).
    bool Animated() const { return states_.size() > 1; }

    // The state on show at a frame counted from the load (frames before the
    // repetition show the first state, frames after a cut cycle wrap to its start).
    int StateAt(int64_t frame) const;
    // Video RAM in state `index` (0 to States().size() - 1). Stepping
    // forward from the state asked for last is cheap; going back replays
    // from the first state.
    const Bytes& VideoRam(int index);

    // The engine at a frame counted from the load, with its video RAM: the
    // running engine itself (a cut cycle wraps to the load, as its pictures).
    AnimationEngine EngineAt(int64_t frame, Bytes* vram = nullptr) const;

private:
    void Load();
    void Step(AnimationEngine& engine, int slot) const;
    // One frame of the engine; the tiles the frame's transfer copied to.
    TileRange RunFrame(AnimationEngine& engine, Bytes& vram, QueuedTransfer& made) const;
    std::string Key(const AnimationEngine& engine) const;
    uint8_t ListByte(uint16_t address) const;

    const GameData& game_;
    AnimationEngine atLoad_;
    Bytes loadVram_;   // frame 0
    Bytes startVram_;  // the first state
    std::vector<AnimationState> states_;
    int cycleFrames_ = 1;
    int repeatsFrom_ = 0;
    bool cut_ = false;
    Bytes vram_;        // video RAM of state vramState_
    int vramState_ = 0;
};

// The metatiles of `game`'s loaded tileset (0-255) that show any of `tiles`.
std::vector<int> MetatilesShowing(const GameData& game, const std::vector<int>& tiles);

}  // namespace quillot

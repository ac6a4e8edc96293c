// The animation clock: the engine's load steps, its per-frame routine, and
// the search for the cycle.

#include "model/AnimationClock.h"

#include <algorithm>
#include <unordered_map>

#include "model/AnimationFrames.h"
#include "model/GameData.h"
#include "model/Renderers.h"

namespace quillot {

AnimationClock::AnimationClock(const GameData& game) : game_(game) {
    Load();
    // Run until the engine is back in a state it was in, or 60 seconds.
    std::unordered_map<std::string, int> seen;
    seen.emplace(Key(atLoad_), 0);
    AnimationEngine engine = atLoad_;
    Bytes vram = loadVram_;
    // Each frame's transfer, when it changed video RAM.
    struct Change {
        int frame;
        QueuedTransfer transfer;
        std::vector<int> tiles;
    };
    std::vector<Change> changes;
    std::vector<Bytes> early{loadVram_};  // video RAM of the first frames, for the repetition's start
    Bytes before;
    cut_ = true;
    repeatsFrom_ = 0;
    cycleFrames_ = kAnimationFrameLimit;
    // One frame of the engine, keeping its change of video RAM.
    const auto run = [&](int frame) {
        QueuedTransfer made{};
        // Only what the transfer covers is kept to compare.
        TileRange covered;
        if (!engine.queue.empty()) {
            covered = AnimationFrameTiles(game_, engine.queue.front().record, vram.size());
            before.assign(vram.begin() + 16 * covered.first, vram.begin() + 16 * std::max(covered.first, covered.end));
        }
        const TileRange copied = RunFrame(engine, vram, made);
        std::vector<int> tiles;
        for (int tile = copied.first; tile < copied.end; ++tile)
            if (!std::equal(vram.begin() + 16 * tile, vram.begin() + 16 * tile + 16,
                            before.begin() + 16 * (tile - covered.first)))
                tiles.push_back(tile);
        if (!tiles.empty()) changes.push_back(Change{frame, made, std::move(tiles)});
    };
    for (int frame = 1; frame <= kAnimationFrameLimit; ++frame) {
        run(frame);
        const auto found = seen.emplace(Key(engine), frame);
        if (!found.second) {
            cut_ = false;
            repeatsFrom_ = found.first->second;
            cycleFrames_ = frame - repeatsFrom_;
            break;
        }
        if (frame <= 2) early.push_back(vram);
    }

    // Video RAM where the repetition starts.
    if (static_cast<size_t>(repeatsFrom_) < early.size()) {
        startVram_ = early[static_cast<size_t>(repeatsFrom_)];
    } else {
        startVram_ = loadVram_;
        for (const Change& change : changes)
            if (change.frame <= repeatsFrom_) CopyAnimationFrame(game_, change.transfer.record, startVram_);
    }
    // Where a slot's frames write several destinations, the first round
    // can show a destination as the tileset had it: then the rounds after
    // it, which all look the same, are the cycle.
    if (!cut_ && startVram_ != vram) {
        repeatsFrom_ += cycleFrames_;
        startVram_ = vram;
        for (int frame = repeatsFrom_ + 1; frame < repeatsFrom_ + cycleFrames_; ++frame) run(frame);
    }

    // The states of one round of the repetition, from its first frame.
    const int from = repeatsFrom_, to = repeatsFrom_ + cycleFrames_;
    AnimationState first;
    first.start = from;
    states_.push_back(first);
    for (Change& change : changes) {
        if (change.frame <= from || change.frame >= to) continue;
        AnimationState state;
        state.start = change.frame;
        state.slot = change.transfer.slot;
        state.record = change.transfer.record;
        state.changedTiles = std::move(change.tiles);
        states_.push_back(std::move(state));
    }
    for (size_t i = 0; i < states_.size(); ++i)
        states_[i].duration = (i + 1 < states_.size() ? states_[i + 1].start : to) - states_[i].start;
    vram_ = startVram_;
    vramState_ = 0;
}

uint8_t AnimationClock::ListByte(uint16_t address) const {
    return address < 0x8000 ? game_.At(kAreaBank, address).Byte(0) : 0xFF;
}

void AnimationClock::Step(AnimationEngine& engine, int slot) const {
    AnimationEngine::Slot& s = engine.slots[static_cast<size_t>(slot)];
    const uint8_t record = ListByte(s.pointer);
    if (engine.queue.size() < AnimationEngine::kQueueLength) engine.queue.push_back({slot, record});
    uint16_t at = static_cast<uint16_t>(s.pointer + 1);
    uint8_t delay = ListByte(at);
    if (delay == 0xFF) {
        // The loop marker: its second byte is a distance back from itself.
        const uint16_t lo = static_cast<uint16_t>(at + 1);
        at = static_cast<uint16_t>(lo + ListByte(lo) - 256);
        delay = ListByte(at);
    }
    s.counter = delay;
    s.pointer = static_cast<uint16_t>(at + 1);
}

void AnimationClock::Load() {
    const AnimationSetHeader header = ReadAnimationSet(game_, game_.Loaded().animationGfx);
    for (int s = 0; s < 4; ++s) {
        AnimationEngine::Slot& slot = atLoad_.slots[static_cast<size_t>(s)];
        slot.enabled = (header.mask & (1u << s)) != 0;
        if (!slot.enabled) continue;
        slot.counter = ListByte(header.lists[s]);
        slot.pointer = static_cast<uint16_t>(header.lists[s] + 1);
    }
    // Mask bit 7 forces the first step; Ages forces two more itself. Every
    // step goes over all the slots before the next.
    const int steps = ((header.mask & 0x80) ? 1 : 0) + (game_.Game() == Ages ? 2 : 0);
    for (int step = 0; step < steps; ++step)
        for (int s = 0; s < 4; ++s)
            if (atLoad_.slots[static_cast<size_t>(s)].enabled) Step(atLoad_, s);
    // The load writes everything queued before the screen is shown.
    loadVram_ = game_.TilesetVideoRam();
    for (const QueuedTransfer& transfer : atLoad_.queue) {
        CopyAnimationFrame(game_, transfer.record, loadVram_);
        atLoad_.slots[static_cast<size_t>(transfer.slot)].shown = transfer.record;
    }
    atLoad_.queue.clear();
}

TileRange AnimationClock::RunFrame(AnimationEngine& engine, Bytes& vram, QueuedTransfer& made) const {
    TileRange copied;
    if (!engine.queue.empty()) {
        made = engine.queue.front();
        engine.queue.erase(engine.queue.begin());
        copied = CopyAnimationFrame(game_, made.record, vram);
        engine.slots[static_cast<size_t>(made.slot)].shown = made.record;
    }
    for (int s = 0; s < 4; ++s) {
        AnimationEngine::Slot& slot = engine.slots[static_cast<size_t>(s)];
        if (!slot.enabled) continue;
        slot.counter = static_cast<uint8_t>(slot.counter - 1);  // from 0 this is 256 frames
        if (slot.counter == 0) Step(engine, s);
    }
    return copied;
}

std::string AnimationClock::Key(const AnimationEngine& engine) const {
    std::string key;
    for (const AnimationEngine::Slot& slot : engine.slots) {
        key.push_back(static_cast<char>(slot.counter));
        key.push_back(static_cast<char>(slot.pointer & 0xFF));
        key.push_back(static_cast<char>(slot.pointer >> 8));
    }
    for (const QueuedTransfer& transfer : engine.queue) {
        key.push_back(static_cast<char>(transfer.slot));
        key.push_back(static_cast<char>(transfer.record));
    }
    return key;
}

int AnimationClock::StateAt(int64_t frame) const {
    if (frame < repeatsFrom_) return 0;
    frame = repeatsFrom_ + (frame - repeatsFrom_) % cycleFrames_;
    const auto after = std::upper_bound(states_.begin(), states_.end(), frame,
                                        [](int64_t f, const AnimationState& s) { return f < s.start; });
    return static_cast<int>(after - states_.begin()) - 1;
}

const Bytes& AnimationClock::VideoRam(int index) {
    index = std::clamp(index, 0, static_cast<int>(states_.size()) - 1);
    if (index < vramState_) {
        vram_ = startVram_;
        vramState_ = 0;
    }
    for (; vramState_ < index; ++vramState_) {
        const AnimationState& next = states_[static_cast<size_t>(vramState_ + 1)];
        CopyAnimationFrame(game_, static_cast<uint8_t>(next.record), vram_);
    }
    return vram_;
}

AnimationEngine AnimationClock::EngineAt(int64_t frame, Bytes* vram) const {
    if (frame < 0) frame = 0;
    // Past one round of the repetition video RAM repeats too; a cut cycle
    // wraps to its start, as its pictures do.
    const int64_t end = int64_t{repeatsFrom_} + cycleFrames_;
    if (frame >= end) frame = cut_ ? frame % cycleFrames_ : end + (frame - end) % cycleFrames_;
    AnimationEngine engine = atLoad_;
    Bytes running = loadVram_;
    QueuedTransfer made{};
    for (int64_t f = 0; f < frame; ++f) RunFrame(engine, running, made);
    if (vram != nullptr) *vram = std::move(running);
    return engine;
}

std::vector<int> MetatilesShowing(const GameData& game, const std::vector<int>& tiles) {
    std::vector<bool> changed(1024, false);
    for (int tile : tiles)
        if (tile >= 0 && tile < 1024) changed[static_cast<size_t>(tile)] = true;
    std::vector<int> metatiles;
    for (int m = 0; m < 256; ++m)
        for (int q = 0; q < 4; ++q) {
            const AttributedTile quarter = game.MetatileQuarter(m, q);
            if (changed[static_cast<size_t>(AttributedTileNumber(quarter.tile, quarter.attribute))]) {
                metatiles.push_back(m);
                break;
            }
        }
    return metatiles;
}

}  // namespace quillot

/*
 * Replays tile animation over a copy of video RAM. ExpectedAnimation gives each enabled slot a
 * countdown; when it runs out, Step queues a frame, and after the load one queued transfer is
 * written per screen frame. The snapshots serve the picture functions and ExpectedChanges. Slots
 * and queue point into the description, which must outlive the run.
 */
#include "tests/cartbuilder/AnimationOracle.h"

#include <deque>
#include <utility>

#include "tests/cartbuilder/Oracle.h"

namespace quillot::cart {
namespace {

struct Slot {
    const AnimationSlot* list = nullptr;
    int counter = 0;  // 1-256
    int next = 0;     // the frame the next step shows
};

// A delay of 0 counts as 256, so a first frame without a delay also waits 256 ticks.
int DelayOf(const AnimationSlot& slot, int frame) {
    const int delay = slot.frames[static_cast<size_t>(frame)].delay.value_or(frame == 0 ? 0 : 8);
    return delay == 0 ? 256 : delay;
}

struct Engine {
    std::vector<Slot> slots;
    std::deque<const AnimationFrame*> queue;

    void Step(Slot& slot) {
        // With 32 transfers waiting the frame is dropped, yet the slot still advances and its
        // timing holds.
        if (queue.size() < 32) queue.push_back(&slot.list->frames[static_cast<size_t>(slot.next)]);
        const int count = static_cast<int>(slot.list->frames.size());
        slot.next = slot.next + 1 < count ? slot.next + 1 : slot.list->loopTo.value_or(0);
        slot.counter = DelayOf(*slot.list, slot.next);
    }
};

void Write(Bytes& vram, const AnimationFrame& frame) {
    // Bank 1, address 0x8800 lands at 0x2000 + 0x0800 = 0x2800.
    const size_t start = static_cast<size_t>((frame.vramBank & 1) * 0x2000 + (frame.vramAddress & 0x1FFF));
    for (size_t i = 0; i < frame.data.size() && start + i < vram.size(); ++i) vram[start + i] = frame.data[i];
}

}  // namespace

std::vector<Bytes> ExpectedAnimation(const CartridgeDescription& desc, GameId game, int primary, int secondary,
                                     int animation, int frames) {
    Bytes vram = ExpectedVram(desc, primary, secondary, 0xFF);
    Engine engine;
    bool force = false;
    const auto set = desc.animations.find(animation);
    if (set != desc.animations.end()) {
        force = set->second.forceFirstStep;
        for (const auto& slot : set->second.slots)
            if (slot && slot->enabled) engine.slots.push_back(Slot{&*slot, DelayOf(*slot, 0), 0});
    }
    const int loadSteps = (force ? 1 : 0) + (game == Ages ? 2 : 0);
    for (int step = 0; step < loadSteps; ++step)
        for (Slot& slot : engine.slots) engine.Step(slot);
    // The load drains the whole queue before frame 0 is recorded; later transfers win where they
    // overlap.
    for (const AnimationFrame* frame : engine.queue) Write(vram, *frame);
    engine.queue.clear();

    std::vector<Bytes> out;
    for (int t = 0; t < frames; ++t) {
        if (t > 0) {
            // Written before the counters tick, so a frame queued at t appears at t + 1 at the
            // earliest: a counter of 3 after the load runs out at t = 3 and, with an empty queue,
            // shows at t = 4.
            if (!engine.queue.empty()) {
                Write(vram, *engine.queue.front());
                engine.queue.pop_front();
            }
            for (Slot& slot : engine.slots)
                if (--slot.counter == 0) engine.Step(slot);
        }
        out.push_back(vram);
    }
    return out;
}

std::vector<IndexedImage> ExpectedMetatilesWith(const CartridgeDescription& desc, const AreaRecordDesc& record,
                                                const Bytes& vram) {
    return ExpectedMetatiles(ExpectedMetatileTable(desc, ExpectedTilesetKey(desc.game, record)), ExpectedTiles(vram));
}

IndexedImage ExpectedRoomPictureWith(const ExpectedRoom& room, const std::vector<IndexedImage>& metatiles) {
    // The stride is the stored row width, whatever the picture's: row 2, column 3 of a large room
    // is cell 35.
    const int stride = room.large ? 16 : 10;
    IndexedImage picture(room.picture.Width(), room.picture.Height());
    for (int row = 0; row < picture.Height() / 16; ++row)
        for (int col = 0; col < picture.Width() / 16; ++col)
            BlitWhole(picture, metatiles[room.cells[static_cast<size_t>(row * stride + col)]], 16 * col, 16 * row,
                      uint8_t{255});
    return picture;
}

std::vector<int> ExpectedChanges(const std::vector<Bytes>& frames) {
    std::vector<int> changes;
    // Rewriting equal bytes is no change, and frame 0 is never listed.
    for (size_t t = 1; t < frames.size(); ++t)
        if (frames[t] != frames[t - 1]) changes.push_back(static_cast<int>(t));
    return changes;
}

}  // namespace quillot::cart

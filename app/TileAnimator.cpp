#include "app/TileAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace quillot {

TileAnimator::TileAnimator(CartridgeDocument& document) : document_(document), timer_(this) {
    Bind(wxEVT_TIMER, &TileAnimator::OnTick, this);
    subscription_ = document_.Subscribe([this](DocumentChange) {
        if (running_ && !showing_) Restart();
    });
}

TileAnimator::~TileAnimator() { timer_.Stop(); }

void TileAnimator::Run(bool on) {
    if (on == running_) return;
    running_ = on;
    if (on) {
        Restart();
        return;
    }
    timer_.Stop();
    clock_.reset();
    shown_ = -1;
    showing_ = true;
    document_.ShowStillTiles();
    showing_ = false;
}

void TileAnimator::Restart() {
    timer_.Stop();
    clock_.reset();
    shown_ = -1;
    if (!document_.HasImage()) return;
    clock_ = std::make_unique<AnimationClock>(document_.Model());
    if (!clock_->Animated()) return;
    // What the views show now: the still picture of the area just loaded.
    shownVram_ = document_.Model().Memory().vram;
    watch_.Start();
    wxTimerEvent first(timer_);
    OnTick(first);
}

int64_t TileAnimator::FrameNow() const {
    // Frames since the repetition's first, whose picture is the load's.
    return clock_->RepeatsFrom() + static_cast<int64_t>(watch_.Time() * kScreenFramesPerSecond / 1000.0);
}

// The frame at which the state after the one shown at `frame` begins.
int64_t TileAnimator::NextChange(int64_t frame) const {
    const AnimationState& state = clock_->States()[static_cast<size_t>(clock_->StateAt(frame))];
    const int64_t from = clock_->RepeatsFrom();
    const int64_t round = frame < from ? 0 : (frame - from) / clock_->CycleFrames();
    return round * clock_->CycleFrames() + state.start + state.duration;
}

void TileAnimator::OnTick(wxTimerEvent&) {
    if (!clock_) return;
    const int64_t frame = FrameNow();
    const int state = clock_->StateAt(frame);
    if (state != shown_) Show(state);
    // Asleep until the next change is due: an idle animation wakes only
    // when its tiles move.
    const double due = (NextChange(frame) - clock_->RepeatsFrom()) * 1000.0 / kScreenFramesPerSecond;
    const int wait = std::max(1, static_cast<int>(std::ceil(due - static_cast<double>(watch_.Time()))));
    timer_.StartOnce(wait);
}

std::vector<int> TileAnimator::MovingTiles() const {
    std::set<int> tiles;
    if (!clock_) return {};
    for (const AnimationState& state : clock_->States()) tiles.insert(state.changedTiles.begin(), state.changedTiles.end());
    // And those whose frame stays all cycle long, over the graphics sets.
    const Bytes& still = document_.Model().TilesetVideoRam();
    const size_t count = std::min(still.size(), shownVram_.size()) / 16;
    for (size_t t = 0; t < count; ++t)
        if (std::memcmp(still.data() + 16 * t, shownVram_.data() + 16 * t, 16) != 0) tiles.insert(static_cast<int>(t));
    return {tiles.begin(), tiles.end()};
}

void TileAnimator::Show(int state) {
    shown_ = state;
    const Bytes& vram = clock_->VideoRam(state);
    changed_.clear();
    const size_t tiles = std::min(vram.size(), shownVram_.size()) / 16;
    for (size_t t = 0; t < tiles; ++t)
        if (std::memcmp(vram.data() + 16 * t, shownVram_.data() + 16 * t, 16) != 0) changed_.push_back(static_cast<int>(t));
    shownVram_ = vram;
    showing_ = true;
    document_.ShowAnimationFrame(vram, changed_);
    showing_ = false;
}

}  // namespace quillot

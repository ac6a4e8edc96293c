#include "app/TileAnimator.h"

namespace quillot {

namespace {
constexpr int kTickMilliseconds = 8;  // well under a screen frame
}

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
    watch_.Start();
    timer_.Start(kTickMilliseconds);
    wxTimerEvent first(timer_);
    OnTick(first);
}

void TileAnimator::OnTick(wxTimerEvent&) {
    if (!clock_) return;
    // Frames since the repetition's first, whose picture is the load's.
    const int64_t frame = clock_->RepeatsFrom() + static_cast<int64_t>(watch_.Time() * kScreenFramesPerSecond / 1000.0);
    const int state = clock_->StateAt(frame);
    if (state == shown_) return;
    shown_ = state;
    showing_ = true;
    document_.ShowAnimationFrame(clock_->VideoRam(state));
    showing_ = false;
}

}  // namespace quillot

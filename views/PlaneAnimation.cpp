/*
 * Plays an AnimatedCanvas against a stopwatch with a one-shot timer. Start draws step 0, reports
 * the whole picture and calls OnTick by hand; OnTick works out the step from the elapsed time and
 * arms the timer for the next change, so a late tick skips steps instead of slowing the animation.
 */
#include "views/PlaneAnimation.h"

#include <algorithm>
#include <cmath>

namespace quillot {

PlaneAnimation::PlaneAnimation() : timer_(this) { Bind(wxEVT_TIMER, &PlaneAnimation::OnTick, this); }

PlaneAnimation::~PlaneAnimation() { timer_.Stop(); }

void PlaneAnimation::Start(std::unique_ptr<AnimatedCanvas> canvas) {
    Stop();
    if (!canvas || canvas->Changes().size() < 2) return;
    canvas_ = std::move(canvas);
    shown_ = 0;
    canvas_->Draw(0);
    const RgbImage& picture = canvas_->Picture();
    if (onStep) onStep(picture, {0, 0, picture.Width(), picture.Height()});
    watch_.Start();
    wxTimerEvent first(timer_);
    OnTick(first);
}

void PlaneAnimation::Stop() {
    timer_.Stop();
    canvas_.reset();
}

void PlaneAnimation::OnTick(wxTimerEvent&) {
    if (!canvas_) return;
    const std::vector<int>& changes = canvas_->Changes();
    const int64_t cycle = canvas_->CycleFrames();
    // Frames since the repetition's start, whose picture is the load's.
    const int64_t elapsed = static_cast<int64_t>(watch_.Time() * kScreenFramesPerSecond / 1000.0);
    const int64_t at = canvas_->Start() + elapsed % cycle;
    // The last change not after at: with changes 0, 8, 16 and at = 10, upper_bound finds 16 and
    // index is 1.
    const size_t index = static_cast<size_t>(std::upper_bound(changes.begin(), changes.end(), at) - changes.begin()) - 1;
    if (index != shown_) {
        shown_ = index;
        const PixelRect drawn = canvas_->Draw(index);
        if (onStep && drawn.width > 0) onStep(canvas_->Picture(), drawn);
    }
    const int64_t next = index + 1 < changes.size() ? changes[index + 1] : canvas_->Start() + cycle;
    const double due = static_cast<double>(elapsed - elapsed % cycle + next - canvas_->Start()) * 1000.0 /
                       kScreenFramesPerSecond;
    // Rounded up so that the timer does not fire before the change, and at least 1 ms when it is
    // already due.
    timer_.StartOnce(std::max(1, static_cast<int>(std::ceil(due - static_cast<double>(watch_.Time())))));
}

}  // namespace quillot

#pragma once
// The plane window's tile animation: every room in its own area's
// animation, all on one clock from the load as the animated plane export
// has them, stepped at the game's pace. Each step tells its owner the
// rectangle of the picture drawn again; between steps it sleeps.

#include <functional>
#include <memory>

#include <wx/event.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "export/animation/AnimatedCanvas.h"

namespace quillot {

class PlaneAnimation : public wxEvtHandler {
public:
    PlaneAnimation();
    ~PlaneAnimation() override;

    // Runs the canvas from its load's picture (the whole picture is told
    // first); a canvas where nothing moves is not run.
    void Start(std::unique_ptr<AnimatedCanvas> canvas);
    void Stop();
    bool Running() const { return canvas_ != nullptr; }
    // The picture at the step on show.
    const RgbImage& Picture() const { return canvas_->Picture(); }

    std::function<void(const RgbImage& picture, const PixelRect& changed)> onStep;

private:
    void OnTick(wxTimerEvent& event);

    std::unique_ptr<AnimatedCanvas> canvas_;
    wxTimer timer_;
    wxStopWatch watch_;
    size_t shown_ = 0;
};

}  // namespace quillot

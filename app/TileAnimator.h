#pragma once
// View > Animate Tiles: runs the tile animation of the area on show at the
// game's pace, putting each new picture of video RAM into the document, so
// every view drawn from it (room, minimap's room, tileset, video RAM) moves
// and hover texts and copies take the picture on show. The clock starts
// again whenever other graphics are loaded; stopped, the still picture
// comes back.

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "document/CartridgeDocument.h"
#include "model/AnimationClock.h"

namespace quillot {

class TileAnimator : public wxEvtHandler {
public:
    explicit TileAnimator(CartridgeDocument& document);
    ~TileAnimator() override;

    void Run(bool on);
    bool Running() const { return running_; }
    // The state on show (-1 while stopped or with nothing to animate).
    int ShownState() const { return shown_; }
    // The tiles the area's animation writes (none while stopped).
    std::vector<int> MovingTiles() const;

private:
    void Restart();
    void OnTick(wxTimerEvent& event);
    int64_t FrameNow() const;
    int64_t NextChange(int64_t frame) const;
    void Show(int state);

    CartridgeDocument& document_;
    CartridgeDocument::Subscription subscription_;
    wxTimer timer_;
    wxStopWatch watch_;
    std::unique_ptr<AnimationClock> clock_;
    bool running_ = false;
    bool showing_ = false;  // the change told is the animator's own
    int shown_ = -1;
    Bytes shownVram_;           // video RAM the views show
    std::vector<int> changed_;  // the tiles the last step changed
};

}  // namespace quillot

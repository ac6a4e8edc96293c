#pragma once
// Rooms on one picture, each animating with its own area's animation set,
// all on one clock started at the area load: the picture at every moment
// its tiles change over the common cycle (the least common multiple of the
// areas' cycles, cut at 60 seconds of game time).

#include <memory>
#include <vector>

#include "model/AnimationClock.h"
#include "model/GameData.h"
#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"

namespace quillot {

// A room as the picture draws it: its area and season, the layout shown,
// and its place. A room is clipped to its place, so that rooms drawn again
// in any order cover each other the same way.
struct CanvasRoom {
    int area = 0;
    int season = 0;
    IndexedImage layout;
    PixelRect place;
    bool dimmed = false;  // a group plane's room nothing reaches
};

// The rooms of a plane picture as ComposePlane draws them, in the variant
// and `game`'s room state: walked in its order, so a room without a layout
// shows the one before it there too. Each stays within its place on the
// plane (a still plane lets a room larger than its place spill over the
// neighbours drawn before it).
std::vector<CanvasRoom> PlaneCanvasRooms(const GameData& game, int plane, const PlaneVariant& variant = {});
// The canvas of a whole plane over those rooms.
std::unique_ptr<class AnimatedCanvas> MakePlaneCanvas(const GameData& game, int plane,
                                                      const PlaneVariant& variant = {});

class AnimatedCanvas {
public:
    // Reads `image` through a model of its own.
    AnimatedCanvas(const Bytes& image, int width, int height, uint32_t background, std::vector<CanvasRoom> rooms);
    ~AnimatedCanvas();
    AnimatedCanvas(const AnimatedCanvas&) = delete;
    AnimatedCanvas& operator=(const AnimatedCanvas&) = delete;

    // The frames, counted from the load, at which some room's area changes
    // state, over one cycle from Start(); the picture stays the same between
    // two of them. Start() is the frame from which every area repeats (1
    // after a well-formed load, whose picture it still shows).
    const std::vector<int>& Changes() const { return changes_; }
    int Start() const { return start_; }
    int CycleFrames() const { return cycleFrames_; }
    bool Cut() const { return cut_; }

    // Draws the picture at change `index` (0 first, then in order; each
    // index once) and gives the rectangle it drew again.
    PixelRect Draw(size_t index);
    const RgbImage& Picture() const { return picture_; }

private:
    struct Area;
    void DrawArea(Area& area, int state);

    GameData walker_;
    RgbImage picture_;
    std::vector<CanvasRoom> rooms_;
    std::vector<std::unique_ptr<Area>> areas_;
    std::vector<int> changes_;
    int start_ = 0;
    int cycleFrames_ = 1;
    bool cut_ = false;
};

}  // namespace quillot

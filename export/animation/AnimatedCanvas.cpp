// The common clock of a picture's areas, and the rooms drawn again in the
// state their area has at each change.

#include "export/animation/AnimatedCanvas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomWalk.h"
#include "model/Renderers.h"

namespace quillot {

// Walks the plane with a model of its own that takes over the game's room state, and copies each
// room's layout out before the walk moves on.
std::vector<CanvasRoom> PlaneCanvasRooms(const GameData& game, int plane, const PlaneVariant& variant) {
    GameData walker;
    walker.Attach(game.Image());
    walker.SetRoomState(game.RoomStateChoice());
    const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
    std::vector<CanvasRoom> rooms;
    WalkPlaneRooms(walker, plane, variant, WalkLoads::Everything, [&](const RoomSelection& room) {
        const PixelRect rect = geometry.RoomRect(room.x, room.y);
        // The key holds the area in its low byte and the season above it: 0x0312 is area 0x12 in
        // season 3.
        const int key = walker.Loaded().areaKey;
        rooms.push_back(CanvasRoom{key & 0xFF, key >> 8, walker.RoomLayout(), rect});
    });
    // Unreached rooms are matched by the top left corner of their place, after the walk has listed
    // all rooms.
    for (const PixelRect& rect : UnreachedRoomRects(walker, plane, variant.addTwo))
        for (CanvasRoom& room : rooms)
            if (room.place.x == rect.x && room.place.y == rect.y) room.dimmed = true;
    return rooms;
}

std::unique_ptr<AnimatedCanvas> MakePlaneCanvas(const GameData& game, int plane, const PlaneVariant& variant) {
    const PlaneGeometry geometry = game.PlaneGeometryOf(plane);
    return std::make_unique<AnimatedCanvas>(game.Image(), geometry.Width(), geometry.Height(), kPlaneBackground,
                                            PlaneCanvasRooms(game, plane, variant));
}

// The rooms of one area and season, with the clock of its animation.
struct AnimatedCanvas::Area {
    int area = 0;
    int season = 0;
    // Indices into rooms_, so the layouts and places are stored once.
    std::vector<size_t> rooms;
    std::unique_ptr<AnimationClock> clock;  // made over the walker with the area loaded
    int shown = -1;                          // the state drawn last
};

// Prepares the clocks and the list of changes but draws no room; the picture is plain background
// until Draw(0).
AnimatedCanvas::AnimatedCanvas(const Bytes& image, int width, int height, uint32_t background,
                               std::vector<CanvasRoom> rooms)
    : picture_(width, height, background), rooms_(std::move(rooms)) {
    walker_.Attach(image);
    std::map<std::pair<int, int>, size_t> byArea;
    for (size_t r = 0; r < rooms_.size(); ++r) {
        const auto key = std::make_pair(rooms_[r].area, rooms_[r].season);
        auto found = byArea.find(key);
        if (found == byArea.end()) {
            auto area = std::make_unique<Area>();
            area->area = key.first;
            area->season = key.second;
            // The area must be in the walker before its clock is made. Later areas replace it
            // there, which is why DrawArea loads it again.
            walker_.LoadArea(key.first, key.second);
            area->clock = std::make_unique<AnimationClock>(walker_);
            found = byArea.emplace(key, areas_.size()).first;
            areas_.push_back(std::move(area));
        }
        areas_[found->second]->rooms.push_back(r);
    }

    // The common cycle: every animated area's cycle fits a whole number of
    // times, up to the 60-second cut.
    int64_t cycle = 1;
    for (const auto& area : areas_) {
        if (!area->clock->Animated()) continue;
        cut_ = cut_ || area->clock->Cut();
        // Cycles of 32 and 48 frames give 96. After a cut the limit itself goes into the next
        // step, so the product stays small.
        cycle = std::lcm(cycle, int64_t{area->clock->CycleFrames()});
        if (cycle > kAnimationFrameLimit) {
            cycle = kAnimationFrameLimit;
            cut_ = true;
        }
    }
    cycleFrames_ = static_cast<int>(cycle);
    // Every area repeats from the latest of their repetitions' starts on.
    for (const auto& area : areas_)
        if (area->clock->Animated()) start_ = std::max(start_, area->clock->RepeatsFrom());
    const int64_t end = int64_t{start_} + cycle;
    // The start is a change even when nothing animates, so there is at least one picture to draw.
    // The set sorts the frames and merges areas that change together.
    std::set<int> changes{start_};
    for (const auto& area : areas_) {
        if (!area->clock->Animated()) continue;
        const int own = area->clock->CycleFrames();
        for (const AnimationState& state : area->clock->States()) {
            // Moves a state's start into the common cycle by whole cycles of its area. With start
            // 1, own cycle 32 and common cycle 64, a state starting at 0 is entered at 32 and 64.
            int64_t at = state.start;
            while (at < start_) at += own;
            for (; at < end; at += own) changes.insert(static_cast<int>(at));
        }
    }
    changes_.assign(changes.begin(), changes.end());
}

// Defined here because destroying the unique_ptrs needs the complete Area, which the header only
// declares.
AnimatedCanvas::~AnimatedCanvas() = default;

// Draws all rooms of one area in one state. The area load comes first, then the state's video RAM
// over it, and only then are the metatiles fetched.
void AnimatedCanvas::DrawArea(Area& area, int state) {
    area.shown = state;
    walker_.LoadArea(area.area, area.season);
    walker_.ShowAnimationVideoRam(area.clock->VideoRam(state));
    const MetatileCache& metatiles = walker_.Metatiles();
    const RgbPalette& colours = walker_.Colours();
    uint32_t lookUp[256];
    for (int c = 0; c < 256; ++c) lookUp[c] = PaletteColour(colours, c);
    for (size_t r : area.rooms) {
        const CanvasRoom& room = rooms_[r];
        const IndexedImage drawn = RenderRoom(metatiles, room.layout);
        const PixelRect& at = room.place;
        const int w = std::min(drawn.Width(), at.width), h = std::min(drawn.Height(), at.height);
        // Starts inside the picture when the place begins above it: at.y = -16 starts with row 16
        // of the room. Columns are clipped alike.
        for (int y = std::max(0, -at.y); y < h && at.y + y < picture_.Height(); ++y) {
            const uint8_t* from = drawn.Row(y);
            uint32_t* to = picture_.Row(at.y + y);
            for (int x = std::max(0, -at.x); x < w && at.x + x < picture_.Width(); ++x) to[at.x + x] = lookUp[from[x]];
        }
        // Dimmed after each drawing, since the loop above has just put the full colours back.
        if (room.dimmed) DimPlaneRoom(picture_, at);
    }
}

// Redraws the areas whose state differs from the one drawn last, so the picture builds on the
// earlier calls. The result bounds all their rooms, including pixels that came out the same.
PixelRect AnimatedCanvas::Draw(size_t index) {
    if (index >= changes_.size()) return {0, 0, 0, 0};
    const int frame = changes_[index];
    // Inverted bounds: if no area is redrawn they stay empty and the zero rectangle is returned.
    int left = picture_.Width(), top = picture_.Height(), right = 0, bottom = 0;
    for (const auto& area : areas_) {
        const int state = area->clock->StateAt(frame);
        if (state == area->shown) continue;
        DrawArea(*area, state);
        for (size_t r : area->rooms) {
            const PixelRect& at = rooms_[r].place;
            left = std::min(left, at.x);
            top = std::min(top, at.y);
            right = std::max(right, at.x + at.width);
            bottom = std::max(bottom, at.y + at.height);
        }
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture_.Width());
    bottom = std::min(bottom, picture_.Height());
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

}  // namespace quillot

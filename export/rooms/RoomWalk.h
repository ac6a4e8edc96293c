#pragma once
// The order in which the exports visit rooms. A room without a layout keeps
// the layout of the room visited before it, so this order shapes the
// pictures: every export that walks rooms walks them here.

#include <functional>
#include <vector>

#include "model/GameData.h"
#include "model/RoomConditions.h"

namespace quillot {

// What each visit loads into the walker.
enum class WalkLoads {
    Everything,  // the room's area (graphics, palette, tileset) and its layout
    LayoutOnly,  // the layout only; the loaded graphics stay
};

// Visits every room of `planes` in ascending order of the plane's season and
// the room's area (the plane's own, whatever the variant), then plane, row
// and column, so that rooms of one area follow each other and the walker's
// loads are reused. Each room is selected with `variant` before `visit`.
void WalkRooms(GameData& walker, const std::vector<int>& planes, const PlaneVariant& variant, WalkLoads loads,
               const std::function<void(const RoomSelection&)>& visit);

// The same over one plane.
void WalkPlaneRooms(GameData& walker, int plane, const PlaneVariant& variant, WalkLoads loads,
                    const std::function<void(const RoomSelection&)>& visit);

}  // namespace quillot

/*
 * Gathers the rooms of the given planes as stops, sorts the stops by season and area before
 * position, then selects each one in the walker and calls the visitor while that room is the
 * selected one. The single-plane form is the same walk over a list of one plane.
 */
#include "export/rooms/RoomWalk.h"

#include <algorithm>
#include <tuple>

namespace quillot {
namespace {

struct WalkStop {
    int season, area, plane, y, x;
    bool operator<(const WalkStop& other) const {
        return std::tie(season, area, plane, y, x) <
               std::tie(other.season, other.area, other.plane, other.y, other.x);
    }
};

}  // namespace

void WalkRooms(GameData& walker, const std::vector<int>& planes, const PlaneVariant& variant, WalkLoads loads,
               const std::function<void(const RoomSelection&)>& visit) {
    std::vector<WalkStop> stops;
    for (const int plane : planes) {
        const PlaneSize size = walker.PlaneDimensions(plane);
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x)
                stops.push_back({walker.RoomSeason(plane, x, y, variant.season), walker.RoomAreaAt(x, y, plane), plane, y, x});
    }
    // All five fields take part in the comparison, so two different rooms never tie and the
    // unstable sort still gives one fixed order. Within a season, area 2 on plane 1 comes before
    // area 3 on plane 0.
    std::sort(stops.begin(), stops.end());
    for (const WalkStop& stop : stops) {
        RoomSelection room;
        room.plane = stop.plane;
        room.x = stop.x;
        room.y = stop.y;
        room.addTwo = variant.addTwo;
        room.season = variant.season;
        if (loads == WalkLoads::Everything)
            walker.SelectRoom(room);
        else
            walker.SelectRoomLayout(room);
        visit(room);
    }
}

void WalkPlaneRooms(GameData& walker, int plane, const PlaneVariant& variant, WalkLoads loads,
                    const std::function<void(const RoomSelection&)>& visit) {
    WalkRooms(walker, {plane}, variant, loads, visit);
}

}  // namespace quillot

#pragma once
// The "Information" text under the map: the numbers of the room on show and
// the legend of its area's second flag byte.

#include <string>

namespace quillot {

struct RoomInfo {
    int x, y;           // as stored by the panel, not reduced to the grid
    int layoutGroup;    // "MapPlane"
    int roomIndex;      // "MapNumber"
    int roomGroup;      // "Plane"
    int floor;
    int flags1, flags2;
    int gameId;         // the last legend line names "The Past" only for Ages
};

std::string FormatRoomInfo(const RoomInfo& info);

}  // namespace quillot

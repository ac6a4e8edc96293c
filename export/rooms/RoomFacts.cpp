/*
 * Resolves every grid position of a plane into a record of its room, area, season and layout
 * group.
 */
#include "export/rooms/RoomFacts.h"

namespace quillot {

std::vector<RoomFacts> PlaneRooms(const GameData& game, int plane) {
    const PlaneSize size = game.PlaneDimensions(plane);
    std::vector<RoomFacts> rooms;
    // Row by row, so position (x, y) lands at index y * roomsAcross + x.
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            RoomSelection selection;
            selection.plane = plane;
            selection.x = x;
            selection.y = y;
            const ResolvedRoom place = game.ResolveRoom(selection);
            rooms.push_back(RoomFacts{x, y, place.room, place.area, place.season, place.layoutGroup});
        }
    return rooms;
}

}  // namespace quillot

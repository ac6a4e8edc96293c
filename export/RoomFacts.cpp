/*
 * Collects the facts of a plane's rooms row by row, so the room at column x of row y lands at
 * index y * roomsAcross + x.
 */
#include "export/RoomFacts.h"

namespace quillot {

std::vector<RoomFacts> PlaneRooms(const GameData& game, int plane) {
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    const int season = game.SeasonFor(plane);
    std::vector<RoomFacts> rooms;
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            RoomFacts facts{};
            facts.x = x;
            facts.y = y;
            facts.room = game.RoomIndex(x, y, where.floor);
            // Drops bit 7, so 0x85 becomes area 0x05; the layout group is looked up with that
            // masked number.
            facts.area = game.RoomArea(facts.room, where.roomGroup) & 0x7F;
            facts.season = season;
            facts.layoutGroup = game.AreaLayoutGroup(facts.area, season);
            rooms.push_back(facts);
        }
    return rooms;
}

}  // namespace quillot

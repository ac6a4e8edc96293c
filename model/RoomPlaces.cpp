/*
 * Turns the planes' grids around into a list of places for each room, so that a lookup is a single
 * index into places_. The constructor walks the planes once and files each cell under group * 256
 * + room; Of uses the same formula, so the two must change together. Nothing alters the lists
 * afterwards, so a reference from Of stays good while the object lives.
 */
#include "model/RoomPlaces.h"

namespace quillot {

namespace {
constexpr int kGroups = 8;
constexpr int kRooms = 256;
}  // namespace

RoomPlaces::RoomPlaces(const GameData& game) : places_(kGroups * kRooms) {
    for (int plane = 0; plane < game.PlaneCount(); ++plane) {
        const PlaneDescription where = game.DescribePlane(plane);
        if (where.roomGroup < 0 || where.roomGroup >= kGroups) continue;
        // In Ages, groups 6 and 7 are reached only by adding 2 to a dungeon
        // plane's group (groups 2 and 3 have overworld planes of their own).
        const bool addTwoReaches = game.Game() == Ages && where.floor != kOverworldFloor &&
                                   (where.roomGroup | 2) != where.roomGroup;
        const PlaneSize size = game.PlaneDimensions(plane);
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x) {
                // The mask keeps the slot inside its group's 256 entries.
                const int room = game.RoomIndex(x, y, where.floor) & 0xFF;
                // Group 4, room 0x23 goes to slot 4 * 256 + 35 = 1059; with the add-2 rule it is
                // also filed under group 6, at 1571.
                places_[static_cast<size_t>(where.roomGroup * kRooms + room)].push_back({plane, x, y, false});
                if (addTwoReaches)
                    places_[static_cast<size_t>((where.roomGroup | 2) * kRooms + room)].push_back({plane, x, y, true});
            }
    }
}

const std::vector<RoomPlace>& RoomPlaces::Of(int group, int room) const {
    static const std::vector<RoomPlace> none;
    if (group < 0 || group >= kGroups || room < 0 || room >= kRooms) return none;
    return places_[static_cast<size_t>(group * kRooms + room)];
}

}  // namespace quillot

/*
 * Keeps one flag per room, set by either of two passes: the first over the places of each room on
 * the map planes, the second over the warps of each group. Warps count whether or not the room
 * they start in is itself reached, so no chain of warps is followed. Reached and Unreached only
 * read the finished flags.
 */
#include "model/RoomReach.h"

#include "model/RoomContents.h"
#include "model/RoomPlaces.h"

namespace quillot {
namespace {
constexpr int kGroups = 8;
constexpr int kRooms = 256;
}  // namespace

RoomReach::RoomReach(const GameData& game) : reached_(kGroups * kRooms, false) {
    const RoomPlaces places(game);
    const int mapPlanes = game.Tables().mapPlaneCount;
    for (int group = 0; group < kGroups; ++group)
        for (int room = 0; room < kRooms; ++room)
            for (const RoomPlace& place : places.Of(group, room))
                if (place.plane < mapPlanes) reached_[static_cast<size_t>(group * kRooms + room)] = true;
    // A warp whose destination group is outside 0 to 7 is skipped; the destination room must be
    // within 0 to 255, or the flag lands in another group.
    for (int group = 0; group < kGroups; ++group)
        for (const Warp& warp : ReadGroupWarps(game, group))
            if (warp.to.group >= 0 && warp.to.group < kGroups)
                reached_[static_cast<size_t>(warp.to.group * kRooms + warp.to.room)] = true;
}

bool RoomReach::Reached(int group, int room) const {
    if (group < 0 || group >= kGroups || room < 0 || room >= kRooms) return false;
    return reached_[static_cast<size_t>(group * kRooms + room)];
}

std::vector<std::pair<int, int>> RoomReach::Unreached() const {
    std::vector<std::pair<int, int>> rooms;
    for (int group = 0; group < kGroups; ++group)
        for (int room = 0; room < kRooms; ++room)
            if (!Reached(group, room)) rooms.emplace_back(group, room);
    return rooms;
}

}  // namespace quillot

// A room's chests, warps and objects together, and all rooms at once with
// each group's lists walked a single time.

#include "model/RoomContents.h"

#include <utility>

namespace quillot {

RoomContents ReadRoomContents(const GameData& game, int group, int room) {
    RoomContents contents;
    contents.group = group;
    contents.room = room;
    contents.chests = ReadChests(game, group, room);
    contents.warps = ReadWarps(game, group, room);
    contents.objects = ReadObjects(game, group, room);
    // The group is checked before the lookup, so a group outside 0 to kContentGroups - 1 gets -1
    // here. The three list readers above receive group and room unchecked.
    contents.objectTableSharedWith = group >= 0 && group < kContentGroups ? ObjectTableSharedWith(game, group) : -1;
    return contents;
}

std::vector<RoomContents> ReadGroupRoomContents(const GameData& game, int group) {
    // Sized before the group check, so a bad group still returns kRoomsPerGroup entries, all with
    // default contents. Callers can index the result by room number either way.
    std::vector<RoomContents> rooms(kRoomsPerGroup);
    if (group < 0 || group >= kContentGroups) return rooms;
    // The room number in each chest and warp is used directly as an index, so the group readers
    // must deliver rooms below kRoomsPerGroup.
    for (const Chest& chest : ReadGroupChests(game, group)) rooms[chest.room].chests.push_back(chest);
    for (const Warp& warp : ReadGroupWarps(game, group)) rooms[warp.room].warps.push_back(warp);
    const int shared = ObjectTableSharedWith(game, group);
    std::vector<RoomObjects> objects = ReadGroupObjects(game, group);
    for (int room = 0; room < kRoomsPerGroup; ++room) {
        RoomContents& contents = rooms[static_cast<size_t>(room)];
        contents.group = group;
        contents.room = room;
        contents.objects = std::move(objects[static_cast<size_t>(room)]);
        contents.objectTableSharedWith = shared;
    }
    return rooms;
}

std::vector<RoomContents> ReadAllRoomContents(const GameData& game) {
    std::vector<RoomContents> all;
    // Empty rooms are dropped, so a position in the result is not a room number: read group and
    // room from the entry itself.
    for (int group = 0; group < kContentGroups; ++group)
        for (RoomContents& contents : ReadGroupRoomContents(game, group))
            if (!contents.Empty()) all.push_back(std::move(contents));
    return all;
}

}  // namespace quillot

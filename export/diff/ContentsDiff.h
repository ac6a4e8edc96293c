#pragma once
// What two images of one game put in their rooms, compared entry by entry:
// chests and their treasures, warps and their destinations, objects with
// their places and conditions. Each difference is a line in the words of
// the contents listing ("room 0:49: chest Rupees (30) -> Gasha Seed") and,
// for scripts, the two entries as the listing's JSON gives them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/RoomContents.h"

namespace quillot {

enum class ContentEntry { Chest, Warp, Object };
enum class ContentChange {
    Added,    // only in the modified image
    Removed,  // only in the original
    Moved,    // the same entry at another place
    Changed,  // another entry at the same place, or an entry both changed and moved
};

struct ContentDifference {
    int group = 0;
    int room = 0;
    ContentEntry entry = ContentEntry::Chest;
    ContentChange change = ContentChange::Changed;
    std::string text;               // "chest Rupees (30) -> Gasha Seed"
    nlohmann::ordered_json before;  // the original's entry, null when added
    nlohmann::ordered_json after;   // the modified image's entry, null when removed
};

// The differences of one room (both of the same group and room number):
// chests, then warps, then objects, each in the modified image's order,
// removed entries last. Entries whose listing words are the same are the
// same entry.
std::vector<ContentDifference> DiffRoomContents(GameId game, const RoomContents& original,
                                                const RoomContents& modified);

// Every room of groups 0-7, in group then room order.
std::vector<ContentDifference> DiffAllContents(const GameData& original, const GameData& modified);

// "room 0:49: chest Rupees (30) -> Gasha Seed"
std::string DescribeContentDifference(const ContentDifference& difference);

// "added", "removed", "moved", "changed"; "chest", "warp", "object".
const char* ContentChangeName(ContentChange change);
const char* ContentEntryName(ContentEntry entry);

}  // namespace quillot

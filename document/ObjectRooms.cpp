/*
 * Turns the contents of the rooms inside out, from "what is in this room" to "which rooms have
 * this object". The constructor does the reading and fills holders_; afterwards both forms of Of
 * just look things up, through the same Key that filed the entries.
 */
#include "document/ObjectRooms.h"

#include <set>
#include <tuple>

#include "model/RoomContents.h"
#include "model/objects/SpriteTables.h"

namespace quillot {
namespace {

SpriteKind KindOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Interaction: return SpriteKind::Interaction;
        case ObjectKind::Part: return SpriteKind::Part;
        default: return SpriteKind::Enemy;  // enemies, random enemies, item drops (enemy 59)
    }
}

// Filing and lookup both mask the id to a byte here, so they cannot disagree on it.
std::pair<int, int> Key(SpriteKind kind, int id) { return {static_cast<int>(kind), id & 0xFF}; }

}  // namespace

ObjectRoomIndex::ObjectRoomIndex(const GameData& game) {
    // What each list holds already: a garbage image places thousands of
    // objects, too many to search the list for each.
    std::set<std::tuple<int, int, int, int, int, bool>> seen;
    for (const RoomContents& room : ReadAllRoomContents(game)) {
        const RoomAddress at{room.group, room.room};
        const auto add = [&](SpriteKind kind, int id, int subid, bool chest) {
            const std::pair<int, int> key = Key(kind, id);
            // Two equal enemies with one subid in a room make one holder; a different subid or the
            // chest flag makes another.
            if (seen.insert({key.first, key.second, at.group, at.room, subid, chest}).second)
                holders_[key].push_back({at, subid, chest});
        };
        for (const RoomObject& o : room.objects.objects) add(KindOf(o.kind), o.id, o.subid, false);
        // A chest counts only when it is used, holds a treasure other than 0 and its contents are
        // known, since the graphics index is taken from them.
        for (const Chest& c : room.chests)
            if (c.used && c.treasure != 0 && c.contents.known)
                add(SpriteKind::Interaction, kTreasureInteraction, c.contents.graphics, true);
    }
}

const std::vector<ObjectHolder>& ObjectRoomIndex::Of(SpriteKind kind, int id) const {
    // An object found nowhere gets this shared empty list, so the returned reference is valid in
    // that case too. Otherwise it points into holders_ and lasts as long as the index.
    static const std::vector<ObjectHolder> none;
    const auto it = holders_.find(Key(kind, id));
    return it == holders_.end() ? none : it->second;
}

std::vector<ObjectHolder> ObjectRoomIndex::Of(SpriteKind kind, int id, int subid) const {
    std::vector<ObjectHolder> out;
    for (const ObjectHolder& h : Of(kind, id))
        if (h.subid == subid) out.push_back(h);
    return out;
}

}  // namespace quillot

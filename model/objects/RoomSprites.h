#pragma once
// Which object's sprites a room's content entry shows: a random enemy is an
// enemy, an item drop (and an enemy 59, the invisible producer of drops
// placed directly) the item it makes, a chest its treasure.

#include <vector>

#include "model/RoomContents.h"
#include "model/objects/ObjectFrame.h"

namespace quillot {

struct SpriteRef {
    SpriteKind kind = SpriteKind::Interaction;
    int id = 0;
    int subid = 0;
    bool operator<(const SpriteRef& o) const {
        if (kind != o.kind) return kind < o.kind;
        if (id != o.id) return id < o.id;
        return subid < o.subid;
    }
    bool operator==(const SpriteRef& o) const { return kind == o.kind && id == o.id && subid == o.subid; }
};

SpriteRef SpriteRefOf(const RoomObject& object);
SpriteRef SpriteRefOf(const Chest& chest);
// Every object of the room, then every chest, in list order.
std::vector<SpriteRef> RoomSpriteRefs(const RoomContents& room);

}  // namespace quillot

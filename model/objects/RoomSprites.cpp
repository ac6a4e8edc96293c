/*
 * Turns a room's objects and chests into the kind, id and subid under which their sprites are
 * found. RoomSpriteRefs sends each entry through the SpriteRefOf overload for its type and keeps
 * repeats.
 */
#include "model/objects/RoomSprites.h"

#include "model/objects/SpriteTables.h"

namespace quillot {

SpriteRef SpriteRefOf(const RoomObject& object) {
    switch (object.kind) {
        case ObjectKind::Interaction: return {SpriteKind::Interaction, object.id, object.subid};
        case ObjectKind::Part: return {SpriteKind::Part, object.id, object.subid};
        // The object's own id is ignored, so a drop and a directly placed producer with equal
        // subids compare equal.
        case ObjectKind::ItemDrop: return {SpriteKind::ItemDrop, kItemDropProducer, object.subid};
        default:
            if (object.id == kItemDropProducer) return {SpriteKind::ItemDrop, kItemDropProducer, object.subid};
            return {SpriteKind::Enemy, object.id, object.subid};
    }
}

SpriteRef SpriteRefOf(const Chest& chest) { return {SpriteKind::Treasure, chest.treasure, chest.subid}; }

std::vector<SpriteRef> RoomSpriteRefs(const RoomContents& room) {
    std::vector<SpriteRef> refs;
    for (const RoomObject& o : room.objects.objects) refs.push_back(SpriteRefOf(o));
    for (const Chest& c : room.chests) refs.push_back(SpriteRefOf(c));
    return refs;
}

}  // namespace quillot

#pragma once
// Which rooms hold each object: every room's contents read once, each
// object entry counted under the kind and id the game creates (a random
// enemy is an enemy, an item drop the enemy 59 that makes it) and a chest
// under the treasure display object, interaction 60 with the treasure's
// graphics index as subid. Toolkit-free.

#include <map>
#include <tuple>
#include <vector>

#include "document/RoomTarget.h"
#include "model/GameData.h"
#include "model/objects/ObjectFrame.h"

namespace quillot {

struct ObjectHolder {
    RoomAddress room;
    int subid = 0;
    bool chest = false;  // the room's chest gives it
};

class ObjectRoomIndex {
public:
    explicit ObjectRoomIndex(const GameData& game);

    // The rooms that hold (kind, id), in group then room order, each once
    // per subid (and once more for a chest).
    const std::vector<ObjectHolder>& Of(SpriteKind kind, int id) const;
    // Those of one subid.
    std::vector<ObjectHolder> Of(SpriteKind kind, int id, int subid) const;

private:
    std::map<std::pair<int, int>, std::vector<ObjectHolder>> holders_;
};

}  // namespace quillot

#pragma once
// The ids each object kind's tables hold, and how many subids of an id
// take a record of their own: an interaction's or enemy's sub-table up to
// the record that ends it (a larger subid takes that last record), one for
// a plain record or a part. The walk is bounded at 256 records, the most a
// subid can reach.

#include "model/GameData.h"
#include "model/objects/ObjectFrame.h"

namespace quillot {

// Interactions, enemies and parts: the ids of the kind's tables.
int ObjectIdCount(GameId game, SpriteKind kind);
int ObjectSubidCount(const GameData& game, SpriteKind kind, int id);

}  // namespace quillot

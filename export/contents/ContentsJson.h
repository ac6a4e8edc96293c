#pragma once
// One chest, warp or object as the `contents --json` listing gives it, for
// other documents that carry entries (the diff's JSON).

#include <nlohmann/json.hpp>

#include "model/RoomContents.h"

namespace quillot {

nlohmann::ordered_json ChestJson(GameId game, const Chest& chest);
nlohmann::ordered_json WarpJson(const Warp& warp);
nlohmann::ordered_json ObjectJson(GameId game, const RoomObject& object);

}  // namespace quillot

#pragma once
// The `sprites` export: one PNG per drawable object the rooms hold (and per
// chest treasure), in the standard sprite palettes with the placeholder for
// 6-7, and sprites.json naming every one with where its picture lies.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/FileResult.h"
#include "model/GameData.h"
#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

struct SpriteCensusEntry {
    SpriteRef ref;
    int rooms = 0;  // rooms holding it at least once
};
// Every sprite the rooms' objects and chests show, in kind, id, subid order.
std::vector<SpriteCensusEntry> RoomSpriteCensus(const GameData& game);

// "enemy_10_00.png".
std::string SpriteFileName(const SpriteRef& ref);

// drawable, and reason or offset_y, offset_x, width, height (and
// placeholderPalette when a sprite takes palette 6 or 7 without its colours).
nlohmann::ordered_json SpriteFigures(ObjectSpriteBook& book, const SpriteRef& ref);

struct SpriteExportResult {
    FileResult result = FileResult::Success();
    std::string failedPath;  // the file that could not be written
    int written = 0;
};
// `folder` is made if missing.
SpriteExportResult ExportObjectSprites(const GameData& game, const std::string& folder);

}  // namespace quillot

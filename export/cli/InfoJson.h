#pragma once
// `info --json`: the cartridge and every plane with its rooms as one JSON
// document, for scripts.

#include <cstddef>
#include <string>

#include "model/GameData.h"

namespace quillot::cli {

// The document, without a final newline. Keys: variant, title, size,
// header (romSizeByte, romSize in bytes or null, headerChecksum and
// globalChecksum {stored, computed, matches}; null without a header),
// warnings (texts), planes (plane, text, group, floor, grid {across, down},
// room {across, down} in metatiles, rooms [{x, y, room, area, layoutGroup}]).
std::string InfoJson(const GameData& game, const std::string& title, size_t size);

}  // namespace quillot::cli

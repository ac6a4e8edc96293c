#pragma once
// What `diff` prints: one line per changed room of a plane, then one line
// per difference of what the rooms hold; or, with --json, all of it as one
// document.

#include <string>
#include <vector>

#include "export/diff/CartridgeDiff.h"
#include "export/diff/ContentsDiff.h"

namespace quillot::cli {

struct PlaneChange {
    int plane;
    ChangedRoom room;
};

// "plane 0, x 1, y 1, room 0x51: layout, contents" lines, then
// "room 0:51: chest Rupees (30) -> Gasha Seed" lines; each ends in a newline.
std::string DiffText(const std::vector<PlaneChange>& rooms, const std::vector<ContentDifference>& contents);

// {"variant", "rooms": [{"plane", "x", "y", "room", "changes": ["layout",
// "graphics/tileset", "palette", "contents"]}], "contents": [{"group",
// "room", "entry": "chest"|"warp"|"object", "change": "added"|"removed"|
// "moved"|"changed", "text", "before", "after"}]}, without a final newline;
// "before" and "after" are the entries as `contents --json` gives them, null
// on the side that has none.
std::string DiffJson(GameId game, const std::vector<PlaneChange>& rooms,
                     const std::vector<ContentDifference>& contents);

}  // namespace quillot::cli

#pragma once
// What `diff` prints: one line per changed room of a plane, then one line
// per difference of what the rooms hold, of the texts and of the place
// names; or, with --json, all of it as one document.

#include <string>
#include <vector>

#include "export/diff/CartridgeDiff.h"
#include "export/diff/ContentsDiff.h"
#include "export/diff/PlaceNamesDiff.h"
#include "export/diff/TextsDiff.h"

namespace quillot::cli {

struct PlaneChange {
    int plane;
    ChangedRoom room;
};

// Everything `diff` found, in the order it prints it.
struct DiffFindings {
    std::vector<PlaneChange> rooms;
    std::vector<ContentDifference> contents;
    std::vector<TextDifference> texts;
    std::vector<PlaceDifference> places;

    bool Empty() const { return rooms.empty() && contents.empty() && texts.empty() && places.empty(); }
};

// "plane 0, x 1, y 1, room 0x51: layout, contents" lines, then
// "room 0:51: chest Rupees (30) -> Gasha Seed" lines, then
// "text TX_0A12: \"old\" -> \"new\"" lines, then "room 0:46: name Lynna
// City -> Lynna Village" lines (and signs and dungeons); each ends in a
// newline.
std::string DiffText(const DiffFindings& findings);

// {"variant", "rooms": [{"plane", "x", "y", "room", "changes": ["layout",
// "graphics/tileset", "palette", "contents"]}], "contents": [{"group",
// "room", "entry": "chest"|"warp"|"object", "change": "added"|"removed"|
// "moved"|"changed", "text", "before", "after"}], "texts": [{"id", "change":
// "added"|"removed"|"changed", "text", "before", "after"}], "places":
// [{"entry": "room"|"sign"|"dungeon", "group", "room", "yx", "dungeon",
// "change", "text", "before", "after"}]}, without a final newline; a
// content's "before" and "after" are the entries as `contents --json` gives
// them, a text's are the texts, a place's as PlaceDifference says, null on
// the side that has none; a place gives only the numbers of its entry.
std::string DiffJson(GameId game, const DiffFindings& findings);

}  // namespace quillot::cli

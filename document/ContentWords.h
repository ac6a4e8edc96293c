#pragma once
// A room's contents in words for the window: what the status bar says
// about the marker under the mouse ("Chest: Rupees (30)", "Enemy 2D:00
// (name), winter only") and the room information's list of what has no
// marker (random enemies with their count, self-placing interactions,
// where other warp tiles lead). Names are the contents listing's own.

#include <optional>
#include <string>

#include "export/contents/MarkerPlacement.h"
#include "model/RoomContents.h"

namespace quillot {

// The seasons in words, 0 to 3.
inline constexpr const char* kSeasonWords[] = {"spring", "summer", "autumn", "winter"};
// An edge warp's corner mask as a player says it: "leaving north, left half",
// "leaving south", "leaving north or south".
std::string EdgeWarpWords(uint8_t mask);
// The season override control's value in words: "none" or a season.
std::string SeasonOverrideWord(const std::optional<int>& season);

// "winter only", "not winter", "spring and summer only", "never loaded"
// (Seasons); "condition 01", "never loaded" (Ages, whose states are the
// water, the layout swap or the companion).
std::string ConditionWords(GameId game, uint8_t mask);

// "Chest: Rupees (30)"
std::string HoverChest(GameId game, const Chest& chest);
// "Warp to room 4:CE at 57, warp tile 28, transition normal"
std::string HoverWarp(GameId game, const Warp& warp);
// "Enemy 2D:00 (name), winter only"
std::string HoverObject(GameId game, const RoomObject& object);

// What the markers under pixel (x, y) of the room stand for, the topmost
// first, joined by "; "; empty where there is no marker.
std::string ContentHoverText(GameId game, const MarkerRoom& room, const RoomContents& contents,
                             const std::optional<int>& state, int x, int y);

// The room information's part: a line naming the room and its counts, then
// one line per entry the markers cannot show, the first kInfoObjectLines of
// them and "... and N more" for the rest (a bad table can fill the
// reader's 128 objects).
// Empty for an empty room.
constexpr size_t kInfoObjectLines = 32;
std::string ContentsInfoText(GameId game, const RoomContents& contents, const std::optional<int>& state);

}  // namespace quillot

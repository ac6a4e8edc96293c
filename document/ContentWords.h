#pragma once
// A room's contents in words for the window: what the status bar says
// about the markers under the mouse (each in the sentence of
// export/contents/EntryWords.h, which the web atlas shares) and the room
// information's list of what has no marker (random enemies with their
// count, self-placing interactions, where other warp tiles lead).

#include <optional>
#include <string>
#include <vector>

#include "export/contents/EntryWords.h"
#include "export/contents/MarkerPlacement.h"
#include "model/RoomContents.h"

namespace quillot {

// The seasons in words, 0 to 3.
inline constexpr const char* kSeasonWords[] = {"spring", "summer", "autumn", "winter"};
// The season override control's value in words: "none" or a season.
std::string SeasonOverrideWord(const std::optional<int>& season);

// What the markers under pixel (x, y) of the room stand for, the topmost
// first, joined by "; "; empty where there is no marker.
std::string ContentHoverText(GameId game, const MarkerRoom& room, const RoomContents& contents,
                             const std::optional<int>& state, int x, int y);
// The same for entries already found: `under` holds places in `placed`
// (PlaceContentMarkers' list), the topmost first.
std::string ContentHoverWords(GameId game, const RoomContents& contents, const std::vector<PlacedMarker>& placed,
                              const std::vector<size_t>& under);

// The room information's part: a line naming the room and its counts, then
// one line per entry the markers cannot show, the first kInfoObjectLines of
// them and "... and N more" for the rest (a bad table can fill the
// reader's 128 objects).
// Empty for an empty room.
constexpr size_t kInfoObjectLines = 32;
std::string ContentsInfoText(GameId game, const RoomContents& contents, const std::optional<int>& state);

}  // namespace quillot

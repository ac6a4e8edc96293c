#pragma once
// Go > Place's index: every name a room can be looked up by, each with the
// room it leads to. The places the map screens name (each name of a
// special cell, with when the game shows it), the dungeons (at their
// entrance rooms), the signs' texts, and what rooms hold by the contents'
// own names (chests, enemies, interactions, parts, item drops). A search
// finds the entries that hold every word typed, whatever the letter case.

#include <cstddef>
#include <string>
#include <vector>

#include "document/RoomTarget.h"
#include "model/GameData.h"
#include "model/PlaceNames.h"

namespace quillot {

enum class PlaceKind { Place, Dungeon, Sign, Chest, Object };

struct PlaceEntry {
    PlaceKind kind = PlaceKind::Place;
    std::string name;    // "Lynna City", "← Rolling Ridge ↓ Lynna City", "Octorok"
    std::string detail;  // "place, 9 rooms", "sign at 5, 3", "enemy"
    RoomAddress room;    // where Go takes the window
};

// "place", "dungeon", "sign", "chest", "object".
const char* PlaceKindWord(PlaceKind kind);

// Letters in one case for comparing: ASCII and the Latin letters of the
// game's character set (À-Ü, Œ) lowered, everything else as it is.
std::string FoldCase(const std::string& utf8);

class PlaceIndex {
public:
    PlaceIndex(const GameData& game, const PlaceNames& names);

    // Places first, then dungeons, signs, chests and objects; each kind in
    // room order.
    const std::vector<PlaceEntry>& Entries() const { return entries_; }

    // The entries that hold every word of `typed` (in their name, detail or
    // room "4:CE"), best first: a name that starts with what was typed, then
    // a name with a word that starts with it, then the rest; in the order of
    // Entries() within each. Everything for blank text. At most `limit`.
    std::vector<size_t> Find(const std::string& typed, size_t limit = static_cast<size_t>(-1)) const;

private:
    void AddPlaces(const PlaceNames& names);
    void AddDungeons(const PlaceNames& names);
    void AddSigns(const PlaceNames& names);
    void AddContents(const GameData& game);
    void Add(PlaceEntry entry);

    std::vector<PlaceEntry> entries_;
    std::vector<std::string> foldedNames_;
    std::vector<std::string> foldedAll_;  // name, detail and room
};

}  // namespace quillot

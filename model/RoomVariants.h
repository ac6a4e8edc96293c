#pragma once
// Room variants: the ways a room differs by story state beyond its tile
// changes, as far as tables say which rooms have them: linked or unlinked
// game records, the Ages layout swaps of groups 0-1, the companion's region,
// the Maku tree saved, the Jabu-Jabu water levels, the Ages toggle blocks,
// and the Seasons Temple Remains after the lava and Moblin's Keep ruined.
//
// Variants change a room only in the first-seen and changed states; the
// decoded state is the layout as its layout group holds it. Each kind has a
// default per state; a pick (for one room, or for every room with the kind)
// replaces it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/RoomState.h"

namespace quillot {

class GameData;

enum class VariantKind { Linked, LayoutSwap, Companion, MakuTree, WaterLevel, ToggleBlocks, Lava, Keep };
constexpr int kVariantKindCount = 8;

// "linked", "swap", "companion", "maku", "water", "toggle", "lava", "keep",
// as command lines spell them.
const char* VariantKindKey(VariantKind kind);
std::optional<VariantKind> VariantKindFromKey(const std::string& key);
// "Game", "Layout", "Companion", "Maku tree", "Water level", "Toggle blocks",
// "Temple Remains", "Moblin's Keep".
const char* VariantKindText(VariantKind kind);
// The options' words, in option order ("unlinked game", "linked game"; ...).
const std::vector<std::string>& VariantOptions(VariantKind kind);
// The option a state shows when nothing is picked.
int DefaultVariant(VariantKind kind, RoomState state);

// The kinds a room has, in kind order, with the state's default option.
struct RoomVariantOffer {
    VariantKind kind;
    int firstSeen = 0;  // the default option of each state
    int changed = 0;
};

// The options picked: for every room that has a kind, or for one room
// (which wins). Nothing picked: the state's default.
class RoomVariantPicks {
public:
    void PickForAll(VariantKind kind, int option) { all_[static_cast<size_t>(kind)] = option; }
    void PickFor(int group, int room, VariantKind kind, int option) {
        rooms_[{group, room, static_cast<int>(kind)}] = option;
    }
    // The option for a room in a state, within the kind's options.
    int OptionFor(int group, int room, VariantKind kind, RoomState state) const;
    bool Empty() const { return *this == RoomVariantPicks{}; }
    bool operator==(const RoomVariantPicks& other) const { return all_ == other.all_ && rooms_ == other.rooms_; }

private:
    std::array<int, kVariantKindCount> all_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::map<std::tuple<int, int, int>, int> rooms_;
};

// The kinds room `room` of `group` has (its area as the room-to-area table
// gives it).
std::vector<RoomVariantOffer> RoomVariants(const GameData& game, int group, int room);

// Where a room's picture comes from once its variants are applied: the area
// (the Seasons Temple Remains and ruined keep records, after the table's
// 128 areas, from kRecordAreaBase on), the season, and the room whose
// layout the area's layout group holds.
struct VariantPlace {
    int area = 0;
    int season = 0;
    int layoutRoom = 0;
};

// The place of room `room` of `group`, first drawn with `area` in `season`,
// with the variants of `state` applied.
VariantPlace ApplyRoomVariants(const GameData& game, int group, int room, int area, int season, RoomState state,
                               const RoomVariantPicks& picks);

// Jabu-Jabu: the floor (0 = bottom) of its dungeon a room of group 4 or 5
// is on, if its area is of that dungeon.
std::optional<int> WaterDungeonFloor(const GameData& game, int group, int room, int area, int season);

}  // namespace quillot

// Which rooms have which variants, and the area, season and layout room each
// option gives them.

#include "model/RoomVariants.h"

#include "model/GameData.h"
#include "model/RomReader.h"
#include "model/RoomStateTables.h"
#include "model/RoomVariantTables.h"
#include "model/TextTables.h"

namespace quillot {
namespace {

// Bounds the scan to 4096 records, so it finishes even if no end record turns up.
constexpr int kMaxRecords = 0x4000 / 4;
constexpr uint8_t kUnlinkedMask = 0xF0, kLinkedMask = 0xF1;

// An option's number is its index in options, and the two defaults are such indexes.
struct KindInfo {
    VariantKind kind;
    const char* key;
    const char* text;
    std::vector<std::string> options;
    int firstSeen, changed;  // the default option of each state
};

const std::vector<KindInfo>& Kinds() {
    // The rows must stay in the order of the VariantKind values, because Info uses the value as an
    // index. The table is built on first use and kept, so the references and strings handed out
    // from it remain valid.
    static const std::vector<KindInfo> kinds{
        {VariantKind::Linked, "linked", "Game", {"unlinked game", "linked game"}, 0, 0},
        {VariantKind::LayoutSwap, "swap", "Layout", {"before the event", "after the event"}, 0, 1},
        {VariantKind::Companion, "companion", "Companion", {"Ricky", "Dimitri", "Moosh"}, 0, 0},
        {VariantKind::MakuTree, "maku", "Maku tree", {"before the tree is saved", "Maku tree saved"}, 0, 1},
        {VariantKind::WaterLevel, "water", "Water level", {"water level 0", "water level 1", "water level 2"}, 0, 0},
        {VariantKind::ToggleBlocks,
         "toggle",
         "Toggle blocks",
         {"toggle blocks not switched", "toggle blocks switched"},
         0,
         1},
        {VariantKind::Lava, "lava", "Temple Remains", {"before the lava", "after the lava"}, 0, 1},
        {VariantKind::Keep, "keep", "Moblin's Keep", {"keep standing", "after the keep falls"}, 0, 1},
    };
    return kinds;
}

const KindInfo& Info(VariantKind kind) { return Kinds()[static_cast<size_t>(kind)]; }

uint8_t RoomPack(const GameData& game, int group, int room) {
    // Groups without packs give 0, which matches neither game's companion pack. In Ages the packs
    // of group 1 follow those of group 0, so group 1, room 0x20 is byte 288.
    if (group != 0 && !(game.Game() == Ages && group == 1)) return 0;
    return RomReader(game.Image()).Byte(kStateTableBank, StateTablesFor(game.Game()).roomPacks + 256 * group + room);
}

// Whether the room's single tile change list has a record for it with the
// linked or the unlinked mask.
bool HasLinkRecords(const GameData& game, int group, int room) {
    // Walks the same list as SingleTileChanges in RoomStates, with the same 4-byte step and the
    // same end at a zero mask, so the variant is offered only where a linked or unlinked record
    // can be met.
    const RomReader rom(game.Image());
    int64_t p = rom.Word(kStateTableBank, StateTablesFor(game.Game()).singleTileChanges + 2 * group);
    for (int n = 0; n < kMaxRecords; ++n, p += 4) {
        const uint8_t listed = rom.Byte(kStateTableBank, p), mask = rom.Byte(kStateTableBank, p + 1);
        if (listed == room && (mask == kUnlinkedMask || mask == kLinkedMask)) return true;
        // Together these two lines stop at a zero mask whichever room it names. A record of this
        // room with some other mask does not end the search.
        if (listed != room && mask == 0) return false;
        if (listed == room && mask == 0) return false;
    }
    return false;
}

// Group 2-3 rooms that are plain outdoor rooms (outdoors, maybe past, nothing else).
bool IsSwapCandidate(const GameData& game, int group, int room) {
    if (game.Game() != Ages || (group != 0 && group != 1)) return false;
    // The area looked up is that of the same room number two groups on: for group 0 it is group 2,
    // for group 1 group 3.
    const int area = game.RoomArea(room, group + 2) & 0x7F;
    // The top bit is ignored and the rest must be exactly 1: flags 0x81 pass, 0x41 do not.
    return (game.AreaRecord(area, 0).Byte(1) & 0x7F) == 0x01;
}

bool HasToggleBlocks(const GameData& game, int group, int area) {
    if (game.Game() != Ages || (group != 4 && group != 5)) return false;
    // Reads the same dungeon number and bit set as ToggleBlocks in RoomStates, so the two must
    // agree for the offered option to have an effect.
    const int dungeon = game.AreaRecord(area, 0).Byte(0) & 0x0F;
    const uint8_t set = RomReader(game.Image()).Byte(0, kAgesStateTables.toggleDungeons + (dungeon >> 3));
    return (set >> (dungeon & 7)) & 1;
}

bool IsLavaRoom(int group, int room) {
    // Holds for eight rooms, 0x14 to 0x17 and 0x24 to 0x27. Room 0x34 fails because 0x34 - 4 is no
    // longer below 0x30.
    return group == 0 && room >= 0x14 && room - 4 < 0x30 && ((room - 4) & 0x0F) < 4;
}

bool IsKeepRoom(const GameData& game, int group, int room) {
    if (group != 0) return false;
    const RomReader rom(game.Image());
    for (int i = 0; i < kKeepRoomCount; ++i)
        if (rom.Byte(kStateTableBank, kKeepRooms + i) == room) return true;
    return false;
}

}  // namespace

const char* VariantKindKey(VariantKind kind) { return Info(kind).key; }

std::optional<VariantKind> VariantKindFromKey(const std::string& key) {
    for (const KindInfo& k : Kinds())
        if (key == k.key) return k.kind;
    return std::nullopt;
}

const char* VariantKindText(VariantKind kind) { return Info(kind).text; }
const std::vector<std::string>& VariantOptions(VariantKind kind) { return Info(kind).options; }

int DefaultVariant(VariantKind kind, RoomState state) {
    // Any state but Changed, Decoded included, takes the first-seen default.
    return state == RoomState::Changed ? Info(kind).changed : Info(kind).firstSeen;
}

int RoomVariantPicks::OptionFor(int group, int room, VariantKind kind, RoomState state) const {
    const int count = static_cast<int>(VariantOptions(kind).size());
    const auto own = rooms_.find({group, room, static_cast<int>(kind)});
    // A pick made for this very room wins over the pick made for the kind as a whole.
    const int picked = own != rooms_.end() ? own->second : all_[static_cast<size_t>(kind)];
    // An out-of-range pick means the state's default: Companion has options 0 to 2, so 3 or a
    // negative number falls back. A bad pick of the room's own goes straight to the default,
    // without trying the general one.
    return picked >= 0 && picked < count ? picked : DefaultVariant(kind, state);
}

std::optional<int> WaterDungeonFloor(const GameData& game, int group, int room, int area, int season) {
    if (game.Game() != Ages || (group != 4 && group != 5)) return std::nullopt;
    if ((game.AreaRecord(area, season).Byte(0) & 0x0F) != kWaterDungeon) return std::nullopt;
    const RomReader rom(game.Image());
    const uint16_t record = rom.Word(kDungeonDataBank, kAgesTextTables.dungeonDataTable + 2 * kWaterDungeon);
    const uint8_t page = rom.Byte(kDungeonDataBank, record);
    // The record's page must be the one for this group, or a room of the other group with the same
    // number would be found on a floor.
    if (page != (group == 4 ? kWaterGroupFourPage : kWaterGroupFivePage)) return std::nullopt;
    // Each floor is 64 room bytes, and the floors follow one another from the first. With first at
    // 10, floor 1 starts 64 * 11 bytes into the table. The result counts from the dungeon's own
    // first floor, and the lowest floor holding the room wins.
    const int first = rom.Byte(kDungeonDataBank, record + 2), floors = rom.Byte(kDungeonDataBank, record + 3);
    for (int k = 0; k < floors; ++k)
        for (int p = 0; p < 64; ++p)
            if (rom.Byte(kGfxTableBank, game.Tables().floorLayoutTable + 64 * (first + k) + p) == room) return k;
    return std::nullopt;
}

std::vector<RoomVariantOffer> RoomVariants(const GameData& game, int group, int room) {
    std::vector<RoomVariantOffer> offers;
    if (game.Image().empty() || group < 0 || group > 7 || room < 0 || room > 255) return offers;
    const bool ages = game.Game() == Ages;
    const int area = game.RoomArea(room, group) & 0x7F;
    const uint8_t pack = RoomPack(game, group, room);
    // Offers are appended in the order of the tests below, and ApplyRoomVariants works through
    // them in that order, so moving a test can change the resulting area.
    auto offer = [&](VariantKind kind) { offers.push_back({kind, Info(kind).firstSeen, Info(kind).changed}); };
    if (ages && HasLinkRecords(game, group, room)) offer(VariantKind::Linked);
    if (IsSwapCandidate(game, group, room)) offer(VariantKind::LayoutSwap);
    if (group == 0 && pack == (ages ? kAgesCompanionPack : kCompanionPack)) offer(VariantKind::Companion);
    if (ages && group == 0 && room == kMakuTreeRoom) offer(VariantKind::MakuTree);
    // The floor is judged by the area the room tables give, not by one that a variant has put in
    // its place.
    if (WaterDungeonFloor(game, group, room, area, 0)) offer(VariantKind::WaterLevel);
    if (HasToggleBlocks(game, group, area)) offer(VariantKind::ToggleBlocks);
    if (!ages && IsLavaRoom(group, room)) offer(VariantKind::Lava);
    if (!ages && IsKeepRoom(game, group, room)) offer(VariantKind::Keep);
    return offers;
}

VariantPlace ApplyRoomVariants(const GameData& game, int group, int room, int area, int season, RoomState state,
                               const RoomVariantPicks& picks) {
    VariantPlace place{area, season, room};
    if (state == RoomState::Decoded) return place;
    const RomReader rom(game.Image());
    auto option = [&](VariantKind kind) { return picks.OptionFor(group, room, kind, state); };
    // Each offer starts from the place the earlier ones left. In Ages a layout swap to area 0x20
    // followed by companion option 2 would give 0x22.
    for (const RoomVariantOffer& offer : RoomVariants(game, group, room)) {
        const int chosen = option(offer.kind);
        switch (offer.kind) {
            case VariantKind::LayoutSwap:
                if (chosen == 1) place.area = game.RoomArea(room, group + 2) & 0x7F;
                break;
            case VariantKind::Companion:
                // Ages: the region's three areas side by side; Seasons: the
                // region's seasonal records, Ricky's in summer.
                if (game.Game() == Ages) place.area += chosen;
                else place.season = chosen + 1;
                // In Seasons, options 0, 1 and 2 become seasons 1, 2 and 3, replacing the season
                // passed in; season 0 is never chosen here.
                break;
            case VariantKind::MakuTree:
                if (chosen == 1) place.area += kMakuTreeSavedStep;
                break;
            case VariantKind::WaterLevel:
                // Level 2 changes floors 0 and 1 and leaves floor 2 alone; level 0 changes none.
                // The floor is looked up before the area moves on by one.
                if (const auto floor = WaterDungeonFloor(game, group, room, place.area, place.season);
                    floor && *floor < chosen)
                    place.area += 1;
                break;
            case VariantKind::Lava:
                if (chosen == 1) {
                    // The records lie side by side, 8 bytes each, so season 3 is three area
                    // numbers after the first.
                    place.area = AreaIndexOf(kLavaAreaRecords) + (place.season & 3);
                    // The sum wraps at 256, which lets an offset byte act as a step back: room
                    // 0x14 with an offset of 0xF0 would load room 0x04.
                    place.layoutRoom = (room + rom.Byte(0, kLavaRoomOffsets + (place.season & 3))) & 0xFF;
                }
                break;
            case VariantKind::Keep:
                // Entry 0 stands for no companion, hence the 1: Ricky takes entry 1, Moosh entry
                // 3. The companion pick is read even if this room has no companion offer of its
                // own, falling back to the state's default.
                if (chosen == 1) place.area = AreaIndexOf(kRuinedKeepAreaRecords) + 1 + option(VariantKind::Companion);
                break;
            // Linked and ToggleBlocks end up here and leave area, season and layout room as they
            // are.
            default: break;  // tile changes only (RoomStates)
        }
    }
    return place;
}

}  // namespace quillot

// The steps the game takes after decoding a room's layout, as far as tables
// decide them: pollution fixed (Ages), single tile changes, standard
// substitutions, the opened chest, switch tiles and toggle blocks.

#include "model/RoomStates.h"

#include "model/RomReader.h"
#include "model/RoomContents.h"
#include "model/RoomStateTables.h"

namespace quillot {
namespace {

constexpr int kMaxRecords = 0x4000 / 4;  // a whole bank of 4-byte records
constexpr int kMaxPairs = 0x4000 / 2;
// A group's list of rooms changed by code names each room at most once; it is
// read for every room drawn, so a list without its end stops at 256 pairs.
constexpr int kMaxCodeRooms = 256;
constexpr uint8_t kOpenedChest = 0xF0;
constexpr uint8_t kAgesUnlinked = 0xF0, kAgesLinked = 0xF1, kAgesFinished = 0xF2;
// Maps a row of the substitution table to its room flag bit: the last row, 4, belongs to bit 7,
// not bit 4.
constexpr int kSubstitutionBits[] = {0, 1, 2, 3, 7};

// The words of one room flag bit, as the room's changes are labelled.
std::string FlagBitCondition(int bit) {
    if (bit == 7) return "after the room's event";
    if (bit == 6) return "room-specific state";
    if (bit == 5) return "after the item is taken";
    if (bit == 4) return "after the room is visited";
    return "door/wall opened";
}

// Every bit of a mask in words, lowest first, without repeats.
std::string MaskCondition(uint8_t mask) {
    std::string words;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(mask & (1 << bit))) continue;
        const std::string w = FlagBitCondition(bit);
        // Bits 0 to 3 share the same words, so mask 0x83 gives "door/wall opened or after the
        // room's event" rather than naming the door twice.
        if (words == w || words.find(w) != std::string::npos) continue;
        words += (words.empty() ? "" : " or ") + w;
    }
    return words;
}

// The steps write to the layout through this class, which is what keeps the change list complete.
// Later steps see the tiles earlier ones wrote, so one cell may have several records, in the order
// they happened. It holds references: the layout and the result must outlive it.
class LayoutWriter {
public:
    LayoutWriter(IndexedImage& layout, RoomStateChanges& out) : layout_(layout), out_(out) {}

    void Set(uint8_t yx, uint8_t metatile, const std::string& condition) {
        // The position byte holds the row in its high half and the column in its low half: 0x35 is
        // x 5, y 3. A position outside the layout is neither written nor recorded.
        const int x = yx & 15, y = yx >> 4;
        if (x >= layout_.Width() || y >= layout_.Height()) return;
        const uint8_t before = layout_.At(x, y);
        layout_.At(x, y) = metatile;
        out_.changes.push_back({yx, before, metatile, condition});
    }
    // Every `from` becomes `to`.
    void Replace(uint8_t from, uint8_t to, const std::string& condition) {
        // The 16 by 16 limit keeps each position within one byte; x 4, y 10 becomes 0xA4.
        for (int y = 0; y < layout_.Height() && y < 16; ++y)
            for (int x = 0; x < layout_.Width() && x < 16; ++x)
                if (layout_.At(x, y) == from) Set(static_cast<uint8_t>(16 * y + x), to, condition);
    }

private:
    IndexedImage& layout_;
    RoomStateChanges& out_;
};

// Filled by position in ApplyRoomState, so the order of the fields must match the braces there.
struct StateContext {
    const GameData& game;
    const RoomStateTables& t;
    RomReader rom;
    int group, room;
    uint8_t areaByte0, areaFlags;
    RoomState state;
    // With every flag set, any nonzero mask matches; with none set, no mask does.
    uint8_t RoomFlags() const { return state == RoomState::Changed ? 0xFF : 0x00; }
    bool ages() const { return game.Game() == Ages; }
};

void FixPollution(const StateContext& c, LayoutWriter& w) {
    if (c.state != RoomState::Changed) return;
    // Bit 0x40 takes precedence: area flags 0x41 turn 0xEB into 0x3B, not 0xFC. With neither bit
    // the tile stays.
    if (c.areaFlags & 0x40) w.Replace(0xEB, 0x3B, "pollution fixed");
    else if (c.areaFlags & 0x01) w.Replace(0xEB, 0xFC, "pollution fixed");
}

void SingleTileChanges(const StateContext& c, LayoutWriter& w) {
    if (c.state == RoomState::Decoded) return;
    int64_t p = c.rom.Word(kStateTableBank, c.t.singleTileChanges + 2 * c.group);
    for (int n = 0; n < kMaxRecords; ++n, p += 4) {
        const uint8_t room = c.rom.Byte(kStateTableBank, p), mask = c.rom.Byte(kStateTableBank, p + 1);
        if (room == c.room) {
            const uint8_t yx = c.rom.Byte(kStateTableBank, p + 2), metatile = c.rom.Byte(kStateTableBank, p + 3);
            // In Ages the masks F0, F1 and F2 are markers, so they are handled before the flag
            // test; as plain masks they would all match once every flag is set. In Seasons they go
            // through the flag test like other masks.
            if (c.ages() && mask == kAgesUnlinked) {
                w.Set(yx, metatile, "in an unlinked game");
                continue;
            }
            if (c.ages() && mask == kAgesLinked) continue;
            if (c.ages() && mask == kAgesFinished) {
                // Before the end the game stops the scan here.
                if (c.state != RoomState::Changed) return;
                w.Set(yx, metatile, "after the game is finished");
                continue;
            }
            if (mask & c.RoomFlags()) {
                w.Set(yx, metatile, MaskCondition(mask));
                continue;
            }
        }
        // A zero mask ends the list, whichever room the record names. It is tested last, but such
        // a record cannot have written anything, since zero matches no flag.
        if (mask == 0) return;
    }
}

void StandardSubstitutions(const StateContext& c, LayoutWriter& w) {
    if (c.state != RoomState::Changed) return;
    // Ages takes bits 4 to 6 of the area's first byte: 0x35 gives column 3. In row 4 that is word
    // 6 * 4 + 3 = 27, 54 bytes into the table.
    const int column = c.ages() ? (c.areaByte0 >> 4) & 7 : c.group;
    if (column >= c.t.substitutionColumns) return;
    for (int row = 0; row < 5; ++row) {
        const int bit = kSubstitutionBits[row];
        int64_t p = c.rom.Word(kStateTableBank, c.t.substitutions + 2 * (c.t.substitutionColumns * row + column));
        for (int n = 0; n < kMaxPairs; ++n, p += 2) {
            const uint8_t to = c.rom.Byte(kStateTableBank, p);
            // A new tile of 0 ends the list, so no pair can substitute tile 0 for another.
            if (to == 0) break;
            // Pairs run in list order on the layout as it stands, so a tile written by one pair
            // can be replaced again by a later one.
            w.Replace(c.rom.Byte(kStateTableBank, p + 1), to, FlagBitCondition(bit));
        }
    }
}

void OpenChest(const StateContext& c, LayoutWriter& w) {
    if (c.state != RoomState::Changed) return;
    if (const std::optional<uint8_t> yx = FirstChestPosition(c.game, c.group, c.room))
        w.Set(*yx, kOpenedChest, "chest opened");
}

void SwitchTiles(const StateContext& c, LayoutWriter& w) {
    if (c.state != RoomState::Changed || (c.group != 4 && c.group != 5)) return;
    int64_t p = c.group == 4 ? c.t.switchTilesGroup4 : c.t.switchTilesGroup5;
    for (int n = 0; n < kMaxRecords; ++n, p += 4) {
        const uint8_t room = c.rom.Byte(kStateTableBank, p);
        // Tested before the comparison below, so room 0 cannot have switch tiles.
        if (room == 0) return;
        if (room != c.room) continue;
        const uint8_t bits = c.rom.Byte(kStateTableBank, p + 1);
        // Bits 0x05 read "switch 0 or 2 on"; a record with no bits is passed over.
        std::string condition;
        for (int bit = 0; bit < 8; ++bit)
            if (bits & (1 << bit)) condition += (condition.empty() ? "switch " : " or ") + std::to_string(bit);
        if (condition.empty()) continue;
        // Here the tile comes before the position, the reverse of the single tile change records.
        w.Set(c.rom.Byte(kStateTableBank, p + 3), c.rom.Byte(kStateTableBank, p + 2), condition + " on");
    }
}

void ToggleBlocks(const StateContext& c, LayoutWriter& w) {
    if (c.state != RoomState::Changed || !c.ages() || (c.group != 4 && c.group != 5)) return;
    const int dungeon = c.areaByte0 & 0x0F;
    // One bit per dungeon, lowest first: dungeon 12 is bit 4 of the second byte.
    const uint8_t set = c.rom.Byte(0, c.t.toggleDungeons + (dungeon >> 3));
    if (!(set & (1 << (dungeon & 7)))) return;
    // Neither new tile is one that the other call looks for, so a cell changes at most once here.
    w.Replace(0x29, 0x0F, "toggle blocks switched");
    w.Replace(0x0E, 0x28, "toggle blocks switched");
}

}  // namespace

const char* RoomStateKey(RoomState state) {
    switch (state) {
        case RoomState::FirstSeen: return "first-seen";
        case RoomState::Changed: return "changed";
        default: return "decoded";
    }
}

std::optional<RoomState> RoomStateFromKey(const std::string& key) {
    // Compares with RoomStateKey's own strings, so a spelling is defined in one place. The match
    // is exact, and any other key gives nullopt.
    for (const RoomState s : kRoomStates)
        if (key == RoomStateKey(s)) return s;
    return std::nullopt;
}

const char* RoomStateText(RoomState state) {
    switch (state) {
        case RoomState::FirstSeen: return "as first seen";
        case RoomState::Changed: return "after the room's changes";
        default: return "as decoded";
    }
}

RoomStateChanges ApplyRoomState(const GameData& game, int group, int room, int area, int season, RoomState state,
                                IndexedImage& layout) {
    RoomStateChanges out;
    // Set before the early return, so even the decoded state reports whether code changes the
    // room.
    out.byCode = RoomChangesByCode(game, group, room);
    if (state == RoomState::Decoded || group < 0 || group > 7 || room < 0 || room > 255) return out;
    const MemoryCursor record = game.AreaRecord(area, season);
    const StateContext c{game,  StateTablesFor(game.Game()), RomReader(game.Image()), group, room,
                         record.Byte(0), record.Byte(1), state};
    LayoutWriter w(layout, out);
    // The order is the game's: Ages fixes pollution first and switches
    // toggle blocks after the switch tiles.
    if (c.ages()) FixPollution(c, w);
    SingleTileChanges(c, w);
    StandardSubstitutions(c, w);
    // Comes after the substitutions, so they cannot replace the opened chest's tile.
    OpenChest(c, w);
    SwitchTiles(c, w);
    ToggleBlocks(c, w);
    return out;
}

bool RoomChangesByCode(const GameData& game, int group, int room) {
    if (group < 0 || group > 7 || (game.Game() != Ages && group == 2)) return false;
    const RomReader rom(game.Image());
    int64_t p = rom.Word(kStateTableBank, StateTablesFor(game.Game()).codeChangeRooms + 2 * group);
    for (int n = 0; n < kMaxCodeRooms; ++n, p += 2) {
        const uint8_t listed = rom.Byte(kStateTableBank, p);
        // The end test comes first, so room 0 is never reported as listed.
        if (listed == 0) return false;
        if (listed == room) return true;
    }
    return false;
}

int FirstSeenSeason(const GameData& game, int room) {
    if (game.Game() == Ages) return 0;
    const RoomStateTables& t = StateTablesFor(game.Game());
    const RomReader rom(game.Image());
    const uint8_t pack = rom.Byte(kStateTableBank, t.roomPacks + (room & 0xFF));
    if (pack == kHoronVillagePack) return 0;
    // The special packs are settled before the table is read, because they do not take their
    // season from it. Any other pack is an offset into the table: pack 5 reads the byte at 0x7E55.
    if (pack == kSummerPack || pack == kCompanionPack) return 1;
    return rom.Byte(kDefaultSeasonBank, t.defaultSeasons + pack) & 3;
}

}  // namespace quillot

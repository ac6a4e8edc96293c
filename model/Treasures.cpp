// Treasure objects (what a chest gives), their collection modes and the
// rupee value table, and the chest lists.

#include "model/ContentTables.h"
#include "model/RomReader.h"
#include "model/RoomContents.h"

namespace quillot {
namespace {

// Bounds the pointer records ReadTreasure follows, so records that point at each other end the
// walk with the treasure left unknown instead of looping.
constexpr int kTreasurePointerDepth = 4;  // the games use one level
constexpr int kMaxChestRecords = 1024;  // four per room of the group, more than enough

// Takes the digits from the highest nibble down, so 0x0123 with four digits gives 123. A nibble
// above 9 is not rejected but carries: 0x1A with two digits gives 20.
int FromBcd(unsigned value, int digits) {
    int result = 0;
    for (int d = digits - 1; d >= 0; --d) result = result * 10 + static_cast<int>((value >> (4 * d)) & 0xF);
    return result;
}

// Needs collectionMode and param already filled in. It turns the raw parameter into a number
// DescribeTreasureValue can print; a mode not listed leaves meaning and value as they were.
void ReadMeaning(const GameData& game, TreasureInfo& info) {
    switch (info.collectionMode) {
        case 0xE:
            info.meaning = TreasureMeaning::Rupees;
            // For this mode param is not an amount but an index into the rupee table.
            info.value = RupeeAmount(game, info.param);
            break;
        case 0x4: case 0xD: case 0xF:
            info.meaning = TreasureMeaning::Count;
            info.value = FromBcd(info.param, 2);
            break;
        case 0x9:
            // A parameter of 0xFF names no particular ring, so it has to be told apart before the
            // value is printed as a ring number.
            info.meaning = info.param == 0xFF ? TreasureMeaning::RandomRing : TreasureMeaning::Ring;
            info.value = info.param;
            break;
        case 0x8: case 0x5:
            info.meaning = TreasureMeaning::Level;
            info.value = info.param;
            break;
        case 0xA: case 0xC:
            info.meaning = TreasureMeaning::Added;
            info.value = info.param;
            break;
        default: break;
    }
}

std::string Hex2(int value) {
    static const char digits[] = "0123456789ABCDEF";
    // The braces build a string of exactly two characters, high nibble first; bits above the low
    // eight are dropped.
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

}  // namespace

int RupeeAmount(const GameData& game, int index) {
    const RomReader rom(game.Image());
    // Out-of-range indexes use the nearest end of the table, so the read stays inside its
    // kRupeeValues entries of two bytes each.
    const int clamped = index < 0 ? 0 : (index > kRupeeValues - 1 ? kRupeeValues - 1 : index);
    return FromBcd(rom.Word(0, ContentTablesFor(game.Game()).rupeeTable + 2 * clamped), 4);
}

TreasureInfo ReadTreasure(const GameData& game, int id, int subid) {
    const ContentTables& t = ContentTablesFor(game.Game());
    const RomReader rom(game.Image());
    TreasureInfo info;
    // The first lookup goes by id alone. The subid matters only when this record turns out to be a
    // pointer.
    int64_t record = t.treasureTable + 4 * int64_t{id & 0xFF};
    for (int depth = 0; depth <= kTreasurePointerDepth; ++depth) {
        const uint8_t b0 = rom.Byte(t.chestBank, record);
        // Bit 7 of the first byte tells the two record forms apart: clear means the four bytes are
        // the treasure itself, set means bytes 1 and 2 point to a table of further records.
        if (!(b0 & 0x80)) {
            info.known = true;
            info.recordAddress = static_cast<uint16_t>(record);
            // One byte holds three fields: 0x3A gives spawn mode 3, the item flag set and grab
            // mode 2.
            info.spawnMode = (b0 >> 4) & 7;
            info.setsItemFlag = (b0 & 0x08) != 0;
            info.grabMode = b0 & 7;
            info.param = rom.Byte(t.chestBank, record + 1);
            info.text = rom.Byte(t.chestBank, record + 2);
            info.graphics = rom.Byte(t.chestBank, record + 3);
            // The mode comes from a separate table of 3-byte entries indexed by id only, so all
            // subids of a treasure share it.
            info.collectionMode = rom.Byte(t.collectionBank, t.collectionTable + 3 * int64_t{id & 0xFF} + 1) & 0xF;
            ReadMeaning(game, info);
            return info;
        }
        const uint16_t table = rom.Word(t.chestBank, record + 1);
        if (table == 0) return info;  // a null pointer record
        // The same subid indexes the table at each level; subid 3 lands 12 bytes in.
        record = table + 4 * int64_t{subid & 0xFF};
    }
    // Reached when each record within the depth limit was a pointer; known was not set, which is
    // what callers test.
    return info;
}

std::string DescribeTreasureValue(const TreasureInfo& info) {
    switch (info.meaning) {
        case TreasureMeaning::Rupees: return std::to_string(info.value) + (info.value == 1 ? " rupee" : " rupees");
        case TreasureMeaning::Count: return std::to_string(info.value);
        case TreasureMeaning::Ring: return "ring " + Hex2(info.value);
        case TreasureMeaning::RandomRing: return "random ring";
        case TreasureMeaning::Level: return "L-" + std::to_string(info.value);
        case TreasureMeaning::Added: return "+" + std::to_string(info.value);
        case TreasureMeaning::None: break;
    }
    return {};
}

namespace {

// The group's chest records in order; the treasure is read only for the
// chests kept (every room's when onlyRoom is negative), since a room's own
// chests are asked for whenever the room is drawn opened.
std::vector<Chest> ScanChests(const GameData& game, int group, int onlyRoom) {
    std::vector<Chest> chests;
    // Checked before the group indexes the pointer table; a bad group gives an empty list.
    if (group < 0 || group >= kContentGroups) return chests;
    const ContentTables& t = ContentTablesFor(game.Game());
    const RomReader rom(game.Image());
    int64_t p = rom.Word(t.chestBank, t.chestGroupTable + 2 * group);
    bool seen[kRoomsPerGroup] = {};
    for (int n = 0; n < kMaxChestRecords; ++n, p += 4) {
        const uint8_t yx = rom.Byte(t.chestBank, p);
        if (yx == 0xFF) break;
        Chest chest;
        chest.yx = yx;
        chest.room = rom.Byte(t.chestBank, p + 1);
        // Only the first record of a room counts as used. Later ones for the same room are still
        // returned, with used false.
        chest.used = !seen[chest.room];
        seen[chest.room] = true;
        // The filter sits before ReadTreasure to save that work, and the loop header still steps p
        // to the next record.
        if (onlyRoom >= 0 && chest.room != onlyRoom) continue;
        chest.treasure = rom.Byte(t.chestBank, p + 2);
        chest.subid = rom.Byte(t.chestBank, p + 3);
        chest.address = static_cast<uint16_t>(p);
        chest.contents = ReadTreasure(game, chest.treasure, chest.subid);
        chests.push_back(chest);
    }
    return chests;
}

}  // namespace

std::vector<Chest> ReadGroupChests(const GameData& game, int group) { return ScanChests(game, group, -1); }

std::vector<Chest> ReadChests(const GameData& game, int group, int room) {
    // A negative room must be stopped here, because ScanChests would take it as a request for all
    // rooms.
    if (room < 0 || room >= kRoomsPerGroup) return {};
    return ScanChests(game, group, room);
}

// Walks the same records as ScanChests but returns at the first match, without reading treasures.
// The position is that of the chest marked used; a room without one gives nullopt.
std::optional<uint8_t> FirstChestPosition(const GameData& game, int group, int room) {
    if (group < 0 || group >= kContentGroups || room < 0 || room >= kRoomsPerGroup) return std::nullopt;
    const ContentTables& t = ContentTablesFor(game.Game());
    const RomReader rom(game.Image());
    int64_t p = rom.Word(t.chestBank, t.chestGroupTable + 2 * group);
    for (int n = 0; n < kMaxChestRecords; ++n, p += 4) {
        const uint8_t yx = rom.Byte(t.chestBank, p);
        if (yx == 0xFF) break;
        if (rom.Byte(t.chestBank, p + 1) == room) return yx;
    }
    return std::nullopt;
}

}  // namespace quillot

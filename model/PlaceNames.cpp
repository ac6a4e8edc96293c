// Which map cell a room shows and what the cell is called; the dungeons'
// names and floors; the sign lists.

#include "model/PlaceNames.h"

#include <set>
#include <utility>

namespace quillot {
namespace {

// Works out the name of every room once, in the constructor, so that Of is a plain lookup. Resolve
// reads the flags of the room's area and takes either a dungeon's name, which is why ReadDungeons
// has to run first, or the text of a map cell through Cell and SpecialCell. A name that depends on
// the state of play comes out as several choices, each with its condition. Choice looks up each
// text once and shares it between calls; signs are kept as one flat list that the queries scan.
constexpr int kGroups = 8;
constexpr int kRooms = 256;
constexpr int kMaxSigns = 256;  // records per list, far more than any real list
constexpr int kDungeonNames = 16;
constexpr uint8_t kGroupFourPage = 0xC9;  // room flag pages (RAM high bytes)
constexpr uint8_t kGroupFivePage = 0xCA;

// Area flags (byte 1 of an area record).
constexpr uint8_t kOutdoors = 0x01;
constexpr uint8_t kMakuScreen = 0x02;
constexpr uint8_t kDungeonLayout = 0x08;
constexpr uint8_t kLargeIndoor = 0x10;
constexpr uint8_t kSideScrolling = 0x20;
constexpr uint8_t kPast = 0x80;
constexpr uint8_t kMakuCell = 0x38;
constexpr int kSeasonsMakuRoom = 0xC9;   // its own cursor goes to the Lost Woods
constexpr int kSeasonsMakuRoomCell = 0x40;
constexpr int kSeasonsOverworldRoom = 0x98;  // group 3
constexpr int kSeasonsOverworldRoomCell = 0x00;

// The map screen's label tiles: blank, digits, "B".
std::string LabelTile(uint8_t tile) {
    // A blank adds nothing to the label, while a tile outside the known ones shows as a question
    // mark.
    if (tile == 0x80) return "";
    if (tile >= 0x90 && tile <= 0x99) return std::string(1, static_cast<char>('0' + tile - 0x90));
    if (tile == 0x9B) return "B";
    return "?";
}

std::string RoomWords(int group, int room) {
    static const char digits[] = "0123456789ABCDEF";
    // The masks keep the indices inside the digits: group 4, room 1F gives "room 4:1F".
    return std::string("room ") + digits[group & 7] + ":" + digits[(room >> 4) & 15] + digits[room & 15];
}

}  // namespace

const char* MapName(GameId game, int map) {
    if (game == Ages) return map == 0 ? "present" : "past";
    return map == 0 ? "overworld" : "Subrosia";
}

PlaceNames::PlaceNames(const GameData& game)
    : game_(game), rom_(game.Image()), texts_(game.Image(), game.Game()), tables_(TextTablesFor(game.Game())) {
    ReadDungeons();
    rooms_.reserve(kGroups * kRooms);
    // Of relies on this order, group by group: group 2, room 10h is entry 2 * 256 + 16 = 528.
    // Rooms without a name still get an entry, or the later ones would shift.
    for (int g = 0; g < kGroups; ++g)
        for (int r = 0; r < kRooms; ++r) {
            RoomName name = Resolve(g, r);
            // An empty text names nothing (a cartridge without texts has only those).
            rooms_.push_back(name.Name().empty() ? RoomName{} : std::move(name));
        }
    ReadSigns();
}

// Out of range gives a shared empty name, so the reference is valid either way.
const RoomName& PlaceNames::Of(int group, int room) const {
    static const RoomName none;
    if (group < 0 || group >= kGroups || room < 0 || room >= kRooms) return none;
    return rooms_[static_cast<size_t>(group * kRooms + room)];
}

NameChoice PlaceNames::Choice(uint16_t text, std::string when) const {
    // The cache changes inside a const method, so concurrent callers need the lock; it is held
    // during the text lookup too.
    const std::lock_guard<std::mutex> hold(nameLock_);
    auto found = nameOf_.find(text);
    if (found == nameOf_.end()) found = nameOf_.emplace(text, texts_.Name(text)).first;
    return NameChoice{text, found->second, std::move(when)};
}

RoomName PlaceNames::Cell(int map, int yx) const {
    RoomName name;
    if (map < 0 || map > 1 || yx < 0 || yx > 0xFF) return name;
    const MapCellTable& table = tables_.maps[map];
    // High four bits are the row, low four the column. On a map 14 cells wide, 25h is column 5 of
    // row 2, byte 2 * 14 + 5 = 33. A cell outside the map returns with no map or cell set.
    const int x = yx & 0x0F, y = yx >> 4;
    if (x >= table.width || y >= table.height) return name;
    const uint8_t value = rom_.Byte(kMapBank, table.address + y * table.width + x);
    // With bit 7 set the byte is no text number: its low three bits choose the special case.
    if (value & 0x80) {
        name = SpecialCell(map, value);
    } else {
        name.choices.push_back(Choice(static_cast<uint16_t>(0x0300 | value)));
    }
    if (name.Has()) name.source = NameSource::MapCell;
    // Set even when the cell turned out to have no name.
    name.map = map;
    name.cell = yx;
    return name;
}

RoomName PlaceNames::SpecialCell(int map, uint8_t value) const {
    RoomName name;
    const SpecialCellTexts& t = tables_.special;
    auto text = [](uint8_t low) { return static_cast<uint16_t>(0x0300 | low); };
    name.specialCase = value & 7;
    switch (value & 7) {
        case 0:
            name.choices.push_back(Choice(text(map == 1 ? t.makuSecond : t.makuFirst), "until the Maku tree is met"));
            name.decidedBy = "a global flag; afterwards the Maku tree's advice of the moment";
            break;
        case 1: {
            // Bits 3-6 are the dungeon: 99h is case 1 with dungeon 3, so its pair is at byte 6 of
            // the entrance table and its later name is text 0203.
            const int i = (value >> 3) & 0x0F;
            const uint8_t room = rom_.Byte(kMapBank, tables_.entranceTable + 2 * i);
            const uint8_t before = rom_.Byte(kMapBank, tables_.entranceTable + 2 * i + 1);
            // The second byte holds two things: 85h means text 0305 before entry, and by its top
            // bit an entrance in group 4 rather than 5.
            name.choices.push_back(Choice(text(before & 0x7F), "before the dungeon is entered"));
            name.choices.push_back(Choice(static_cast<uint16_t>(0x0200 | i), "after the dungeon is entered"));
            name.decidedBy = "the visited flag of " + RoomWords(before & 0x80 ? 4 : 5, room);
            name.dungeon = i;
            break;
        }
        case 2:
            name.choices.push_back(Choice(text(t.keepStanding), "while the keep stands"));
            name.choices.push_back(Choice(text(t.keepRuined), "once the keep is destroyed"));
            name.decidedBy = "a global flag";
            break;
        case 3:
            for (int c = 0; c < 3; ++c)
                name.choices.push_back(Choice(text(static_cast<uint8_t>(t.companionBase + c)),
                                              "with companion 0" + std::string(1, "BCD"[c])));
            name.decidedBy = "the companion";
            break;
        case 4:
            name.choices.push_back(Choice(text(t.shopNotVisited), "before the shop is visited"));
            name.choices.push_back(Choice(text(t.shopVisited), "after the shop is visited"));
            name.decidedBy = game_.Game() == Ages ? "the visited flag of room 1:FE" : "the visited flag of room 1:AF";
            break;
        default: name.specialCase = -1; break;  // the game has no such case
    }
    return name;
}

// One bit per room, lowest bit first: room 4Bh is bit 3 of byte 9 in its group's set.
bool PlaceNames::IsPastRoom(int group, int room) const {
    const uint16_t set = rom_.Word(kMapBank, tables_.pastRoomBits + 2 * group);
    return (rom_.Byte(kMapBank, set + (room >> 3)) >> (room & 7)) & 1;
}

RoomName PlaceNames::Resolve(int group, int room) const {
    const MemoryCursor record = game_.AreaRecord(game_.RoomArea(room, group) & 0x7F, 0);
    const uint8_t dungeonByte = record.Byte(0);
    const uint8_t flags = record.Byte(1);
    auto dungeonName = [&](int d) {
        RoomName name;
        if (d < 0 || d >= kDungeonNames) return name;
        name.source = NameSource::Dungeon;
        name.dungeon = d;
        name.choices.push_back(NameChoice{dungeons_[static_cast<size_t>(d)].text,
                                          dungeons_[static_cast<size_t>(d)].name, {}});
        return name;
    };
    if (game_.Game() == Ages) {
        // Tested before the outdoor flags, so a dungeon area takes its dungeon's name whatever its
        // other flags say, unless it is a large indoor one.
        if ((flags & kDungeonLayout) && !(flags & kLargeIndoor)) return dungeonName(dungeonByte & 0x0F);
        // Group 0 skips the bit table; there only the area flag can mean the past.
        const bool past = (flags & kPast) || (group != 0 && IsPastRoom(group, room));
        // Comes before the outdoor test because this screen shows a fixed cell, while an outdoor
        // room's number is itself the cell's YX.
        if (flags & kMakuScreen) return Cell(past ? 1 : 0, kMakuCell);
        if ((flags & kOutdoors) && !(flags & (kLargeIndoor | kSideScrolling))) return Cell(past ? 1 : 0, room);
        return {};
    }
    // The other game goes by group; of the area record only the dungeon number is used, and only
    // for groups 4 and 5, where 0F means no dungeon.
    switch (group) {
        case 0: return Cell(0, room == kSeasonsMakuRoom ? kSeasonsMakuRoomCell : room);
        case 1: return Cell(1, room);
        // Every room of this group shows the same cell.
        case 2: return Cell(0, kSeasonsMakuRoom);
        case 3: return room == kSeasonsOverworldRoom ? SeasonsOverworldRoomName() : RoomName{};
        case 4: case 5:
            return (dungeonByte & 0x0F) != 0x0F ? dungeonName(dungeonByte & 0x0F) : RoomName{};
        default: return {};
    }
}

// Group 3 never moves the map cursor, but standing in this one room with
// the cursor left by a room of group 4 opens the overworld map at cell 00:
// its name is that cell's then, and the last cursor's otherwise.
RoomName PlaceNames::SeasonsOverworldRoomName() const {
    RoomName name = Cell(0, kSeasonsOverworldRoomCell);
    if (!name.Has()) return name;
    const std::string when = "when a dungeon room of group 4 last moved the map cursor";
    // The cell's own condition is kept behind the new one, since the cell may itself be a special
    // one; decidedBy is joined the same way below.
    for (NameChoice& choice : name.choices) choice.when = choice.when.empty() ? when : when + ", " + choice.when;
    const std::string decidedBy = "the room that last moved the map cursor";
    name.decidedBy = name.decidedBy.empty() ? decidedBy : decidedBy + ", then " + name.decidedBy;
    return name;
}

void PlaceNames::ReadDungeons() {
    for (int d = 0; d < kDungeonNames; ++d) {
        Dungeon dungeon;
        dungeon.index = d;
        dungeon.text = static_cast<uint16_t>(0x0200 | rom_.Byte(kDungeonNameBank, tables_.dungeonTextIndices + d));
        dungeon.name = Choice(dungeon.text).name;
        // All sixteen get a name, but only those within the game's count have floors and an
        // entrance; hasData tells them apart.
        if (d < tables_.dungeonCount) {
            const uint16_t at = rom_.Word(kDungeonDataBank, tables_.dungeonDataTable + 2 * d);
            dungeon.hasData = true;
            dungeon.firstFloor = rom_.Byte(kDungeonDataBank, at + 2);
            // Byte 0 is the flag page of the dungeon's rooms: that of group 4 or 5.
            const uint8_t page = rom_.Byte(kDungeonDataBank, at);
            // Any other page leaves the entrance fields at their defaults.
            if (page == kGroupFourPage || page == kGroupFivePage) {
                dungeon.entranceGroup = page == kGroupFourPage ? 4 : 5;
                dungeon.entranceRoom = rom_.Byte(kDungeonDataBank, at + 1);
            }
            const int floors = rom_.Byte(kDungeonDataBank, at + 3);
            const int offset = rom_.Byte(kDungeonDataBank, at + 4);
            // Stops at the end of the label table, so there can be fewer labels than the floor
            // count says; DungeonOfFloor goes by the labels.
            for (int k = 0; k < floors && offset + k < kFloorLabels; ++k) {
                // Two tiles per label: 80 91 gives "1F", 9B 92 gives "B2F".
                const int pair = tables_.floorLabelTiles + 2 * (offset + k);
                dungeon.floorLabels.push_back(LabelTile(rom_.Byte(kMapBank, pair)) +
                                              LabelTile(rom_.Byte(kMapBank, pair + 1)) + "F");
            }
        }
        dungeons_.push_back(std::move(dungeon));
    }
}

// Floors are numbered across all dungeons: a first floor of 4 with three labels covers 4 to 6. The
// pointer is into this object's own list, so it must not outlive it.
const Dungeon* PlaceNames::DungeonOfFloor(int floor) const {
    if (floor < 0) return nullptr;
    for (const Dungeon& d : dungeons_)
        if (d.hasData && floor >= d.firstFloor && floor < d.firstFloor + static_cast<int>(d.floorLabels.size()))
            return &d;
    return nullptr;
}

std::string PlaceNames::FloorLabel(int floor) const {
    const Dungeon* d = DungeonOfFloor(floor);
    // The index is in range because DungeonOfFloor checked it against the same labels: floor 5
    // with first floor 4 is label 1.
    return d ? d->floorLabels[static_cast<size_t>(floor - d->firstFloor)] : std::string();
}

void PlaceNames::ReadSigns() {
    for (int g = 0; g < kGroups; ++g) {
        const uint16_t list = rom_.Word(kSignBank, tables_.signLists + 2 * g);
        // Records are YX, room and low text byte: 35 7A 12 is a sign at 35 in room 7A with text
        // 2E12. A YX of 00 ends the list, and the limit stops one that has no end mark.
        for (int k = 0; k < kMaxSigns; ++k) {
            const int p = list + 3 * k;
            const uint8_t yx = rom_.Byte(kSignBank, p);
            if (yx == 0x00) break;
            signs_.push_back(Sign{g, rom_.Byte(kSignBank, p + 1), yx,
                                  static_cast<uint16_t>(0x2E00 | rom_.Byte(kSignBank, p + 2))});
        }
    }
}

std::vector<Sign> PlaceNames::SignsIn(int group, int room) const {
    std::vector<Sign> found;
    std::set<uint8_t> places;
    // Of several records for one place the first counts, which matches the text SignText returns.
    for (const Sign& s : signs_)
        if (s.group == group && s.room == room && places.insert(s.yx).second) found.push_back(s);
    return found;
}

uint16_t PlaceNames::SignText(int group, int room, uint8_t yx) const {
    for (const Sign& s : signs_)
        if (s.group == group && s.room == room && s.yx == yx) return s.text;
    return kNoSignText;
}

}  // namespace quillot

#pragma once
// The names the game gives to places, read from the cartridge: the map
// screen's name of each room (the cell the room shows, on which map, with
// every candidate text of the special cells and what decides between them),
// the dungeons' names and floor labels, and the signs' texts. What only the
// game's memory decides (visited rooms, the companion, a destroyed keep) is
// not guessed: a special cell gives all of its names, the first one being
// what a new file shows.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/GameData.h"
#include "model/TextReader.h"

namespace quillot {

// One text a place may be named by, and when the game shows it.
struct NameChoice {
    uint16_t text = 0;
    std::string name;
    std::string when;  // empty for a place with one name
};

enum class NameSource {
    None,     // indoors, or a room that never moves the map cursor
    MapCell,  // the map screen's cell
    Dungeon,  // a dungeon room: the dungeon's name
};

struct RoomName {
    NameSource source = NameSource::None;
    int map = -1;          // map cells: 0 Ages present / Seasons overworld, 1 Ages past / Subrosia
    int cell = -1;         // map cells: the cursor's YX
    int specialCase = -1;  // 0 Maku tree, 1 dungeon entrance, 2 keep, 3 companion region, 4 shop
    int dungeon = -1;      // dungeon rooms: the area's dungeon index
    std::string decidedBy; // special cells: what the game tests
    std::vector<NameChoice> choices;  // the first is the default; empty for no name

    bool Has() const { return !choices.empty(); }
    std::string Name() const { return choices.empty() ? std::string() : choices.front().name; }
};

struct Dungeon {
    int index = 0;
    uint16_t text = 0;  // TX_02xx
    std::string name;
    bool hasData = false;                 // a record in the dungeon data table
    int firstFloor = 0;                   // the viewer's floor number of the bottom floor
    int entranceGroup = -1;               // the entrance room (where wall masters return
    int entranceRoom = -1;                //   the player); -1 when the record names no group
    std::vector<std::string> floorLabels; // bottom floor first: "B1F", "1F" ...
};

struct Sign {
    int group = 0;
    int room = 0;
    uint8_t yx = 0;
    uint16_t text = 0;  // TX_2Exx
};

constexpr uint16_t kNoSignText = 0x0901;  // a sign tile with no record

// A room position on one of the two map screens (the map's name table).
const char* MapName(GameId game, int map);

class PlaceNames {
public:
    explicit PlaceNames(const GameData& game);

    const TextReader& Texts() const { return texts_; }
    const RoomName& Of(int group, int room) const;
    // The name of a map cell (YX), none outside the map's grid.
    RoomName Cell(int map, int yx) const;
    const std::vector<Dungeon>& Dungeons() const { return dungeons_; }
    // The dungeon a floor of the plane list belongs to, if a record says.
    const Dungeon* DungeonOfFloor(int floor) const;
    std::string FloorLabel(int floor) const;
    // Every sign record, group by group (lists that groups share count for each).
    const std::vector<Sign>& Signs() const { return signs_; }
    std::vector<Sign> SignsIn(int group, int room) const;
    // The text a sign tile shows, kNoSignText where no record names it.
    uint16_t SignText(int group, int room, uint8_t yx) const;

private:
    RoomName Resolve(int group, int room) const;
    RoomName SpecialCell(int map, uint8_t value) const;
    RoomName SeasonsOverworldRoomName() const;
    NameChoice Choice(uint16_t text, std::string when = {}) const;
    bool IsPastRoom(int group, int room) const;
    void ReadDungeons();
    void ReadSigns();

    const GameData& game_;
    RomReader rom_;
    TextReader texts_;
    const TextTables& tables_;
    std::vector<RoomName> rooms_;  // 8 x 256
    std::vector<Dungeon> dungeons_;
    std::vector<Sign> signs_;
    // Each text's name, decoded once: the rooms of a map share a few hundred
    // texts at most, and a garbage table's texts run to thousands of bytes.
    mutable std::mutex nameLock_;
    mutable std::unordered_map<uint16_t, std::string> nameOf_;
};

}  // namespace quillot

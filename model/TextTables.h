#pragma once
// Where each game keeps its texts and the tables that name places: the text
// table and its two bases, the map screens' cell tables, the dungeon
// entrance records, the dungeon name indices and data records, the floor
// label tiles and the sign lists. Each choice tests for Ages; every other
// id, Unknown included, takes the Seasons value.

#include <cstdint>

#include "model/GameConstants.h"

namespace quillot {

// One map screen's cell table: one index byte per cell, row by row (cell
// YX at Y * width + X).
struct MapCellTable {
    uint16_t address;  // bank 2
    int width;
    int height;
};

// The texts the map screen's special cells name, as the game's code holds
// them (low bytes of TX_03xx unless said otherwise).
struct SpecialCellTexts {
    uint8_t makuFirst;       // present map (Seasons: the only map)
    uint8_t makuSecond;      // past map
    uint8_t keepStanding;
    uint8_t keepRuined;
    uint8_t companionBase;   // Ricky; Dimitri and Moosh follow
    uint8_t shopNotVisited;
    uint8_t shopVisited;
};

struct TextTables {
    uint16_t textTableRecord;  // bank 3F: address lo, hi, bank of language 0's table
    uint16_t baseOneRecord;    // bank 3F: bank, address lo, hi (AND 3FFF)
    uint16_t baseTwoRecord;
    uint16_t splitGroup;       // bank 3F: the first table group read from base 2
    MapCellTable maps[2];      // Ages present and past; Seasons overworld and Subrosia
    uint16_t entranceTable;    // bank 2: 2-byte records
    int entranceCount;
    uint16_t dungeonTextIndices;  // bank 8: 16 bytes, low bytes of TX_02xx
    uint16_t dungeonDataTable;    // bank 1: words to 8-byte records
    int dungeonCount;
    uint16_t floorLabelTiles;     // bank 2: pairs of map-screen tiles
    uint16_t signLists;           // bank 6: 8 words to 3-byte records
    uint16_t pastRoomBits;        // bank 2: 8 words to 32-byte bit sets (Ages)
    SpecialCellTexts special;
};

constexpr int kTextBank = 0x3F;
constexpr int kMapBank = 2;
constexpr int kDungeonNameBank = 8;
constexpr int kDungeonDataBank = 1;
constexpr int kSignBank = 6;
constexpr int kTableGroups = 100;    // words of the text table
constexpr int kDictionaryGroups = 4; // table groups 0-3; a text group hh is table group hh + 4
constexpr int kFloorLabels = 11;

constexpr TextTables kAgesTextTables{0x4FE3, 0x4FB3, 0x4FCB, 0x4F8E,
                                     {{0x6AAF, 14, 14}, {0x6B73, 14, 14}},
                                     0x6CE3, 16, 0x4320, 0x4D2A, 16, 0x68FA, 0x7784, 0x4057,
                                     {0x23, 0x24, 0x18, 0x17, 0x2D, 0x26, 0x25}};
constexpr TextTables kSeasonsTextTables{0x5012, 0x4FE2, 0x4FFA, 0x4FBD,
                                        {{0x6A19, 16, 16}, {0x6B19, 11, 8}},
                                        0x6C3B, 10, 0x41AE, 0x4CC5, 12, 0x685F, 0x7552, 0x4057,
                                        {0x17, 0x17, 0x0C, 0x0B, 0x08, 0x21, 0x2C}};

constexpr const TextTables& TextTablesFor(GameId id) { return id == Ages ? kAgesTextTables : kSeasonsTextTables; }

}  // namespace quillot

#pragma once
// The addresses of the tables that change a decoded room layout: single tile
// changes, standard substitutions, switch tiles, the rooms whose changes code
// makes, the toggle-block dungeons, and (Seasons) room packs with their
// default seasons.

#include <cstdint>

#include "model/GameConstants.h"

namespace quillot {

struct RoomStateTables {
    uint16_t singleTileChanges;    // bank 4: 8 words -> 4-byte records
    uint16_t substitutions;        // bank 4: 5 rows (flag bits 0, 1, 2, 3, 7) of words -> (new, old) pairs
    int substitutionColumns;       // words per row: Ages by collision mode (6), Seasons by group (8)
    uint16_t switchTilesGroup4;    // bank 4: 4-byte records ended by room 00
    uint16_t switchTilesGroup5;
    uint16_t codeChangeRooms;      // bank 4: 8 words -> (room, function) pairs ended by room 00
    uint16_t toggleDungeons;       // bank 0: a 2-byte bit set by dungeon (0: none)
    uint16_t roomPacks;            // bank 4: one byte per overworld room
    uint16_t defaultSeasons;       // bank 1: a season per room pack (0: none)
};

constexpr RoomStateTables kAgesStateTables{0x632E, 0x60F5, 6, 0x62AC, 0x62DD, 0x64A7, 0x3657, 0x475C, 0};
constexpr RoomStateTables kSeasonsStateTables{0x6005, 0x5E26, 8, 0x5F90, 0x5FD1, 0x6114, 0, 0x473C, 0x7E50};

constexpr const RoomStateTables& StateTablesFor(GameId id) {
    return id == Ages ? kAgesStateTables : kSeasonsStateTables;
}

// Banks of the tables above.
constexpr int kStateTableBank = 4;
constexpr int kDefaultSeasonBank = 1;

// Room packs with a season of their own rather than the table's.
constexpr uint8_t kHoronVillagePack = 0x00;  // a random season: drawn in spring
constexpr uint8_t kSummerPack = 0xF0;
constexpr uint8_t kCompanionPack = 0xFF;     // the companion's region: Ricky's (summer) first

}  // namespace quillot

#pragma once
// Where each game keeps the tables of what a room holds: chest lists and
// treasures, warp sources and destinations, object streams. Each choice
// tests for Ages; every other id, Unknown included, takes the Seasons value.

#include <cstdint>

#include "model/GameConstants.h"

namespace quillot {

struct ContentTables {
    uint8_t chestBank;            // chest group table, chest lists, treasure objects
    uint16_t chestGroupTable;     // 8 words
    uint16_t treasureTable;       // 4-byte records by treasure id
    uint8_t collectionBank;
    uint16_t collectionTable;     // 3-byte records by treasure id
    uint16_t rupeeTable;          // bank 0: 21 BCD words
    uint16_t warpSourceTable;     // bank 4: 8 words
    uint16_t warpDestTable;       // bank 4: 8 words
    uint8_t objectTableBank;      // group table and per-group room tables
    uint16_t objectGroupTable;    // 8 words
    uint8_t objectStreamBank;     // streams and their sub-lists
    bool noDefaultEnd;            // a 0xFF record ends a warp list without a default
    bool itemDrops;               // opcode A places item drops
    uint8_t rightHalfSmall;       // player X from which an edge exit counts as the right half
};

constexpr int kWarpBank = 4;
constexpr uint8_t kRightHalfLarge = 0x80;
constexpr int kRupeeValues = 21;

constexpr ContentTables kAgesContentTables{0x16, 0x5108, 0x5332, 0x3F, 0x6C09, 0x1791, 0x759E, 0x6F5B,
                                           0x15, 0x432B, 0x12,   true, true,   0x58};
constexpr ContentTables kSeasonsContentTables{0x15, 0x4F6C, 0x5129, 0x3F, 0x6C2B, 0x176A, 0x7457, 0x6D4E,
                                              0x11, 0x5B3B, 0x11,   false, false, 0x60};

constexpr const ContentTables& ContentTablesFor(GameId id) {
    return id == Ages ? kAgesContentTables : kSeasonsContentTables;
}

}  // namespace quillot

#pragma once
// The tables that change a decoded room, in the engine's own terms: single
// tile change lists (a list may run into the next), standard substitution
// lists by flag bit, switch records, the rooms whose changes code makes,
// the toggle-block dungeons and the room packs with their seasons.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/MemoryCursor.h"
#include "model/RoomVariantTables.h"

namespace quillot::cart {

struct TileChangeRecordDesc {
    uint8_t room = 0;
    uint8_t mask = 0;  // never 00 (that ends the list); Ages: F0 unlinked, F1 linked, F2 finished
    uint8_t yx = 0;
    uint8_t metatile = 0;
};
struct TileChangeListDesc {
    std::vector<TileChangeRecordDesc> records;
    bool ended = true;  // false: no 00 00 of its own, the next group's list follows on
};

struct SubstitutionPairDesc {
    uint8_t to = 0;  // never 00 (that ends the list)
    uint8_t from = 0;
};

struct SwitchRecordDesc {
    uint8_t room = 0;  // never 00 (that ends the list)
    uint8_t bits = 0;
    uint8_t metatile = 0;
    uint8_t yx = 0;
};

struct StatesDesc {
    std::array<TileChangeListDesc, 8> tileChanges;  // laid out in group order
    // (row, column) -> pairs; rows 0-4 are flag bits 0, 1, 2, 3, 7; columns
    // are the collision mode (Ages, 0-5) or the group (Seasons, 0-7).
    // Missing lists are empty.
    std::map<std::pair<int, int>, std::vector<SubstitutionPairDesc>> substitutions;
    std::vector<SwitchRecordDesc> switchesGroup4, switchesGroup5;
    std::array<std::vector<uint8_t>, 8> codeRooms;  // never room 00
    uint16_t toggleDungeons = 0;                    // Ages: bit d for dungeon d
    Bytes roomPacks;                                // group 0's 256 rooms (Ages: then group 1's; missing: 00)
    Bytes defaultSeasons;                           // Seasons: one per pack, up to 30
    // Ages: Jabu-Jabu's dungeon record (dungeon 7: flag page, entrance,
    // first floor, floors ...), written with the dungeon data table when
    // the description has no texts (which hold the table otherwise).
    std::optional<std::array<uint8_t, 8>> waterDungeon;
};

// The Seasons variant tables, written into every Seasons cartridge (the
// keep's rooms and the lava offsets default to the game's).
struct SeasonsVariantTablesDesc {
    std::array<std::array<uint8_t, 8>, 4> lavaAreas{};        // area records, one per season
    std::array<std::array<uint8_t, 8>, 4> ruinedKeepAreas{};  // one per companion (0: none)
    std::array<uint8_t, 4> lavaRoomOffsets{0xBC, 0xC0, 0xC4, 0xC8};
    std::array<uint8_t, kKeepRoomCount> keepRooms{0x5B, 0x5C, 0x6B, 0x6C, 0x7B};
};

}  // namespace quillot::cart

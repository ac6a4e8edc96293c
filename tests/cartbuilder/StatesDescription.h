#pragma once
// The tables that change a decoded room, in the engine's own terms: single
// tile change lists (a list may run into the next), standard substitution
// lists by flag bit, switch records, the rooms whose changes code makes,
// the toggle-block dungeons and the room packs with their seasons.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/MemoryCursor.h"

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
    Bytes roomPacks;                                // Seasons: group 0's 256 rooms (missing: 00)
    Bytes defaultSeasons;                           // Seasons: one per pack, up to 30
};

}  // namespace quillot::cart

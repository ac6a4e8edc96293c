#pragma once
// The tables and constants of the room variants: which rooms have them and
// the area records they take.

#include <cstdint>

#include "model/GameConstants.h"

namespace quillot {

// Ages
constexpr uint8_t kAgesCompanionPack = 0x7F;  // group 0 rooms of the companion's region: area + 0, 1 or 2
constexpr int kMakuTreeRoom = 0x38;           // group 0: area + 2 once the tree is saved
constexpr int kMakuTreeSavedStep = 2;
constexpr int kWaterDungeon = 7;                                           // Jabu-Jabu: area + 1 on floors under water
constexpr int kWaterLevels = 3;                                            // level L puts floors 0 .. L-1 under water
constexpr uint8_t kWaterGroupFourPage = 0xC9, kWaterGroupFivePage = 0xCA;  // a dungeon record's flag page

// Seasons
constexpr uint16_t kLavaAreaRecords = 0x52FC;        // bank 4: one record per season
constexpr uint16_t kLavaRoomOffsets = 0x3890;        // bank 0: loading room = room + offset, per season
constexpr uint16_t kRuinedKeepAreaRecords = 0x531C;  // bank 4: one record per companion (0: none)
constexpr uint16_t kKeepRooms = 0x6D49;              // bank 4: the keep's group 0 rooms
constexpr int kKeepRoomCount = 5;

// The area of a record that sits after the table's 128 areas.
constexpr int AreaIndexOf(uint16_t record) { return kRecordAreaBase + (record - kSeasonsTables.areaTable) / 8; }

}  // namespace quillot

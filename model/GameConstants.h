#pragma once
// Game detection ids and every game-dependent table address of the model.
// Each choice tests for Ages; every other id, Unknown included, takes the
// Seasons value.

#include <cstdint>

namespace quillot {

enum GameId : int { Unknown = -1, Ages = 1, Seasons = 2 };

struct GameTables {
    uint16_t primaryGfxTable;      // bank 1
    uint16_t secondaryGfxTable;    // bank 4
    uint16_t animationSetTable;    // bank 4
    uint16_t animationFrameTable;  // bank 4
    uint16_t paletteHeaderTable;   // bank 1
    uint8_t paletteDataBank;
    uint16_t tilesetLayoutTable;   // bank 1
    uint16_t dictionaryTable;      // bank 1
    uint8_t metatileMappingBank;   // table pointers at 0x4000/0x4002, entries from 0x4004
    uint16_t areaTable;            // bank 4
    uint16_t layoutGroupTable;     // bank 4
    uint16_t roomAreaTable;        // bank 4
    uint16_t floorLayoutTable;     // bank 1
    int mapPlaneCount;             // the overworld, dungeon floor and room list planes
    int planeCount;                // those, one plane per room group, and (Seasons) the overworld as first seen
};

constexpr GameTables kAgesTables{0x69DA, 0x5B28, 0x5B52, 0x5BE9, 0x632C, 0x17, 0x787E, 0x7870,
                                 0x18,   0x4F9C, 0x4F6C, 0x52D4, 0x4FCE, 32, 40};
constexpr GameTables kSeasonsTables{0x6926, 0x595E, 0x59B0, 0x5A48, 0x6290, 0x16, 0x7964, 0x794E,
                                    0x17,   0x4C84, 0x4C4C, 0x533C, 0x4F41, 29, 38};

constexpr const GameTables& TablesFor(GameId id) { return id == Ages ? kAgesTables : kSeasonsTables; }

// Area records past the table's 128 areas (the Seasons Temple Remains and
// ruined keep records) are areas from kRecordAreaBase on: their index in the
// table plus the base, so that no area number, with or without its
// graphics bit, and no area key (area + 256 x season) names one.
constexpr int kRecordAreaBase = 0x400;
constexpr int AreaTableIndex(int area) { return area >= kRecordAreaBase ? area - kRecordAreaBase : area; }

// Banks of the tables above, the same in both games.
constexpr int kGfxTableBank = 1;        // primary graphics, palette headers, tilesets, dictionaries, floors
constexpr int kAreaBank = 4;            // secondary graphics, animations, areas, layout groups, room areas

// The layout group table: groups 0-7; an area naming another has no layout.
constexpr int kLayoutGroupCount = 8;

// Area records: 128 numbers, each with up to four season variants.
constexpr int kAreaCount = 128;
constexpr int kSeasonCount = 4;

// The cartridge header: the title at 0x134, 16 bytes long or 11 when the
// colour flag at 0x143 has bit 7 set; the title bytes identify the games.
constexpr int kTitleOffset = 0x134;
constexpr int kTitleLength = 16;
constexpr int kColourTitleLength = 11;
constexpr int kColourFlagOffset = 0x143;
constexpr const char kAgesTitle[] = "ZELDA NAYRU";    // 11 bytes
constexpr const char kSeasonsTitle[] = "ZELDA DIN";   // 9 bytes, then a zero byte

}  // namespace quillot

#pragma once
// Where each game keeps the tables that turn a room's object into sprites:
// the object data records, the object graphics headers, the animation and
// frame pointer tables of each kind, the standard sprite palettes, the item
// drop sprite table and the common sprites. Each choice tests for Ages;
// every other id, Unknown included, takes the Seasons value.

#include <cstdint>

#include "model/GameConstants.h"

namespace quillot {

// The animation and frame pointer tables of one kind, in one bank.
struct KindTables {
    uint8_t bank;
    uint16_t animations;  // one word per id
    uint16_t frames;      // one word per id; its distance from `animations` counts the ids
    int Ids() const { return (frames - animations) / 2; }
};

struct SpriteTables {
    uint16_t interactionData;  // bank 3F, 3-byte records
    uint16_t enemyData;        // bank 3F, 4-byte records
    uint16_t partData;         // bank 3F, 8-byte records
    uint16_t gfxHeaders;       // bank 3F, 3-byte headers
    KindTables interactions;
    KindTables enemies;
    KindTables parts;
    uint8_t oamBase;           // enemy frames; interactions and parts the bank after
    uint8_t paletteBank;
    uint16_t standardPalettes;  // 6 palettes of 4 words
    uint8_t itemDropBank;
    uint16_t itemDrops;         // 16 x (tile offset, flags)
};

constexpr int kObjectDataBank = 0x3F;
constexpr int kCommonSpritesSet = 0x83;  // the general graphics header of the common sprites
constexpr int kTreasureInteraction = 0x60;
constexpr int kItemDropProducer = 0x59;
constexpr int kItemDropPart = 0x01;
constexpr int kEnemyIds = 128;
constexpr int kItemDropItems = 16;

constexpr SpriteTables kAgesSpriteTables{0x6426, 0x5D4B, 0x60CD, 0x5A8A,
                                         {0x16, 0x5855, 0x5A23}, {0x0D, 0x6D5C, 0x6E5C}, {0x16, 0x7668, 0x771E},
                                         0x13, 0x17, 0x48F0, 0x11, 0x42A3};
constexpr SpriteTables kSeasonsSpriteTables{0x6424, 0x5D71, 0x6103, 0x5AFB,
                                            {0x14, 0x5325, 0x54F5}, {0x0C, 0x6DF7, 0x6EF7}, {0x15, 0x718F, 0x7237},
                                            0x12, 0x16, 0x4840, 0x10, 0x42B0};

constexpr const SpriteTables& SpriteTablesFor(GameId id) {
    return id == Ages ? kAgesSpriteTables : kSeasonsSpriteTables;
}

}  // namespace quillot

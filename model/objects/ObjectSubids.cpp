/*
 * Sizes an object kind's tables for one game. The id count comes from table addresses alone, while
 * the subid count reads records in the cartridge image, following a record's pointer to its
 * sub-table.
 */
#include "model/objects/ObjectSubids.h"

#include "model/RomReader.h"
#include "model/objects/SpriteTables.h"

namespace quillot {
namespace {

constexpr int kMostSubids = 256;

}  // namespace

int ObjectIdCount(GameId game, SpriteKind kind) {
    const SpriteTables& t = SpriteTablesFor(game);
    switch (kind) {
        // The gap between two word tables gives the count: for Ages enemies, (0x6E5C - 0x6D5C) / 2
        // = 128.
        case SpriteKind::Interaction: return t.interactions.Ids();
        case SpriteKind::Enemy: return t.enemies.Ids();
        case SpriteKind::Part: return t.parts.Ids();
        default: return 0;
    }
}

int ObjectSubidCount(const GameData& game, SpriteKind kind, int id) {
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    const auto at = [&](int64_t address) { return rom.Byte(kObjectDataBank, address); };
    id &= 0xFF;
    // The first record is counted up front, so a part, which matches neither branch, returns 1.
    int count = 1;
    if (kind == SpriteKind::Interaction) {
        const int64_t rec = t.interactionData + 3 * int64_t{id};
        if (!(at(rec + 1) & 0x80)) return 1;
        // Bit 7 of a record's byte 1 ends the sub-table.
        for (int64_t r = at(rec) | at(rec + 2) << 8; !(at(r + 1) & 0x80) && count < kMostSubids; r += 3) ++count;
    } else if (kind == SpriteKind::Enemy) {
        // Byte 2 holds both the flag and the pointer's high byte, so bit 7 is masked off below.
        const int64_t rec = t.enemyData + 4 * int64_t{id};
        if (!(at(rec + 2) & 0x80)) return 1;
        // Here bit 7 of a record's first byte says another follows.
        for (int64_t r = (at(rec + 2) & 0x7F) << 8 | at(rec + 3); (at(r) & 0x80) && count < kMostSubids; r += 2)
            ++count;
    }
    return count;
}

}  // namespace quillot

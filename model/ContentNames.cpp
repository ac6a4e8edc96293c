/*
 * Turns numeric ids of room contents into display names. The rows for each game are indexed once
 * into a hash map under a packed integer key, and lookups try the exact subid first, then the id
 * as a whole, then a generic word with the id in hex. Object and chest naming only choose which
 * kind, id and subid to pass to that lookup.
 */
#include "model/ContentNames.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "model/ContentNameRows.h"

namespace quillot {
namespace {

const char* KindText(NameKind kind) {
    switch (kind) {
        case NameKind::Interaction: return "interaction";
        case NameKind::Enemy: return "enemy";
        case NameKind::Part: return "part";
        case NameKind::ItemDrop: return "item_drop";
        case NameKind::Treasure: return "treasure";
    }
    return "";
}

const char* FallbackWord(NameKind kind) {
    switch (kind) {
        case NameKind::Interaction: return "Interaction";
        case NameKind::Enemy: return "Enemy";
        case NameKind::Part: return "Part";
        case NameKind::ItemDrop: return "Item drop";
        case NameKind::Treasure: return "Treasure";
    }
    return "";
}

// Bit 8 marks the name of a whole id, so it can't collide with subids 0-255. Enemy 0x0B with subid
// 2 gives 0x101602, and with subid -1 gives 0x101700.
int KeyOf(NameKind kind, int id, int subid) {
    return (static_cast<int>(kind) << 20) | ((id & 0xFF) << 9) | (subid < 0 ? 0x100 : (subid & 0xFF));
}

using NameIndex = std::unordered_map<int, const char*>;

// The map holds the table's own string pointers. A row whose kind matches no KindText is skipped,
// and for duplicate keys emplace keeps the first row. The loop bound needs Treasure to stay the
// last NameKind.
NameIndex BuildIndex(const ContentNameRow* rows) {
    NameIndex index;
    for (const ContentNameRow* row = rows; row->kind != nullptr; ++row)
        for (int k = 0; k <= static_cast<int>(NameKind::Treasure); ++k)
            if (std::strcmp(row->kind, KindText(static_cast<NameKind>(k))) == 0)
                index.emplace(KeyOf(static_cast<NameKind>(k), row->id, row->subid), row->name);
    return index;
}

const NameIndex& IndexFor(GameId game) {
    static const NameIndex ages = BuildIndex(kAgesContentNames);
    static const NameIndex seasons = BuildIndex(kSeasonsContentNames);
    return game == Ages ? ages : seasons;
}

}  // namespace

std::string ContentName(GameId game, NameKind kind, int id, int subid) {
    const NameIndex& index = IndexFor(game);
    if (subid >= 0)
        if (const auto it = index.find(KeyOf(kind, id, subid)); it != index.end()) return it->second;
    if (const auto it = index.find(KeyOf(kind, id, -1)); it != index.end()) return it->second;
    char hex[8];
    std::snprintf(hex, sizeof hex, " %02x", id & 0xFF);
    return FallbackWord(kind) + std::string(hex);
}

std::string ObjectName(GameId game, const RoomObject& object) {
    switch (object.kind) {
        case ObjectKind::Interaction: return ContentName(game, NameKind::Interaction, object.id, object.subid);
        case ObjectKind::Part: return ContentName(game, NameKind::Part, object.id, object.subid);
        // An item drop's item is in subid, so that is looked up as the id.
        case ObjectKind::ItemDrop: return ContentName(game, NameKind::ItemDrop, object.subid, -1);
        case ObjectKind::Enemy:
        case ObjectKind::RandomEnemy: break;
    }
    return ContentName(game, NameKind::Enemy, object.id, object.subid);
}

// Amounts come from the cartridge itself, so that a changed cartridge names
// what it really gives; other meanings (rings, companions) keep the list's
// words.
std::string ChestName(GameId game, const Chest& chest) {
    const TreasureInfo& t = chest.contents;
    // The whole-id name is used here, since a subid's own name could state a different amount.
    if (t.known && (t.meaning == TreasureMeaning::Rupees || t.meaning == TreasureMeaning::Count))
        return ContentName(game, NameKind::Treasure, chest.treasure, -1) + " (" + std::to_string(t.value) + ")";
    return ContentName(game, NameKind::Treasure, chest.treasure, chest.subid);
}

}  // namespace quillot

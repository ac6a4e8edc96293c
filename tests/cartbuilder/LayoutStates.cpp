// The tables that change decoded rooms: the fixed tables where the game
// expects them, the lists wherever bank 4 has room, the single tile change
// lists one after another so that a list without an end runs into the next.

#include "model/RoomStateTables.h"
#include "model/RoomVariantTables.h"
#include "model/TextTables.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

const RoomStateTables& StateTables(LayoutContext& ctx) { return StateTablesFor(ctx.desc.game); }

// Joins the eight groups' lists into one block and then writes a table of eight pointers into it.
// The block must be placed in one piece, since separate placements could break up lists that are
// meant to run on.
bool PlaceTileChanges(LayoutContext& ctx, const StatesDesc& s) {
    // Each list's start within one block, then the block in bank 4.
    Bytes block;
    std::array<int, 8> starts{};
    for (size_t g = 0; g < 8; ++g) {
        // The start is noted before the group's records are added. If group 0 has two records and
        // no end, group 1 starts at 8, and a reader of group 0 goes on into group 1's records.
        starts[g] = static_cast<int>(block.size());
        for (const TileChangeRecordDesc& r : s.tileChanges[g].records) {
            // The mask alone marks the end, so a record for room 00 is still allowed.
            if (r.mask == 0) return ctx.Fail("a single tile change with mask 00 would end its list");
            block.insert(block.end(), {r.room, r.mask, r.yx, r.metatile});
        }
        if (s.tileChanges[g].ended) block.insert(block.end(), {0, 0, 0, 0});
    }
    // Nothing follows group 7 in the block, so without an end its reader would run on into
    // unrelated bytes.
    if (!s.tileChanges[7].ended) return ctx.Fail("the last single tile change list needs its end");
    BankAddress at;
    if (!ctx.image.AllocateIn(kAreaBank, block, "single tile changes", at)) return false;
    Bytes table;
    // The starts are offsets within the block and become addresses only once its place is known: a
    // block at 6000 with a start of 8 gives 6008.
    for (const int start : starts) PutWordLE(table, at.address + start);
    return ctx.image.WriteAt({kStateTableBank, StateTables(ctx).singleTileChanges}, table, "single tile change table");
}

bool PlaceSubstitutions(LayoutContext& ctx, const StatesDesc& s) {
    const int columns = StateTables(ctx).substitutionColumns;
    BankAddress empty;
    // Every row and column without a description shares this one list, which holds nothing but the
    // end pair.
    if (!ctx.image.AllocateIn(kAreaBank, {0, 0}, "empty substitution list", empty)) return false;
    Bytes table;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < columns; ++column) {
            // The table is filled row by row, so the word for a row and column sits at 2 * (row *
            // columns + column). Missing entries must still write a word, or all later ones would
            // shift.
            const auto it = s.substitutions.find({row, column});
            if (it == s.substitutions.end()) {
                PutWordLE(table, empty.address);
                continue;
            }
            Bytes list;
            for (const SubstitutionPairDesc& p : it->second) {
                if (p.to == 0) return ctx.Fail("a substitution to 00 would end its list");
                // The replacement comes first and the tile it replaces second. The list ends at a
                // pair whose first byte is 00, so 00 is refused only as a replacement.
                list.insert(list.end(), {p.to, p.from});
            }
            list.insert(list.end(), {0, 0});
            BankAddress at;
            if (!ctx.image.AllocateIn(kAreaBank, list, "substitutions " + std::to_string(row), at)) return false;
            PutWordLE(table, at.address);
        }
    return ctx.image.WriteAt({kStateTableBank, StateTables(ctx).substitutions}, table, "substitution table");
}

bool PlaceSwitches(LayoutContext& ctx, const std::vector<SwitchRecordDesc>& records, int address, int capacity,
                   const std::string& label) {
    // These lists sit at fixed addresses with another table behind them, so an overlong one would
    // overwrite its neighbour. The capacity passed in already leaves room for the end byte.
    if (static_cast<int>(records.size()) > capacity) return ctx.Fail(label + ": too many records for its place");
    Bytes list;
    for (const SwitchRecordDesc& r : records) {
        if (r.room == 0) return ctx.Fail(label + ": room 00 ends the list");
        list.insert(list.end(), {r.room, r.bits, r.metatile, r.yx});
    }
    // A single 00 in the place of a room number is enough to end the list.
    list.push_back(0);
    return ctx.image.WriteAt({kStateTableBank, address}, list, label);
}

bool PlaceCodeRooms(LayoutContext& ctx, const StatesDesc& s) {
    Bytes table;
    for (size_t g = 0; g < 8; ++g) {
        Bytes list;
        for (const uint8_t room : s.codeRooms[g]) {
            if (room == 0) return ctx.Fail("room 00 ends a code-driven room list");
            // The second byte is the room's position in its group, taken from the list's length
            // before the pair is added. Rooms 12, 34 and 56 give 12 00 34 01 56 02, followed by
            // the 00 00 end.
            list.insert(list.end(), {room, static_cast<uint8_t>(list.size() / 2)});
        }
        list.insert(list.end(), {0, 0});
        BankAddress at;
        if (!ctx.image.AllocateIn(kAreaBank, list, "code-driven rooms " + std::to_string(g), at)) return false;
        PutWordLE(table, at.address);
    }
    return ctx.image.WriteAt({kStateTableBank, StateTables(ctx).codeChangeRooms}, table, "code-driven room table");
}

// Seasons: the Temple Remains and ruined keep records after the area table,
// the lava's loading-room offsets and the keep's rooms.
bool PlaceSeasonsVariants(LayoutContext& ctx) {
    const SeasonsVariantTablesDesc& v = ctx.desc.seasonsVariants;
    // Both sets are written as one run from kLavaAreaRecords, so where the keep's records begin
    // depends on the length of the lava set.
    Bytes records;
    for (const auto* set : {&v.lavaAreas, &v.ruinedKeepAreas})
        for (const auto& record : *set) records.insert(records.end(), record.begin(), record.end());
    ctx.image.WriteFixed(kLavaRoomOffsets, Bytes(v.lavaRoomOffsets.begin(), v.lavaRoomOffsets.end()));
    return ctx.image.WriteAt({kAreaBank, kLavaAreaRecords}, records, "Temple Remains and keep area records") &&
           ctx.image.WriteAt({kStateTableBank, kKeepRooms}, Bytes(v.keepRooms.begin(), v.keepRooms.end()),
                             "Moblin's Keep rooms");
}

// Ages without texts: a dungeon data table whose records are all empty but
// Jabu-Jabu's, when described.
bool PlaceWaterDungeon(LayoutContext& ctx, const StatesDesc& s) {
    BankAddress empty, water;
    if (!ctx.image.AllocateIn(kDungeonDataBank, Bytes(8, 0), "empty dungeon record", empty)) return false;
    // Starts out as the empty record, so that the table stays valid when no record is described.
    water = empty;
    if (s.waterDungeon &&
        !ctx.image.AllocateIn(kDungeonDataBank, Bytes(s.waterDungeon->begin(), s.waterDungeon->end()),
                              "Jabu-Jabu's dungeon record", water))
        return false;
    Bytes table;
    // All sixteen entries need a real address; only kWaterDungeon's may differ from the shared
    // empty record.
    for (int d = 0; d < 16; ++d) PutWordLE(table, d == kWaterDungeon ? water.address : empty.address);
    return ctx.image.WriteAt({kDungeonDataBank, kAgesTextTables.dungeonDataTable}, table, "dungeon data table");
}

}  // namespace

// Claims the fixed ranges that LayOutStates fills, under the same conditions on game, states and
// texts. A change to a size or condition in one has to be made in the other.
void ReserveStateTables(LayoutContext& ctx) {
    const RoomStateTables& t = StateTables(ctx);
    // Room packs stay 00 unless described (Seasons: every room drawn in
    // spring on the overworld as first seen).
    ctx.image.Reserve({kStateTableBank, t.roomPacks}, ctx.desc.game == Ages ? 512 : 256);
    // These come before the check for described states because PlaceSeasonsVariants writes its
    // tables even when there are none.
    if (ctx.desc.game != Ages) {
        ctx.image.Reserve({kDefaultSeasonBank, t.defaultSeasons}, 30);
        ctx.image.Reserve({kAreaBank, kLavaAreaRecords}, 64);
        ctx.image.Reserve({kStateTableBank, kKeepRooms}, kKeepRoomCount);
    }
    if (!ctx.desc.states) return;
    // Ages without texts: the dungeon data table is the states' (Jabu-Jabu's floors).
    if (ctx.desc.game == Ages && !ctx.desc.texts)
        ctx.image.Reserve({kDungeonDataBank, kAgesTextTables.dungeonDataTable}, 32);
    ctx.image.Reserve({kStateTableBank, t.singleTileChanges}, 16);
    // Five rows of two-byte pointers, hence ten bytes per column.
    ctx.image.Reserve({kStateTableBank, t.substitutions}, 10 * t.substitutionColumns);
    // Group 4 takes the whole gap up to group 5, however few records it has. Group 5 takes just
    // its records and the end byte, so three records claim 13 bytes.
    ctx.image.Reserve({kStateTableBank, t.switchTilesGroup4}, t.switchTilesGroup5 - t.switchTilesGroup4);
    ctx.image.Reserve({kStateTableBank, t.switchTilesGroup5}, 1 + 4 * static_cast<int>(ctx.desc.states->switchesGroup5.size()));
    ctx.image.Reserve({kStateTableBank, t.codeChangeRooms}, 16);
}

bool LayOutStates(LayoutContext& ctx) {
    if (ctx.desc.game != Ages && !PlaceSeasonsVariants(ctx)) return false;
    if (!ctx.desc.states) return true;
    const StatesDesc& s = *ctx.desc.states;
    const RoomStateTables& t = StateTables(ctx);
    // The capacities come from the distance to the next table, less one byte for the end: a gap of
    // 65 bytes holds 16 four-byte records. This relies on the tables lying in the order group 4,
    // group 5, single tile changes.
    const int group4Capacity = (t.switchTilesGroup5 - t.switchTilesGroup4 - 1) / 4;
    const int group5Capacity = (t.singleTileChanges - t.switchTilesGroup5 - 1) / 4;
    if (!PlaceTileChanges(ctx, s) || !PlaceSubstitutions(ctx, s) ||
        !PlaceSwitches(ctx, s.switchesGroup4, t.switchTilesGroup4, group4Capacity, "switch records of group 4") ||
        !PlaceSwitches(ctx, s.switchesGroup5, t.switchTilesGroup5, group5Capacity, "switch records of group 5") ||
        !PlaceCodeRooms(ctx, s))
        return false;
    Bytes packs = s.roomPacks;
    // A short description is filled up with 00 and a longer one is cut, so the write covers
    // exactly the reserved range.
    packs.resize(ctx.desc.game == Ages ? 512 : 256, 0);
    if (!ctx.image.WriteAt({kStateTableBank, t.roomPacks}, packs, "room packs")) return false;
    if (ctx.desc.game == Ages && !ctx.desc.texts && !PlaceWaterDungeon(ctx, s)) return false;
    if (ctx.desc.game == Ages) {
        // The 16-bit value is stored low byte first: 0102 becomes 02 01.
        ctx.image.WriteFixed(t.toggleDungeons, {static_cast<uint8_t>(s.toggleDungeons & 0xFF),
                                                static_cast<uint8_t>(s.toggleDungeons >> 8)});
    } else if (!s.defaultSeasons.empty()) {
        // Thirty is the size reserved for this table. With an empty description nothing is written
        // here.
        if (s.defaultSeasons.size() > 30) return ctx.Fail("at most 30 default seasons");
        if (!ctx.image.WriteAt({kDefaultSeasonBank, t.defaultSeasons}, s.defaultSeasons, "default seasons"))
            return false;
    }
    return ctx.Ok();
}

}  // namespace quillot::cart

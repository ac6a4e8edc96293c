/*
 * Works out a room's expected cells and the list of changes that led to them. The variant picks
 * first settle which area, season and layout room the picture comes from; the cells of that layout
 * are then copied and the state's changes made on them one after another. Changes go through one
 * small helper that logs the old tile, the new tile and the reason, so their order shows both in
 * the log and in the final cells. The decoded state skips variants and changes alike.
 */
#include "tests/cartbuilder/StatesOracle.h"

#include <algorithm>
#include <optional>

#include "model/RoomVariantTables.h"

namespace quillot::cart {
namespace {

// Wraps the result under construction, so that a cell is never altered without an entry in its
// change list.
struct Room {
    ExpectedRoomState& out;
    int height;
    void Set(int yx, int metatile, const std::string& condition) {
        const int x = yx & 15, y = yx >> 4;
        // A position outside the room is dropped without an entry: in a room 10 wide, yx 0x1A
        // means x = 10 and changes nothing.
        if (x >= out.width || y >= height) return;
        uint8_t& cell = out.cells[static_cast<size_t>(y * out.width + x)];
        // The old tile is logged before it is overwritten, so two changes to one cell form a
        // chain. Setting the tile already there is logged too.
        out.changes.push_back({yx, cell, metatile, condition});
        cell = static_cast<uint8_t>(metatile);
    }
    void Replace(int from, int to, const std::string& condition) {
        // Goes through the cells in row order and turns the index back into a yx byte: in a room
        // 10 wide, index 23 is 0x23.
        for (int i = 0; i < static_cast<int>(out.cells.size()); ++i)
            if (out.cells[static_cast<size_t>(i)] == from) Set(16 * (i / out.width) + i % out.width, to, condition);
    }
};

std::string BitWords(int bit) {
    switch (bit) {
        case 7: return "after the room's event";
        case 6: return "room-specific state";
        case 5: return "after the item is taken";
        case 4: return "after the room is visited";
        default: return "door/wall opened";
    }
}

std::string MaskWords(int mask) {
    std::vector<std::string> words;
    for (int bit = 0; bit < 8; ++bit)
        if ((mask >> bit) & 1) {
            const std::string w = BitWords(bit);
            // Bits 0-3 share one wording, so it is added once: mask 0x03 gives "door/wall opened",
            // and 0x81 gives "door/wall opened or after the room's event".
            if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
        }
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " or ") + w;
    return joined;
}

// Group g's records, and those of the lists after it while a list has no end.
std::vector<TileChangeRecordDesc> TileChangesOf(const StatesDesc& s, int group) {
    std::vector<TileChangeRecordDesc> records;
    for (int g = group; g < 8; ++g) {
        const TileChangeListDesc& list = s.tileChanges[static_cast<size_t>(g)];
        records.insert(records.end(), list.records.begin(), list.records.end());
        if (list.ended) break;
    }
    return records;
}

// Searches from the group's own list onwards, running into the following lists until one is
// terminated. The first chest of the room wins; later ones for the same room have no effect.
const ChestRecordDesc* FirstChest(const CartridgeDescription& desc, int group, int room) {
    if (!desc.contents) return nullptr;
    const ContentsDesc& c = *desc.contents;
    for (size_t i = static_cast<size_t>(c.chestListOfGroup[static_cast<size_t>(group)]); i < c.chestLists.size(); ++i) {
        for (const ChestRecordDesc& chest : c.chestLists[i].chests)
            if (chest.room == room) return &chest;
        if (c.chestLists[i].terminated) break;
    }
    return nullptr;
}

AreaRecordDesc FromBytes(const std::array<uint8_t, 8>& b) {
    AreaRecordDesc r;
    r.flags1 = b[0];
    r.flags2 = b[1];
    r.secondaryGfx = b[2];
    r.primaryGfx = b[3];
    r.palette = b[4];
    r.tileset = b[5];
    r.layoutGroup = b[6];
    r.animation = b[7];
    return r;
}

// An area-table index's record: one of the 128 areas, or (Seasons) the
// Temple Remains and ruined keep records after them.
AreaRecordDesc RecordOf(const CartridgeDescription& desc, int index, int season) {
    // Both runs have four records, so index lava + 2 is the third lava record. Ages skips this
    // test and looks such an index up among the plain areas.
    if (desc.game != Ages) {
        const int lava = AreaIndexOf(kLavaAreaRecords), keep = AreaIndexOf(kRuinedKeepAreaRecords);
        if (index >= lava && index < lava + 4)
            return FromBytes(desc.seasonsVariants.lavaAreas[static_cast<size_t>(index - lava)]);
        if (index >= keep && index < keep + 4)
            return FromBytes(desc.seasonsVariants.ruinedKeepAreas[static_cast<size_t>(index - keep)]);
    }
    const auto it = desc.areas.find(index);
    if (it == desc.areas.end()) return AreaRecordDesc{};
    // A seasonal area picks its record by the low two bits of the season; other areas ignore the
    // season. An index not described gives a default record.
    return it->second.seasons ? (*it->second.seasons)[static_cast<size_t>(season & 3)] : it->second.record;
}

int AreaOfRoom(const CartridgeDescription& desc, int group, int room) {
    const Bytes& areas = desc.roomAreas[static_cast<size_t>(group)];
    // Bit 7 is not part of the area number: byte 0x85 means area 5. Rooms past the end of the
    // table get area 0.
    return room < static_cast<int>(areas.size()) ? areas[static_cast<size_t>(room)] & 0x7F : 0;
}

// Jabu-Jabu's floor of a room of group 4 or 5 with an area of its dungeon.
std::optional<int> WaterFloor(const CartridgeDescription& desc, int group, int room, const AreaRecordDesc& area) {
    // The low four bits of flags1 are the dungeon number.
    if (desc.game != Ages || (group != 4 && group != 5) || (area.flags1 & 0x0F) != kWaterDungeon) return std::nullopt;
    std::optional<std::array<uint8_t, 8>> record;
    // When texts are described, their dungeon table alone decides, even if it is too short to hold
    // this dungeon; the states' own record is read only without texts.
    if (desc.texts) {
        if (desc.texts->dungeonData.size() > kWaterDungeon) record = desc.texts->dungeonData[kWaterDungeon];
    } else if (desc.states) {
        record = desc.states->waterDungeon;
    }
    // Byte 0 of the record must match the group: 0xC9 for group 4, 0xCA for group 5.
    if (!record || (*record)[0] != (group == 4 ? 0xC9 : 0xCA)) return std::nullopt;
    for (int k = 0; k < (*record)[3]; ++k) {
        // Byte 2 is the first floor and byte 3 the number of floors. The result counts from the
        // dungeon's own first floor: with first floor 10, a room found on floor 12 gives 2.
        const size_t floor = static_cast<size_t>((*record)[2] + k);
        if (floor >= desc.floors.size()) continue;
        if (std::count(desc.floors[floor].begin(), desc.floors[floor].end(), room) > 0) return k;
    }
    return std::nullopt;
}

bool HasKind(const std::vector<VariantKind>& kinds, VariantKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The last steps of groups 4 and 5: toggle blocks in the state picked, and
// the holes of the floor just above Jabu-Jabu's water filled.
void TogglesAndWater(Room& r, bool toggles, std::optional<int> waterFloor, const RoomVariantPicks& picks, int group,
                     int room, RoomState state) {
    if (toggles) {
        // Each pick leaves one pair of tiles in the room: 0x0F and 0x28 when switched, 0x0E and
        // 0x29 when not. The two replacements don't feed each other, so their order is free.
        if (picks.OptionFor(group, room, VariantKind::ToggleBlocks, state) == 1) {
            r.Replace(0x29, 0x0F, "toggle blocks switched");
            r.Replace(0x0E, 0x28, "toggle blocks switched");
        } else {
            r.Replace(0x28, 0x0E, "toggle blocks not switched");
            r.Replace(0x0F, 0x29, "toggle blocks not switched");
        }
    }
    const int level = picks.OptionFor(group, room, VariantKind::WaterLevel, state);
    // Only the floor equal to the level has its holes filled. Lower floors are handled by the area
    // change in ExpectVariantPlace, so at level 1 floor 0 changes area and floor 1 gets this.
    if (!waterFloor || *waterFloor != level) return;
    const std::string words = "water level " + std::to_string(level);
    for (int hole = 0xF3; hole <= 0xF7; ++hole) r.Replace(hole, 0xFA, words);
    for (int hole = 0x48; hole <= 0x4B; ++hole) r.Replace(hole, 0xFC, words);
}

// The room's decoded cells (those of `layoutRoom` in the area's layout
// group) with the tile changes of `state` made on them.
ExpectedRoomState ExpectTiles(const CartridgeDescription& desc, int group, int room, const AreaRecordDesc& area,
                              int layoutRoom, RoomState state, const RoomVariantPicks& picks) {
    ExpectedRoomState out;
    const auto layoutGroup = desc.layoutGroups.find(area.layoutGroup);
    // An unknown layout group counts as small, giving an empty 10x8 room; large rooms are 16x11.
    const bool small = layoutGroup == desc.layoutGroups.end() || layoutGroup->second.small;
    out.width = small ? 10 : 16;
    const int height = small ? 8 : 11;
    out.cells.assign(static_cast<size_t>(out.width * height), 0);
    if (layoutGroup != desc.layoutGroups.end())
        if (const auto r = layoutGroup->second.rooms.find(layoutRoom); r != layoutGroup->second.rooms.end()) {
            const Bytes& cells = r->second.cells;
            // Short cell data leaves the rest 0, and data beyond the room's size is ignored.
            std::copy_n(cells.begin(), std::min(cells.size(), out.cells.size()), out.cells.begin());
        }
    if (!desc.states) return out;
    const StatesDesc& s = *desc.states;
    const bool ages = desc.game == Ages;
    const bool changed = state == RoomState::Changed;
    // Set before the early return below, so the decoded state reports it as well. Group 2 is left
    // out in Seasons.
    out.byCode = (ages || group != 2) && std::count(s.codeRooms[static_cast<size_t>(group)].begin(),
                                                    s.codeRooms[static_cast<size_t>(group)].end(), room) > 0;
    if (state == RoomState::Decoded) return out;
    Room r{out, height};

    if (ages && changed) {
        // Bit 6 of flags2 is tested first and decides when bit 0 is set too. This runs before the
        // change lists, which can therefore overwrite the result.
        if (area.flags2 & 0x40) r.Replace(0xEB, 0x3B, "pollution fixed");
        else if (area.flags2 & 0x01) r.Replace(0xEB, 0xFC, "pollution fixed");
    }
    const bool linked = picks.OptionFor(group, room, VariantKind::Linked, state) == 1;
    for (const TileChangeRecordDesc& t : TileChangesOf(s, group)) {
        if (t.room != room) continue;
        if (ages && (t.mask == 0xF0 || t.mask == 0xF1)) {
            // Linked and unlinked records apply in every state but the decoded one; exactly one of
            // the two sorts matches the pick.
            if ((t.mask == 0xF1) == linked)
                r.Set(t.yx, t.metatile, linked ? "in a linked game" : "in an unlinked game");
        } else if (ages && t.mask == 0xF2) {
            // Outside the changed state this leaves the whole list, so later records of the room
            // are not applied either, not even linked or unlinked ones.
            if (!changed) break;
            r.Set(t.yx, t.metatile, "after the game is finished");
        } else if (changed) {
            // In Seasons, masks F0-F2 have no special meaning and come here as ordinary flag bits.
            r.Set(t.yx, t.metatile, MaskWords(t.mask));
        }
    }
    const bool toggles = ages && (group == 4 || group == 5) && ((s.toggleDungeons >> (area.flags1 & 0x0F)) & 1);
    const std::optional<int> water = WaterFloor(desc, group, room, area);
    if (changed) {
        // In Ages bits 4-6 of flags1 are the collision mode: flags1 0x25 means column 2 in dungeon
        // 5.
        const int column = ages ? (area.flags1 >> 4) & 7 : group;
        const int bits[] = {0, 1, 2, 3, 7};
        // Row 4 stands for bit 7, not bit 4. The pairs run in order over the whole room, so a
        // later pair can replace a tile that an earlier one has just placed.
        for (int row = 0; row < 5; ++row)
            if (const auto it = s.substitutions.find({row, column}); it != s.substitutions.end())
                for (const SubstitutionPairDesc& p : it->second) r.Replace(p.from, p.to, BitWords(bits[row]));
        // Placed after the substitutions so that they can't replace the opened chest.
        if (const ChestRecordDesc* chest = FirstChest(desc, group, room)) r.Set(chest->yx, 0xF0, "chest opened");
        if (group == 4 || group == 5)
            for (const SwitchRecordDesc& sw : group == 4 ? s.switchesGroup4 : s.switchesGroup5) {
                // A record without bits has no switch to wait for and is skipped. Bits 0x05 read
                // "switch 0 or switch"-free, as "switch 0 or 2 on".
                if (sw.room != room || sw.bits == 0) continue;
                std::string words;
                for (int bit = 0; bit < 8; ++bit)
                    if ((sw.bits >> bit) & 1) words += (words.empty() ? "switch " : " or ") + std::to_string(bit);
                r.Set(sw.yx, sw.metatile, words + " on");
            }
    }
    // Toggle blocks and water come last and work on the tiles left by everything above, in the
    // changed state or not.
    TogglesAndWater(r, toggles, water, picks, group, room, state);
    return out;
}

}  // namespace

// The tests stand in kind order, which the result must keep. They look at the room's own area in
// season 0, before a variant has moved it.
std::vector<VariantKind> ExpectVariantKinds(const CartridgeDescription& desc, int group, int room) {
    std::vector<VariantKind> kinds;
    const bool ages = desc.game == Ages;
    const AreaRecordDesc area = RecordOf(desc, AreaOfRoom(desc, group, room), 0);
    // An empty description takes the place of missing states, so the tests below find no packs and
    // no toggle dungeons.
    const StatesDesc none;
    const StatesDesc& s = desc.states ? *desc.states : none;
    // The packs of both Ages groups lie in one run: room 0x10 of group 1 is entry 272. Other
    // groups and entries past the end count as pack 0.
    const size_t packAt = static_cast<size_t>(256 * group + room);
    const int pack = (group == 0 || (ages && group == 1)) && packAt < s.roomPacks.size() ? s.roomPacks[packAt] : 0;
    if (ages && desc.states)
        for (const TileChangeRecordDesc& t : TileChangesOf(s, group))
            if (t.room == room && (t.mask == 0xF0 || t.mask == 0xF1)) {
                kinds.push_back(VariantKind::Linked);
                break;
            }
    // Compares with the room of the same number two groups on. Bit 7 of its flags2 is ignored but
    // the others must match exactly: 0x81 qualifies, 0x41 does not.
    if (ages && (group == 0 || group == 1) &&
        (RecordOf(desc, AreaOfRoom(desc, group + 2, room), 0).flags2 & 0x7F) == 0x01)
        kinds.push_back(VariantKind::LayoutSwap);
    if (group == 0 && pack == (ages ? 0x7F : 0xFF)) kinds.push_back(VariantKind::Companion);
    if (ages && group == 0 && room == 0x38) kinds.push_back(VariantKind::MakuTree);
    if (WaterFloor(desc, group, room, area)) kinds.push_back(VariantKind::WaterLevel);
    if (ages && (group == 4 || group == 5) && ((s.toggleDungeons >> (area.flags1 & 0x0F)) & 1))
        kinds.push_back(VariantKind::ToggleBlocks);
    if (!ages && group == 0 && ((room >= 0x14 && room <= 0x17) || (room >= 0x24 && room <= 0x27)))
        kinds.push_back(VariantKind::Lava);
    const auto& keep = desc.seasonsVariants.keepRooms;
    if (!ages && group == 0 && std::count(keep.begin(), keep.end(), room) > 0) kinds.push_back(VariantKind::Keep);
    return kinds;
}

// The choices are made in sequence on one place, each starting from what the earlier ones left, so
// the order of the tests matters. The kinds themselves are worked out once, from the room before
// any move.
VariantPlace ExpectVariantPlace(const CartridgeDescription& desc, int group, int room, int season, RoomState state,
                                const RoomVariantPicks& picks) {
    VariantPlace place{AreaOfRoom(desc, group, room), season, room};
    if (state == RoomState::Decoded) return place;
    const std::vector<VariantKind> kinds = ExpectVariantKinds(desc, group, room);
    auto option = [&](VariantKind kind) { return picks.OptionFor(group, room, kind, state); };
    const bool ages = desc.game == Ages;
    if (HasKind(kinds, VariantKind::LayoutSwap) && option(VariantKind::LayoutSwap) == 1)
        place.area = AreaOfRoom(desc, group + 2, room);
    if (HasKind(kinds, VariantKind::Companion)) {
        // The companion moves an Ages room to a following area but a Seasons room to another
        // season, 1 for option 0. That season then also selects the lava record below.
        if (ages) place.area += option(VariantKind::Companion);
        else place.season = 1 + option(VariantKind::Companion);
    }
    if (HasKind(kinds, VariantKind::MakuTree) && option(VariantKind::MakuTree) == 1) place.area += 2;
    if (HasKind(kinds, VariantKind::WaterLevel)) {
        // Uses the area chosen so far. Floors below the water level take the next area; the floor
        // at the level keeps its area and has its holes filled in TogglesAndWater.
        const auto floor = WaterFloor(desc, group, room, RecordOf(desc, place.area, place.season));
        if (floor && *floor < option(VariantKind::WaterLevel)) place.area += 1;
    }
    if (HasKind(kinds, VariantKind::Lava) && option(VariantKind::Lava) == 1) {
        const size_t season4 = static_cast<size_t>(place.season & 3);
        place.area = AreaIndexOf(kLavaAreaRecords) + static_cast<int>(season4);
        // The layout comes from another room of the group: with the default offsets, room 0x14 in
        // season 0 uses 0x14 + 0xBC = 0xD0.
        place.layoutRoom = (room + desc.seasonsVariants.lavaRoomOffsets[season4]) & 0xFF;
    }
    if (HasKind(kinds, VariantKind::Keep) && option(VariantKind::Keep) == 1)
        place.area = AreaIndexOf(kRuinedKeepAreaRecords) + 1 + option(VariantKind::Companion);
    return place;
}

ExpectedRoomState ExpectRoomInState(const CartridgeDescription& desc, int group, int room, int season,
                                    RoomState state, const RoomVariantPicks& picks) {
    const VariantPlace place = ExpectVariantPlace(desc, group, room, season, state, picks);
    // The cells come from the variant's layout room, but changes, chests and switches are still
    // looked up under the room's own number.
    return ExpectTiles(desc, group, room, RecordOf(desc, place.area, place.season), place.layoutRoom, state, picks);
}

ExpectedRoomState ExpectRoomState(const CartridgeDescription& desc, int group, int room, int season, RoomState state,
                                  const RoomVariantPicks& picks) {
    // Area and layout stay the room's own here, so only picks that act on tiles have an effect.
    return ExpectTiles(desc, group, room, RecordOf(desc, AreaOfRoom(desc, group, room), season), room, state, picks);
}

}  // namespace quillot::cart

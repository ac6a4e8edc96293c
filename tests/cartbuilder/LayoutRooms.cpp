// Areas (with the Seasons per-season records), room-to-area arrays, layout
// groups with their room tables, streams and room dictionaries, and the
// dungeon floor grids.

#include <algorithm>
#include <map>
#include <set>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// Writes the area records, the arrays that map rooms to areas, the layout groups and the dungeon
// floor grids, in that order, stopping at the first failure. A layout group becomes a pool of
// encoded room streams plus a table with one word per room, and its 8-byte record points to both.
// Equal room arrays, and equal streams within a group, are stored once and shared. Areas and
// groups are written at their number times 8, so their slots must be reserved beforehand and their
// numbers checked before use.
Bytes RecordBytes(const AreaRecordDesc& r) {
    return {r.flags1, r.flags2, r.secondaryGfx, r.primaryGfx, r.palette, r.tileset, r.layoutGroup, r.animation};
}

bool PlaceAreas(LayoutContext& ctx) {
    for (const auto& [number, area] : ctx.desc.areas) {
        const std::string name = "area " + std::to_string(number);
        Bytes record = RecordBytes(area.record);
        if (area.seasons) {
            if (ctx.desc.game == Ages) return ctx.Fail(name + ": only Seasons has per-season records");
            Bytes seasons;
            for (const AreaRecordDesc& r : *area.seasons) {
                const Bytes one = RecordBytes(r);
                seasons.insert(seasons.end(), one.begin(), one.end());
            }
            BankAddress at;
            if (!ctx.image.AllocateIn(kAreaBank, seasons, name + " seasons", at)) return false;
            // The record turns into a marker and a pointer to the seasonal records, padded to the
            // usual eight bytes: seasons at 0x5678 give FF 78 56 and five zeros.
            record = {0xFF, static_cast<uint8_t>(at.address & 0xFF), static_cast<uint8_t>(at.address >> 8), 0, 0, 0, 0, 0};
        } else if (ctx.desc.game != Ages && record[0] == 0xFF) {
            return ctx.Fail(name + ": flags1 0xFF marks a seasonal area in Seasons");
        }
        if (!ctx.image.WriteAt({kAreaBank, ctx.tables.areaTable + 8 * number}, record, name)) return false;
    }
    return true;
}

bool PlaceRoomAreas(LayoutContext& ctx) {
    std::map<Bytes, int> placed;
    Bytes table;
    for (size_t g = 0; g < 8; ++g) {
        Bytes areas = ctx.desc.roomAreas[g];
        // Done before the lookup, so a short array and the same one already padded with zeros
        // count as equal and share one copy.
        areas.resize(256, 0);
        auto it = placed.find(areas);
        if (it == placed.end()) {
            BankAddress at;
            if (!ctx.image.AllocateIn(kAreaBank, areas, "room areas of group " + std::to_string(g), at))
                return false;
            it = placed.emplace(areas, at.address).first;
        }
        PutWordLE(table, it->second);
    }
    return ctx.image.WriteAt({kAreaBank, ctx.tables.roomAreaTable}, table, "room area table");
}

// Streams of one layout group, identical ones stored once.
class StreamPool {
public:
    // The current blob size is only a proposal: if the stream is already known, emplace keeps the
    // old offset and nothing is appended. Two different 10-byte streams get 0 and 10; adding the
    // first again returns 0.
    int Add(const Bytes& stream) {
        const auto [it, added] = offsets_.emplace(stream, static_cast<int>(blob_.size()));
        if (added) blob_.insert(blob_.end(), stream.begin(), stream.end());
        return it->second;
    }
    const Bytes& Blob() const { return blob_; }

private:
    std::map<Bytes, int> offsets_;
    Bytes blob_;
};

// The room dictionary of a large group, when the description leaves it empty: every
// distinct row of its rooms, as many as fit.
Bytes GatherRoomDictionary(const LayoutGroupDesc& group) {
    Bytes content;
    std::set<Bytes> seen;
    // Only described rooms add rows. They are taken in room order, so when space runs out the
    // lower room numbers have had first choice.
    for (const auto& [room, desc] : group.rooms) {
        const Bytes cells = RoomCells(group, room);
        for (size_t row = 0; row < 11; ++row) {
            Bytes line(cells.begin() + static_cast<std::ptrdiff_t>(16 * row),
                       cells.begin() + static_cast<std::ptrdiff_t>(16 * row + 16));
            // Leaves the row loop only, but later rooms stop here at once as well, since the
            // content never shrinks.
            if (content.size() + 16 > kRoomDictionarySize) break;
            if (seen.insert(line).second) content.insert(content.end(), line.begin(), line.end());
        }
    }
    return content;
}

bool PlaceLayoutGroup(LayoutContext& ctx, int number, const LayoutGroupDesc& group, Bytes& record) {
    const std::string name = "layout group " + std::to_string(number);
    StreamPool pool;
    Bytes words;
    Bytes head;  // what goes at A: the room table, or the dictionary and the table
    if (group.small) {
        // Every room needs a word, described or not. Missing rooms are encoded as raw zero cells,
        // and the pool stores that stream once for all of them.
        for (int room = 0; room < 256; ++room) {
            const auto it = group.rooms.find(room);
            const RoomDesc fallback;
            const RoomDesc& desc = it == group.rooms.end() ? fallback : it->second;
            const SmallRoomMode mode = it == group.rooms.end() ? SmallRoomMode::Raw : desc.mode;
            const int offset = pool.Add(EncodeSmallRoom(RoomCells(group, room), mode, desc.maskOptions));
            // The mode takes bits 14-15 and the offset the bits below: mode 2 at offset 0x0123
            // gives 0x8123.
            PutWordLE(words, (static_cast<int>(mode) << 14) | offset);
        }
        head = words;
    } else {
        Bytes dictionary = group.dictionary.empty() ? GatherRoomDictionary(group) : group.dictionary;
        // Brought to its fixed size before any room is encoded, because the streams depend on it
        // and the room table starts right behind it.
        dictionary.resize(kRoomDictionarySize, 0);
        for (int room = 0; room < 256; ++room) {
            const auto it = group.rooms.find(room);
            const LargeRoomOptions options = it == group.rooms.end() ? LargeRoomOptions{} : it->second.largeOptions;
            const int offset = pool.Add(EncodeLargeRoom(RoomCells(group, room), dictionary, options));
            // Words are stored 0x200 above the offset, so the pool's first stream has the word
            // 0x0200.
            PutWordLE(words, offset + 0x200);
        }
        head = dictionary;
        head.insert(head.end(), words.begin(), words.end());
    }
    BankAddress streamsAt, headAt;
    if (!ctx.image.Allocate(kFirstDataBank, pool.Blob(), name + " streams", streamsAt)) return false;
    if (!ctx.image.Allocate(kFirstDataBank, head, name + " table", headAt)) return false;
    // Eight bytes: the small flag, bank and address of the table, bank and address of the streams,
    // then a zero. Each part has its own bank because the two are allocated separately and may end
    // up apart.
    record = {static_cast<uint8_t>(group.small ? 1 : 0), static_cast<uint8_t>(headAt.bank)};
    PutWordLE(record, headAt.address);
    record.push_back(static_cast<uint8_t>(streamsAt.bank));
    PutWordLE(record, streamsAt.address);
    record.push_back(0);
    return true;
}

bool PlaceLayoutGroups(LayoutContext& ctx) {
    for (const auto& [number, group] : ctx.desc.layoutGroups) {
        // Checked before the number is used to compute the record's address.
        if (number < 0 || number > 7) return ctx.Fail("layout groups are 0-7");
        Bytes record;
        if (!PlaceLayoutGroup(ctx, number, group, record)) return false;
        if (!ctx.image.WriteAt({kAreaBank, ctx.tables.layoutGroupTable + 8 * number}, record,
                               "layout group " + std::to_string(number)))
            return false;
    }
    return true;
}

bool PlaceFloors(LayoutContext& ctx) {
    Bytes grid;
    for (const auto& floor : ctx.desc.floors) grid.insert(grid.end(), floor.begin(), floor.end());
    return grid.empty() || ctx.image.WriteAt({kGfxTableBank, ctx.tables.floorLayoutTable}, grid, "floor layouts");
}

}  // namespace

// Counts the 8-byte records that fit between the group table and the area table, up to 8: a gap of
// 48 bytes holds 6.
int LayoutGroupCapacity(GameId game) {
    const GameTables& t = TablesFor(game);
    return std::min(8, (t.areaTable - t.layoutGroupTable) / 8);
}

// Gives a full room whatever the description holds: missing cells are 0, surplus ones are cut. The
// encoders' callers and GatherRoomDictionary, which slices whole rows, rely on that size.
Bytes RoomCells(const LayoutGroupDesc& group, int room) {
    const auto it = group.rooms.find(room);
    Bytes cells = it == group.rooms.end() ? Bytes{} : it->second.cells;
    cells.resize(group.small ? kSmallRoomCells : kLargeRoomCells, 0);
    return cells;
}

void ReserveRoomTables(LayoutContext& ctx) {
    // Numbers out of range are passed over here, since this function cannot fail; LayOutRooms and
    // PlaceLayoutGroups report them later.
    for (const auto& [number, area] : ctx.desc.areas)
        if (number >= 0 && number < 128) ctx.image.Reserve({kAreaBank, ctx.tables.areaTable + 8 * number}, 8);
    for (const auto& [number, group] : ctx.desc.layoutGroups)
        if (number >= 0 && number < 8) ctx.image.Reserve({kAreaBank, ctx.tables.layoutGroupTable + 8 * number}, 8);
    ctx.image.Reserve({kAreaBank, ctx.tables.roomAreaTable}, 16);
    ctx.image.Reserve({kGfxTableBank, ctx.tables.floorLayoutTable}, 64 * static_cast<int>(ctx.desc.floors.size()));
}

bool LayOutRooms(LayoutContext& ctx) {
    // All area numbers are checked before anything is placed, as PlaceAreas multiplies them into
    // addresses without a test of its own.
    for (const auto& [number, area] : ctx.desc.areas)
        if (number < 0 || number > 127) return ctx.Fail("area numbers are 0-127");
    return PlaceAreas(ctx) && PlaceRoomAreas(ctx) && PlaceLayoutGroups(ctx) && PlaceFloors(ctx);
}

}  // namespace quillot::cart

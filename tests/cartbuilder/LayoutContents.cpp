// Chest lists and treasures, warp lists and destinations, object streams and
// their room tables, at the game's table addresses.

#include <algorithm>

#include "model/ContentTables.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// Turns a description's chests, warps and objects into tables and lists at the addresses the game
// reads. The reserving function claims the fixed tables and the pointer banks; the layout function
// then runs three stages in turn, and the first failure ends the chain with its message in the
// context. Each stage checks its input, packs its lists into one blob, asks the image for an
// address and writes a table of eight absolute pointers, one per group, low byte first. Warps and
// objects hold pointers into their own blob, so they are built twice: once to learn the size, then
// again from the real base.
Bytes GroupTable(const std::array<int, 8>& addresses) {
    Bytes table;
    for (int a : addresses) PutWordLE(table, a);
    return table;
}

// Lays `bytes` out in `bank` and returns where, or -1.
int Place(LayoutContext& ctx, int bank, const Bytes& bytes, const std::string& label) {
    // The bank is dropped from the result because every caller names it and stores only a 16-bit
    // address.
    BankAddress at;
    if (!ctx.image.AllocateIn(bank, bytes, label, at)) return -1;
    return at.address;
}

// Spawn mode goes to bits 4-6, the item flag to bit 3 and grab mode to bits 0-2, so mode 2 with
// the flag and grab mode 1 gives 0x29. Bit 7 stays clear: in the treasure table PlaceChests sets
// it to mark an entry that holds a pointer instead of a record.
Bytes TreasureBytes(const TreasureRecordDesc& r) {
    return {static_cast<uint8_t>(((r.spawnMode & 7) << 4) | (r.setsItemFlag ? 8 : 0) | (r.grabMode & 7)), r.param,
            r.text, r.graphics};
}

bool PlaceChests(LayoutContext& ctx, const ContentsDesc& c, const ContentTables& t) {
    Bytes blob;
    std::vector<int> starts;
    for (const ChestListDesc& list : c.chestLists) {
        // Offsets are relative to the blob until its address is known. A terminated list of two
        // chests takes 9 bytes, so the next one starts at 9; without the end byte it starts at 8
        // and the first list runs on into it.
        starts.push_back(static_cast<int>(blob.size()));
        for (const ChestRecordDesc& r : list.chests) {
            // YX is the first byte of a record, where 0xFF is the end mark, so such a chest would
            // cut its list short.
            if (r.yx == 0xFF) return ctx.Fail("a chest's YX is never 0xFF");
            blob.insert(blob.end(), {r.yx, r.room, r.treasure, r.subid});
        }
        if (list.terminated) blob.push_back(0xFF);
    }
    blob.push_back(0xFF);  // an unterminated last list still ends
    const int base = Place(ctx, t.chestBank, blob, "chest lists");
    if (base < 0) return false;
    std::array<int, 8> lists{};
    // Every group has to name a list, and several may share one. With the blob at 0x5000 and a
    // list at offset 9, the group's pointer is 0x5009.
    for (int g = 0; g < 8; ++g) {
        const int index = c.chestListOfGroup[static_cast<size_t>(g)];
        if (index < 0 || index >= static_cast<int>(starts.size())) return ctx.Fail("chest list index out of range");
        lists[static_cast<size_t>(g)] = base + starts[static_cast<size_t>(index)];
    }
    if (!ctx.image.WriteAt({t.chestBank, t.chestGroupTable}, GroupTable(lists), "chest group table")) return false;

    for (const auto& [id, treasure] : c.treasures) {
        if (id < 0 || id > 255) return ctx.Fail("treasure ids are 0-255");
        Bytes record;
        if (treasure.nullPointer) {
            // Same pointer form as a sub-table entry, but with address 0 and nothing placed for
            // it.
            record = {0x80, 0, 0, 0};
        } else if (treasure.record) {
            record = TreasureBytes(*treasure.record);
        } else {
            // Records follow each other in the order of bySubid, four bytes each, so entry n lies
            // 4 * n bytes past the sub-table's address.
            Bytes table;
            for (const TreasureRecordDesc& r : treasure.bySubid) {
                const Bytes one = TreasureBytes(r);
                table.insert(table.end(), one.begin(), one.end());
            }
            const int at = Place(ctx, t.chestBank, table, "treasure sub-table " + Hex(id, 2));
            if (at < 0) return false;
            // A sub-table at 0x5123 gives the entry 80 23 51 00.
            record = {0x80, static_cast<uint8_t>(at & 0xFF), static_cast<uint8_t>(at >> 8), 0};
        }
        // Both tables are indexed by treasure id, with 4 and 3 bytes per entry. Ids the
        // description does not name are not written here, and of a collection entry only the low
        // four bits of the middle byte carry a value.
        if (!ctx.image.WriteAt({t.chestBank, t.treasureTable + 4 * id}, record, "treasure " + Hex(id, 2)) ||
            !ctx.image.WriteAt({t.collectionBank, t.collectionTable + 3 * id},
                               {0, static_cast<uint8_t>(treasure.collectionMode & 0xF), 0},
                               "collection " + Hex(id, 2)))
            return false;
    }
    Bytes rupees;
    for (uint16_t v : c.rupeeValues) PutWordLE(rupees, v);
    ctx.image.WriteFixed(t.rupeeTable, rupees);
    return true;
}

// The last byte holds the destination group in its high half and the transition in its low half:
// group 5 with transition 3 gives 0x53. The group is not masked here; PlaceWarps refuses groups of
// 8 and more before the record reaches the image.
Bytes WarpRecord(uint8_t op, uint8_t b1, const WarpTargetDesc& target) {
    return {op, b1, target.destIndex, static_cast<uint8_t>((target.destGroup << 4) | (target.sourceTransition & 0xF))};
}

// Appends the list's records with its ending; `pointer` gives a position
// list's address for pointer records.
template <class Warps, class Record>
bool AppendList(LayoutContext& ctx, Bytes& blob, const Warps& warps, WarpEnd end, Record record) {
    // The default is no record of its own but a mark on the last one, so an empty list has nothing
    // to carry it.
    if (end == WarpEnd::Default && warps.empty()) return ctx.Fail("a list ending with a default needs a record");
    for (size_t i = 0; i < warps.size(); ++i) {
        Bytes r = record(warps[i]);
        // Bit 7 of the first byte marks the default, turning a pointer record's 0x40 into 0xC0.
        if (end == WarpEnd::Default && i + 1 == warps.size()) r[0] |= 0x80;
        blob.insert(blob.end(), r.begin(), r.end());
    }
    // The end mark is padded to four bytes like every other record. A list that ends with None
    // gets no mark at all, so whatever comes next in the blob follows directly.
    if (end == WarpEnd::NoDefault) blob.insert(blob.end(), {0xFF, 0, 0, 0});
    return true;
}

bool PlaceWarps(LayoutContext& ctx, const ContentsDesc& c, const ContentTables& t) {
    // Destinations first: every target must name one.
    std::array<int, 8> destTables{};
    // Each group gets its own table of 3-byte destinations; a warp's destIndex counts in entries,
    // so index 4 is 12 bytes in.
    for (int g = 0; g < 8; ++g) {
        Bytes table;
        for (const WarpDestinationDesc& d : c.destinations[static_cast<size_t>(g)])
            table.insert(table.end(), {d.room, d.yx, static_cast<uint8_t>((d.param << 4) | (d.transition & 0xF))});
        destTables[static_cast<size_t>(g)] = Place(ctx, kWarpBank, table, "warp destinations " + std::to_string(g));
        if (destTables[static_cast<size_t>(g)] < 0) return false;
    }
    if (!ctx.image.WriteAt({kWarpBank, t.warpDestTable}, GroupTable(destTables), "warp destination table"))
        return false;
    // The group is tested first because it indexes the destinations in the second test.
    const auto targetOk = [&](const WarpTargetDesc& target) {
        return target.destGroup < 8 && target.destIndex < c.destinations[target.destGroup].size();
    };

    // Sizes do not depend on addresses: lay out once with zero pointers, then again.
    Bytes blob;
    std::vector<int> positionStarts, mainStarts;
    int base = 0;
    // The first pass runs with base 0, so both start lists hold plain offsets; the second adds the
    // address Place returned and they become final pointers. Position lists come before main lists
    // because pointer records look up positionStarts.
    for (int pass = 0; pass < 2; ++pass) {
        blob.clear();
        positionStarts.clear();
        mainStarts.clear();
        for (const PositionListDesc& list : c.positionLists) {
            if (list.end == WarpEnd::NoDefault && !t.noDefaultEnd) return ctx.Fail("only Ages ends warp lists with 0xFF");
            // With base 0x5000, a first list of two warps and a NoDefault ending takes 12 bytes,
            // so the second starts at 0x500C.
            positionStarts.push_back(base + static_cast<int>(blob.size()));
            for (const PositionWarpDesc& w : list.warps)
                if (!targetOk(w.target)) return ctx.Fail("a position warp names a missing destination");
            if (!AppendList(ctx, blob, list.warps, list.end,
                            [](const PositionWarpDesc& w) { return WarpRecord(0, w.yx, w.target); }))
                return false;
        }
        for (const MainListDesc& list : c.mainLists) {
            if (list.end == WarpEnd::None) return ctx.Fail("a main warp list needs an ending");
            if (list.end == WarpEnd::NoDefault && !t.noDefaultEnd) return ctx.Fail("only Ages ends warp lists with 0xFF");
            mainStarts.push_back(base + static_cast<int>(blob.size()));
            // The record callback can only return bytes, so it reports a bad warp through this
            // flag. The blob may then hold a malformed record, but it is dropped when the function
            // fails.
            bool ok = true;
            if (!AppendList(ctx, blob, list.warps, list.end, [&](const MainWarpDesc& w) {
                    if (w.kind == MainWarpDesc::Pointer) {
                        if (w.list < 0 || w.list >= static_cast<int>(c.positionLists.size())) {
                            ok = false;
                            return Bytes{0x40, w.room, 0, 0};
                        }
                        const int at = pass == 0 ? 0 : positionStarts[static_cast<size_t>(w.list)];
                        return Bytes{0x40, w.room, static_cast<uint8_t>(at & 0xFF), static_cast<uint8_t>(at >> 8)};
                    }
                    if (!targetOk(w.target)) ok = false;
                    const uint8_t mask = w.kind == MainWarpDesc::Edge ? (w.mask & 0xF) : 0;
                    // An edge warp without mask bits would get first byte 0, the same as a warp
                    // that is not an edge one.
                    if (w.kind == MainWarpDesc::Edge && mask == 0) ok = false;
                    return WarpRecord(mask, w.room, w.target);
                }))
                return false;
            if (!ok) return ctx.Fail("a main warp record is malformed (edge mask 0, missing list or destination)");
        }
        if (pass == 0) {
            // This claims the room and fixes the base; the bytes still contain zero pointers.
            // Patch later overwrites them with the second pass's blob of equal length. A blob
            // without any records is placed as a single 0xFF.
            base = Place(ctx, kWarpBank, blob.empty() ? Bytes{0xFF} : blob, "warp lists");
            if (base < 0) return false;
        }
    }
    ctx.image.Patch({kWarpBank, base}, blob);
    std::array<int, 8> mains{};
    for (int g = 0; g < 8; ++g) {
        const int index = c.mainListOfGroup[static_cast<size_t>(g)];
        if (index < 0 || index >= static_cast<int>(mainStarts.size())) return ctx.Fail("main warp list index out of range");
        mains[static_cast<size_t>(g)] = mainStarts[static_cast<size_t>(index)];
    }
    return ctx.image.WriteAt({kWarpBank, t.warpSourceTable}, GroupTable(mains), "warp source table");
}

// Bytes between an opcode and its first entry, chosen by the low half of the opcode alone, so 0xF6
// and 0x06 both take three. For 3 to 5 they are the pointer, which PlaceObjects writes itself
// without looking at the op's header.
int HeaderSize(uint8_t op, bool itemDrops) {
    switch (op & 0xF) {
        case 0x0: return 1;
        case 0x3: case 0x4: case 0x5: return 2;
        case 0x6: return 3;
        case 0x7: return 1;
        case 0xA: return itemDrops ? 1 : 0;
        default: return 0;
    }
}
// Zero means the opcode takes no entries: PlaceObjects then refuses any that are given and leaves
// the run out of its read-back check.
int EntrySize(uint8_t op, bool itemDrops) {
    switch (op & 0xF) {
        case 0x1: return 2;
        case 0x2: return 4;
        case 0x7: return 4;
        case 0x8: return 3;
        case 0x9: return 6;
        case 0xA: return itemDrops ? 2 : 0;
        default: return 0;
    }
}
// Whether a byte starts another entry of the opcode (the engine's repeat test).
bool Repeats(uint8_t op, uint8_t b) {
    // The opcodes differ in what stops them: 0x85 continues a run of opcode 1, being below 0xF0,
    // but ends a run of opcode 7, having bit 7 set.
    switch (op & 0xF) {
        case 0x1: case 0x2: case 0x9: return b < 0xF0;
        case 0x7: case 0x8: case 0xA: return !(b & 0x80);
        default: return false;
    }
}

bool PlaceObjects(LayoutContext& ctx, const ContentsDesc& c, const ContentTables& t) {
    const bool itemDrops = t.itemDrops;
    // Entry runs to check once the whole blob is known: where the entries
    // start, how many, how long, and the opcode.
    struct Run { size_t at; size_t count; int size; uint8_t op; };
    std::vector<Run> runs;
    Bytes blob;
    std::vector<int> starts;
    int base = 0;
    // Both passes write the same bytes, with pointers left at zero; the second only adds the base
    // to the stream starts. A pointer may name a later stream, so none can be filled in before all
    // starts are known.
    for (int pass = 0; pass < 2; ++pass) {
        blob.clear();
        runs.clear();
        starts.clear();
        for (size_t s = 0; s < c.objectStreams.size(); ++s) {
            starts.push_back(base + static_cast<int>(blob.size()));
            const ObjectStreamDesc& stream = c.objectStreams[s];
            for (const ObjectOpDesc& op : stream.ops) {
                // Only the low half selects the form, so without this test 0xFE and 0xFF would
                // pass as opcodes.
                if (op.opcode >= 0xFE) return ctx.Fail("0xFE and 0xFF end a stream; they are no opcode");
                blob.push_back(op.opcode);
                const int low = op.opcode & 0xF;
                if (low >= 3 && low <= 5) {
                    if (op.target < 0 || op.target >= static_cast<int>(c.objectStreams.size()))
                        return ctx.Fail("an object pointer names a missing stream");
                    PutWordLE(blob, 0);  // filled in below
                } else {
                    if (static_cast<int>(op.header.size()) != HeaderSize(op.opcode, itemDrops))
                        return ctx.Fail("object opcode " + Hex(op.opcode, 2) + " takes " +
                                        std::to_string(HeaderSize(op.opcode, itemDrops)) + " header bytes");
                    blob.insert(blob.end(), op.header.begin(), op.header.end());
                }
                const int size = EntrySize(op.opcode, itemDrops);
                if (size == 0 && !op.entries.empty()) return ctx.Fail("object opcode " + Hex(op.opcode, 2) + " has no entries");
                // Recorded even without entries, because the byte after such an opcode must not
                // look like an entry either.
                runs.push_back({blob.size(), op.entries.size(), size, op.opcode});
                for (const Bytes& e : op.entries) {
                    if (static_cast<int>(e.size()) != size) return ctx.Fail("an object entry has the wrong size");
                    blob.insert(blob.end(), e.begin(), e.end());
                }
            }
            // An end of 0 writes no byte, so the stream continues into the next one, or the last
            // into the shared 0xFF below.
            if (stream.end != 0) blob.push_back(stream.end);
        }
        starts.push_back(base + static_cast<int>(blob.size()));  // the empty stream of rooms not listed
        blob.push_back(0xFF);
        if (pass == 0) {
            base = Place(ctx, t.objectStreamBank, blob, "object streams");
            if (base < 0) return false;
        }
    }
    // Pointers, now that every stream has its address.
    size_t at = 0;
    for (const ObjectStreamDesc& stream : c.objectStreams) {
        for (const ObjectOpDesc& op : stream.ops) {
            ++at;
            const int low = op.opcode & 0xF;
            if (low >= 3 && low <= 5) {
                const int target = starts[static_cast<size_t>(op.target)];
                blob[at] = static_cast<uint8_t>(target & 0xFF);
                blob[at + 1] = static_cast<uint8_t>(target >> 8);
                at += 2;
            } else {
                at += op.header.size();
            }
            at += op.entries.size() * static_cast<size_t>(EntrySize(op.opcode, itemDrops));
        }
        if (stream.end != 0) ++at;
    }
    for (const Run& run : runs) {
        if (run.size == 0) continue;  // one-only and bad opcodes
        // The loop goes one step past the last entry: each entry's first byte must repeat and the
        // byte after the run must not. Two opcode 1 entries of 2 bytes are tested at offsets 0, 2
        // and 4, and the byte at 4 has to be 0xF0 or more.
        for (size_t i = 0; i <= run.count; ++i) {
            const size_t p = run.at + i * static_cast<size_t>(run.size);
            const uint8_t b = p < blob.size() ? blob[p] : 0xFF;
            if (Repeats(run.op, b) != (i < run.count))
                return ctx.Fail("object entries of opcode " + Hex(run.op, 2) + " at stream offset " +
                                std::to_string(run.at) + " would not read back as " + std::to_string(run.count));
        }
    }
    ctx.image.Patch({t.objectStreamBank, base}, blob);

    std::array<int, 8> tables{};
    std::vector<int> tableAt;
    for (const std::map<int, int>& rooms : c.objectTables) {
        // A table covers all 256 rooms with one word each, 512 bytes in total, so the game's room
        // number can index it directly.
        Bytes table;
        for (int r = 0; r < 256; ++r) {
            const auto it = rooms.find(r);
            // The last start is the lone 0xFF added after the described streams.
            int stream = starts.back();
            if (it != rooms.end()) {
                if (it->second < 0 || it->second >= static_cast<int>(c.objectStreams.size()))
                    return ctx.Fail("a room names a missing object stream");
                stream = starts[static_cast<size_t>(it->second)];
            }
            PutWordLE(table, stream);
        }
        tableAt.push_back(Place(ctx, t.objectTableBank, table, "object room table"));
        if (tableAt.back() < 0) return false;
    }
    for (int g = 0; g < 8; ++g) {
        const int index = c.objectTableOfGroup[static_cast<size_t>(g)];
        if (index < 0 || index >= static_cast<int>(tableAt.size())) return ctx.Fail("object table index out of range");
        tables[static_cast<size_t>(g)] = tableAt[static_cast<size_t>(index)];
    }
    return ctx.image.WriteAt({t.objectTableBank, t.objectGroupTable}, GroupTable(tables), "object group table");
}

}  // namespace

void ReserveContentsTables(LayoutContext& ctx) {
    if (!ctx.desc.contents) return;
    const ContentTables& t = ContentTablesFor(ctx.desc.game);
    if (ctx.image.BankCount() <= t.collectionBank) return;  // reported by LayOutContents
    // General data stays out of the banks whose tables hold 16-bit pointers.
    for (int bank : {int{t.chestBank}, int{t.objectTableBank}, int{t.objectStreamBank}, int{t.collectionBank}})
        ctx.image.ReserveBank(bank);
    // Sixteen bytes are eight group pointers. The treasure and collection tables are claimed for
    // all 256 ids, however few are described, since both are indexed by id.
    ctx.image.Reserve({t.chestBank, t.chestGroupTable}, 16);
    ctx.image.Reserve({t.chestBank, t.treasureTable}, 4 * 256);
    ctx.image.Reserve({t.collectionBank, t.collectionTable}, 3 * 256);
    ctx.image.Reserve({kWarpBank, t.warpSourceTable}, 16);
    ctx.image.Reserve({kWarpBank, t.warpDestTable}, 16);
    ctx.image.Reserve({t.objectTableBank, t.objectGroupTable}, 16);
}

bool LayOutContents(LayoutContext& ctx) {
    if (!ctx.desc.contents) return true;
    const ContentTables& t = ContentTablesFor(ctx.desc.game);
    // Banks count from 0, so using bank 5 takes 6 banks.
    if (ctx.image.BankCount() <= t.collectionBank)
        return ctx.Fail("room contents need " + std::to_string(t.collectionBank + 1) + " banks");
    const ContentsDesc& c = *ctx.desc.contents;
    return PlaceChests(ctx, c, t) && PlaceWarps(ctx, c, t) && PlaceObjects(ctx, c, t);
}

}  // namespace quillot::cart

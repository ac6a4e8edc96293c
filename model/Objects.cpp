// The object stream of a room: opcodes with repeated entries, pointers to
// shared sub-lists (plain, before-event, after-event), condition masks that
// combine with the caller's, and the entries whose Y/X bytes are not a
// pixel position.

#include <cstdio>
#include <map>

#include "model/ContentTables.h"
#include "model/RomReader.h"
#include "model/RoomContents.h"

namespace quillot {
namespace {

// Decodes a room's object stream into a RoomObjects. ReadObjects finds the stream's address
// through a table of groups and then one of rooms, and StreamParser walks the stream, appending an
// object for each entry. Sub-list opcodes call Parse again with the mask in force, while the step
// count, the chain of open sub-lists and the output belong to the parser, so the limits hold for
// the room as a whole. An error ends the room but keeps the objects already read. ReadGroupObjects
// does this for a whole group and parses each distinct stream once.
constexpr int kMaxDepth = 8;      // the games nest one level
constexpr int kMaxSteps = 0x400;   // opcodes and entries of one room, all sub-lists included
constexpr size_t kMaxEntries = 128;  // far more objects than the game has slots for

std::string Where(unsigned bank, int64_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", bank & 0xFF, static_cast<unsigned>(address & 0xFFFF));
    return text;
}

// Entries whose Y byte is a packed metatile YX, or whose Y/X bytes are no
// position at all.
ObjectPlace PlaceOf(GameId game, ObjectKind kind, uint8_t id, uint8_t subid) {
    const bool ages = game == Ages;
    if (kind == ObjectKind::Interaction) {
        if (id == 0x1E || id == 0x78 || id == 0x7D || (id == 0x7E && subid == 0x01)) return ObjectPlace::PackedYX;
        if (ages && (id == 0x23 || (id == 0xDC && subid == 0x08))) return ObjectPlace::PackedYX;
    } else if (kind == ObjectKind::Enemy) {
        if (id == 0x0E && (subid == 0x03 || subid == 0x04)) return ObjectPlace::PackedYX;
        if (id == 0x1D || id == 0x5A || (id == 0x28 && subid == 0) || (id == 0x35 && subid == 0) ||
            (id == 0x50 && subid <= 1) || (id == 0x52 && subid <= 2))
            return ObjectPlace::NotPosition;
        if (ages && (id == 0x0F || id == 0x62 || id == 0x63)) return ObjectPlace::NotPosition;
    } else if (kind == ObjectKind::Part) {
        if (id == 0x08) return ObjectPlace::NotPosition;
    }
    // Kinds and ids not singled out above end here. EmitTile takes this answer as a metatile
    // position, since it asks only about NotPosition.
    return ObjectPlace::Pixel;
}

// Serves one room: the step count and the sub-list chain are never reset, so each stream needs a
// new parser. The output is held by reference and must outlive it.
class StreamParser {
public:
    StreamParser(const GameData& game, RoomObjects& out)
        : game_(game.Game()), t_(ContentTablesFor(game.Game())), rom_(game.Image()), out_(out) {}

    // False when parsing of the room is over (0xFF, or an error).
    bool Parse(int64_t addr, std::optional<uint8_t> inherited) {
        // A local copy, so mask opcodes inside a sub-list leave the caller's mask as it was when
        // the sub-list returns.
        std::optional<uint8_t> mask = inherited;
        while (Step()) {
            const uint8_t b = Rd(addr);
            // FE ends this list only, and the caller goes on after its pointer; FF ends the room
            // from any depth.
            if (b == 0xFE) return true;
            if (b == 0xFF) return false;
            const int64_t opAt = addr++;
            const uint8_t op = b & 0x0F;
            switch (op) {
                case 0x0: {
                    const uint8_t m = Rd(addr++);
                    // Combines with the inherited mask, not with the one set before it in this
                    // list. Inherited 0F and then 3C gives 0C; a later 03 gives 03, not 00.
                    mask = inherited ? static_cast<uint8_t>(m & *inherited) : m;
                    break;
                }
                case 0x1:
                    // The byte that ends the run is not consumed: the outer loop reads it as the
                    // next opcode. Testing it before Step keeps it from counting as an entry.
                    while (Rd(addr) < 0xF0 && Step()) {
                        Emit(ObjectKind::Interaction, op, addr, Rd(addr), Rd(addr + 1), mask);
                        addr += 2;
                    }
                    break;
                case 0x2:
                    while (Rd(addr) < 0xF0 && Step()) {
                        EmitAt(ObjectKind::Interaction, op, addr, Rd(addr), Rd(addr + 1), Rd(addr + 2), Rd(addr + 3), mask);
                        addr += 4;
                    }
                    break;
                case 0x3: case 0x4: case 0x5: {
                    const uint16_t target = rom_.Word(t_.objectStreamBank, addr);
                    addr += 2;
                    // Only sub-lists still open are in the chain, so using one twice in a row is
                    // allowed. The room's own stream is not in it, so a pointer back to that is
                    // caught one level later.
                    for (const ObjectVia& v : via_)
                        if (v.address == target) return Fail("pointer cycle at " + Where(t_.objectStreamBank, opAt));
                    if (via_.size() >= kMaxDepth) return Fail("sub-lists nested too deep at " + Where(t_.objectStreamBank, opAt));
                    // Pushed before the recursion because Emit copies the chain into every object,
                    // and popped after it so that later entries of this list don't carry it.
                    via_.push_back({op, target});
                    const bool more = Parse(target, mask);
                    via_.pop_back();
                    // The sub-list met FF or an error, so the lists above it must stop too.
                    if (!more) return false;
                    break;
                }
                case 0x6: {
                    const uint8_t f = Rd(addr);
                    // A single entry, with no Step of its own: the opcode's Step has already made
                    // sure there is room for one more object. The first byte holds flags in its
                    // low five bits and the count in its top three, so 65 means flags 5, count 3.
                    RoomObject& o = Emit(ObjectKind::RandomEnemy, op, addr, Rd(addr + 1), Rd(addr + 2), mask);
                    o.flags = f & 0x1F;
                    o.count = f >> 5;
                    addr += 3;
                    break;
                }
                case 0x7: {
                    // One flags byte serves the whole run, and here any byte with bit 7 set ends
                    // it.
                    const uint8_t f = Rd(addr++);
                    while (!(Rd(addr) & 0x80) && Step()) {
                        EmitAt(ObjectKind::Enemy, op, addr, Rd(addr), Rd(addr + 1), Rd(addr + 2), Rd(addr + 3), mask).flags = f;
                        addr += 4;
                    }
                    break;
                }
                case 0x8:
                    while (!(Rd(addr) & 0x80) && Step()) {
                        EmitTile(ObjectKind::Part, op, addr, Rd(addr), Rd(addr + 1), Rd(addr + 2), mask);
                        addr += 3;
                    }
                    break;
                case 0x9:
                    while (Rd(addr) < 0xF0 && Step()) {
                        const uint8_t type = Rd(addr);
                        if (type > 2) return Fail("bad object type " + Hex(type) + " at " + Where(t_.objectStreamBank, addr));
                        const ObjectKind kind = type == 0 ? ObjectKind::Interaction
                                                          : type == 1 ? ObjectKind::Enemy : ObjectKind::Part;
                        // Byte 3 of the six is var03, which puts Y and X at bytes 4 and 5.
                        EmitAt(kind, op, addr, Rd(addr + 1), Rd(addr + 2), Rd(addr + 4), Rd(addr + 5), mask).var03 =
                            Rd(addr + 3);
                        addr += 6;
                    }
                    break;
                case 0xA:
                    // A game without item drops falls through to the bad opcode error.
                    if (t_.itemDrops) {
                        const uint8_t f = Rd(addr++);
                        while (!(Rd(addr) & 0x80) && Step()) {
                            // The id is fixed; the entry's two bytes are the subid and the
                            // metatile.
                            EmitTile(ObjectKind::ItemDrop, op, addr, 0x59, Rd(addr), Rd(addr + 1), mask).flags = f;
                            addr += 2;
                        }
                        break;
                    }
                    [[fallthrough]];
                default:
                    return Fail("bad opcode " + Hex(b) + " at " + Where(t_.objectStreamBank, opAt));
            }
        }
        // An inner loop stopped by Step also ends up here, because the outer Step then fails as
        // well.
        return Fail("too many entries");
    }

private:
    static std::string Hex(uint8_t value) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", value);
        return text;
    }
    uint8_t Rd(int64_t address) const { return rom_.Byte(t_.objectStreamBank, address); }
    bool Step() { return ++steps_ <= kMaxSteps && out_.objects.size() < kMaxEntries; }
    // Keeps the first reason only, and returns false so that callers can end the parse with it.
    bool Fail(const std::string& why) {
        if (out_.error.empty()) out_.error = why;
        return false;
    }

    // The reference points into the output vector, and the next Emit may move it: set further
    // fields at once.
    RoomObject& Emit(ObjectKind kind, uint8_t op, int64_t at, uint8_t id, uint8_t subid,
                     std::optional<uint8_t> mask) {
        RoomObject o;
        o.kind = kind;
        o.op = op;
        o.id = id;
        o.subid = subid;
        o.mask = mask;
        o.via = via_;
        o.address = static_cast<uint16_t>(at);
        out_.objects.push_back(o);
        return out_.objects.back();
    }
    // An entry with pixel Y and X bytes (which a few objects use otherwise).
    RoomObject& EmitAt(ObjectKind kind, uint8_t op, int64_t at, uint8_t id, uint8_t subid, uint8_t y, uint8_t x,
                       std::optional<uint8_t> mask) {
        RoomObject& o = Emit(kind, op, at, id, subid, mask);
        o.rawY = y;
        o.rawX = x;
        o.place = PlaceOf(game_, kind, id, subid);
        if (o.place == ObjectPlace::Pixel) {
            o.y = y;
            o.x = x;
        } else if (o.place == ObjectPlace::PackedYX) {
            // The middle of the 16-pixel metatile: 35 gives y = 30h + 8 = 56 and x = 5 * 16 + 8 =
            // 88.
            o.y = (y & 0xF0) + 8;
            o.x = (y & 0x0F) * 16 + 8;
        }
        return o;
    }
    // An entry placed on a metatile YX.
    RoomObject& EmitTile(ObjectKind kind, uint8_t op, int64_t at, uint8_t id, uint8_t subid, uint8_t yx,
                         std::optional<uint8_t> mask) {
        RoomObject& o = Emit(kind, op, at, id, subid, mask);
        o.rawY = yx;
        o.place = PlaceOf(game_, kind, id, subid) == ObjectPlace::NotPosition ? ObjectPlace::NotPosition
                                                                              : ObjectPlace::Metatile;
        if (o.place == ObjectPlace::Metatile) {
            o.y = (yx & 0xF0) + 8;
            o.x = (yx & 0x0F) * 16 + 8;
        }
        return o;
    }

    GameId game_;
    const ContentTables& t_;
    RomReader rom_;
    RoomObjects& out_;
    std::vector<ObjectVia> via_;
    int steps_ = 0;
};

// The mask keeps the index within eight entries of two bytes, whatever group is passed.
uint16_t ObjectRoomTable(const GameData& game, int group) {
    const ContentTables& t = ContentTablesFor(game.Game());
    return RomReader(game.Image()).Word(t.objectTableBank, t.objectGroupTable + 2 * int64_t{group & 7});
}

}  // namespace

// A group or room out of range gives an empty result without an error text; a failed parse is told
// by the error field alone.
RoomObjects ReadObjects(const GameData& game, int group, int room) {
    RoomObjects objects;
    if (group < 0 || group >= kContentGroups || room < 0 || room >= kRoomsPerGroup) return objects;
    const ContentTables& t = ContentTablesFor(game.Game());
    objects.stream = RomReader(game.Image()).Word(t.objectTableBank, ObjectRoomTable(game, group) + 2 * int64_t{room});
    StreamParser(game, objects).Parse(objects.stream, std::nullopt);
    return objects;
}

std::vector<RoomObjects> ReadGroupObjects(const GameData& game, int group) {
    std::vector<RoomObjects> rooms(kRoomsPerGroup);
    if (group < 0 || group >= kContentGroups) return rooms;
    const ContentTables& t = ContentTablesFor(game.Game());
    const RomReader rom(game.Image());
    const uint16_t table = ObjectRoomTable(game, group);
    // A stream's parse depends on its address alone.
    std::map<uint16_t, size_t> parsedBy;
    for (int room = 0; room < kRoomsPerGroup; ++room) {
        const uint16_t stream = rom.Word(t.objectTableBank, table + 2 * int64_t{room});
        // emplace leaves an existing entry alone, so the map names the first room with this
        // stream. If rooms 3 and 7 share one, room 7 copies room 3's result, error included.
        const auto [earlier, first] = parsedBy.emplace(stream, static_cast<size_t>(room));
        RoomObjects& objects = rooms[static_cast<size_t>(room)];
        if (!first) {
            objects = rooms[earlier->second];
            continue;
        }
        objects.stream = stream;
        StreamParser(game, objects).Parse(stream, std::nullopt);
    }
    return rooms;
}

// The lowest earlier group whose room table is at the same address, or -1 when there is none, as
// for group 0.
int ObjectTableSharedWith(const GameData& game, int group) {
    const uint16_t table = ObjectRoomTable(game, group);
    for (int earlier = 0; earlier < group && earlier < kContentGroups; ++earlier)
        if (ObjectRoomTable(game, earlier) == table) return earlier;
    return -1;
}

}  // namespace quillot

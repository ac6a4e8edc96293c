/*
 * Derives, from a cartridge description alone, the text lines that reading a room's chests, warps
 * and objects should give. Each entry point looks up the list or table its group selects, walks it
 * in reading order, carries on into the next list where an ending is absent, and appends one line
 * per hit. Chests and warps are simple loops over two shared text helpers, while objects need a
 * recursive walker that follows sub-list jumps. Group, list and destination indices are used as
 * given, so the description must be consistent before it comes here.
 */
#include "tests/cartbuilder/ContentsOracle.h"

#include <cstdio>
#include <optional>

namespace quillot::cart {
namespace {

// Counts open sub-list jumps, not streams: eight may be nested, and a ninth gives an error line.
// The room's own stream is not counted.
constexpr int kDepthLimit = 8;

// The mask keeps the text at two digits even when the int is wider than a byte.
std::string H2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Takes each nibble as a decimal digit, highest first, so 0x0150 with four digits becomes 150.
// Nibbles above `digits` are ignored.
int FromBcd(unsigned value, int digits) {
    int result = 0;
    for (int d = digits - 1; d >= 0; --d) result = result * 10 + static_cast<int>((value >> (4 * d)) & 0xF);
    return result;
}

std::string Meaning(const ContentsDesc& c, int id, int subid) {
    const auto it = c.treasures.find(id);
    if (it == c.treasures.end() || it->second.nullPointer) return "unknown";
    const TreasureDesc& t = it->second;
    // A single record serves every sub-id, so the sub-id is only checked against the table when
    // there is no such record. Past the table's end the meaning is unknown.
    if (!t.record && subid >= static_cast<int>(t.bySubid.size())) return "unknown";
    const TreasureRecordDesc& r = t.record ? *t.record : t.bySubid[static_cast<size_t>(subid)];
    switch (t.collectionMode & 0xF) {
        // Parameters past the table take its last entry: 7 picks 0x0030 and gives 30, while 25 is
        // held to 20 and gives 999.
        case 0xE: return "rupees=" + std::to_string(FromBcd(c.rupeeValues[r.param > 20 ? 20 : r.param], 4));
        // The parameter is decimal-coded here, so 0x10 means ten; the ring, level and added cases
        // below print the plain binary value instead.
        case 0x4: case 0xD: case 0xF: return "count=" + std::to_string(FromBcd(r.param, 2));
        case 0x9: return r.param == 0xFF ? "random-ring" : "ring=" + std::to_string(r.param);
        case 0x8: case 0x5: return "level=" + std::to_string(r.param);
        case 0xA: case 0xC: return "added=" + std::to_string(r.param);
        default: return "none";
    }
}

// The group is cut to 0-7, but the index is not checked, so it must name an existing destination
// of that group. The leading space lets callers append the result directly.
std::string Destination(const ContentsDesc& c, const WarpTargetDesc& t) {
    const WarpDestinationDesc& d = c.destinations[t.destGroup & 7][t.destIndex];
    return " -> " + std::to_string(t.destGroup & 7) + ":" + H2(d.room) + " " + H2(d.yx) + " p" +
           std::to_string(d.param) + " t" + std::to_string(d.transition);
}

// Keeps references to the description and the output, so both must outlive the walk. The chain of
// open jumps is pushed and popped around each recursion, which leaves it balanced even when the
// walk stops early.
class ObjectWalk {
public:
    ObjectWalk(GameId game, const ContentsDesc& c, std::vector<std::string>& out) : ages_(game == Ages), c_(c), out_(out) {}

    // False when the room's list is over.
    bool Walk(size_t stream, std::optional<int> inherited) {
        std::optional<int> mask = inherited;
        // A stream whose end is neither 0xFE nor 0xFF falls through to the next one, and the
        // current mask goes with it.
        for (size_t s = stream; s < c_.objectStreams.size(); ++s) {
            const ObjectStreamDesc& desc = c_.objectStreams[s];
            for (const ObjectOpDesc& op : desc.ops) {
                const int low = op.opcode & 0xF;
                switch (low) {
                    // Combines with the inherited mask, not with the last one set in this stream.
                    // With 0x0F inherited, 0x3C gives 0x0C and a later 0x03 gives 0x03, not 0. The
                    // caller's own mask is untouched, as it is passed by value.
                    case 0x0: mask = inherited ? (op.header[0] & *inherited) : op.header[0]; break;
                    case 0x1: case 0x2: case 0x7: case 0x8:
                        for (const Bytes& e : op.entries) Entry(op, e, mask);
                        break;
                    case 0x9:
                        for (const Bytes& e : op.entries) {
                            // Must come before Entry, which uses this byte as an index into three
                            // names. Entries already written stay in front of the error line.
                            if (e[0] > 2) return Error();
                            Entry(op, e, mask);
                        }
                        break;
                    case 0xA:
                        if (!ages_) return Error();
                        for (const Bytes& e : op.entries) Entry(op, e, mask);
                        break;
                    case 0x3: case 0x4: case 0x5: {
                        // A target that is already open would recurse without end, so it ends the
                        // list as bad data. Using the same target twice one after the other is
                        // fine, since it is popped in between.
                        for (const auto& v : via_)
                            if (v.second == op.target) return Error();
                        if (via_.size() >= kDepthLimit) return Error();
                        via_.push_back({low, op.target});
                        const bool more = Walk(static_cast<size_t>(op.target), mask);
                        via_.pop_back();
                        // A false result means the whole room is over, not just the sub-list, so
                        // it is passed up through every level.
                        if (!more) return false;
                        break;
                    }
                    case 0x6: {
                        // The first header byte holds two values: 0x62 gives a count of 3 from its
                        // top three bits and flags 02 from the lower five.
                        std::string line = "random op=6 " + H2(op.header[1]) + ":" + H2(op.header[2]) +
                                           " flags=" + H2(op.header[0] & 0x1F) + " count=" +
                                           std::to_string(op.header[0] >> 5);
                        out_.push_back(line + Tail(mask));
                        break;
                    }
                    default: return Error();
                }
            }
            // Only this ending lets the calling stream go on with the opcode after its jump.
            if (desc.end == 0xFE) return true;
            if (desc.end == 0xFF) return false;
        }
        return false;  // the empty stream after the last one
    }

private:
    // Returning false lets a caller write the line and stop all outer levels in one statement.
    bool Error() {
        out_.push_back("error");
        return false;
    }
    // Mask and jump chain come last on every object line, outermost jump first, as in " mask=0C
    // via=3,4". A mask of 0 is still printed; only an unset one is left out.
    std::string Tail(std::optional<int> mask) const {
        std::string tail;
        if (mask) tail += " mask=" + H2(*mask);
        if (!via_.empty()) {
            tail += " via=";
            for (size_t i = 0; i < via_.size(); ++i) tail += (i ? "," : "") + std::to_string(via_[i].first);
        }
        return tail;
    }
    void Entry(const ObjectOpDesc& op, const Bytes& e, std::optional<int> mask) {
        const int low = op.opcode & 0xF;
        std::string line;
        switch (low) {
            case 0x1: line = "interaction op=1 " + H2(e[0]) + ":" + H2(e[1]); break;
            case 0x2: line = "interaction op=2 " + H2(e[0]) + ":" + H2(e[1]) + " y=" + H2(e[2]) + " x=" + H2(e[3]); break;
            case 0x7:
                line = "enemy op=7 " + H2(e[0]) + ":" + H2(e[1]) + " y=" + H2(e[2]) + " x=" + H2(e[3]) +
                       " flags=" + H2(op.header[0]);
                break;
            case 0x8: line = "part op=8 " + H2(e[0]) + ":" + H2(e[1]) + " yx=" + H2(e[2]); break;
            case 0x9: {
                static const char* const kinds[] = {"interaction", "enemy", "part"};
                // The entry stores var03 before y and x, but the line prints it last, hence the
                // index order 4, 5, 3.
                line = std::string(kinds[e[0]]) + " op=9 " + H2(e[1]) + ":" + H2(e[2]) + " y=" + H2(e[4]) +
                       " x=" + H2(e[5]) + " var03=" + H2(e[3]);
                break;
            }
            case 0xA: line = "drop op=A 59:" + H2(e[0]) + " yx=" + H2(e[1]) + " flags=" + H2(op.header[0]); break;
            default: break;
        }
        out_.push_back(line + Tail(mask));
    }

    bool ages_;
    const ContentsDesc& c_;
    std::vector<std::string>& out_;
    std::vector<std::pair<int, int>> via_;  // opcode, stream
};

}  // namespace

// The first record for the room is marked used and later ones unused. That flag outlives the step
// into a following list, so a match found by running on is unused if an earlier list already had
// one.
std::vector<std::string> ExpectedChests(GameId, const ContentsDesc& c, int group, int room) {
    std::vector<std::string> lines;
    bool seen = false;
    for (size_t list = static_cast<size_t>(c.chestListOfGroup[static_cast<size_t>(group)]); list < c.chestLists.size();
         ++list) {
        for (const ChestRecordDesc& r : c.chestLists[list].chests) {
            if (r.room != room) continue;
            lines.push_back("chest yx=" + H2(r.yx) + " " + H2(r.treasure) + ":" + H2(r.subid) +
                            (seen ? " unused " : " used ") + Meaning(c, r.treasure, r.subid));
            seen = true;
        }
        if (c.chestLists[list].terminated) break;
    }
    return lines;
}

std::vector<std::string> ExpectedWarps(GameId, const ContentsDesc& c, int group, int room) {
    std::vector<std::string> lines;
    const MainListDesc& main = c.mainLists[static_cast<size_t>(c.mainListOfGroup[static_cast<size_t>(group)])];
    for (size_t i = 0; i < main.warps.size(); ++i) {
        const MainWarpDesc& w = main.warps[i];
        // Only a list that ends in a default has one, and it is the final record whichever room
        // that names. It shows up in the output only if its room matches.
        const bool last = main.end == WarpEnd::Default && i + 1 == main.warps.size();
        if (w.room == room) {
            if (w.kind == MainWarpDesc::Pointer) {
                bool ended = false;
                // Follows the pointed-to list and then its successors until one has an ending.
                // Every record read this way belongs to the room, and those beyond the first list
                // are marked run-on.
                for (size_t l = static_cast<size_t>(w.list); l < c.positionLists.size() && !ended; ++l) {
                    const PositionListDesc& list = c.positionLists[l];
                    for (size_t j = 0; j < list.warps.size(); ++j) {
                        const bool isDefault = list.end == WarpEnd::Default && j + 1 == list.warps.size();
                        lines.push_back("position room=" + H2(room) + " yx=" + H2(list.warps[j].yx) +
                                        Destination(c, list.warps[j].target) + (isDefault ? " default" : "") +
                                        (l != static_cast<size_t>(w.list) ? " run-on" : ""));
                    }
                    ended = list.end != WarpEnd::None;
                }
            } else if (w.kind == MainWarpDesc::Edge) {
                // The edge mask is printed in decimal, unlike the room beside it.
                lines.push_back("edge room=" + H2(room) + " mask=" + std::to_string(w.mask) + Destination(c, w.target) +
                                (last ? " default" : ""));
            } else {
                lines.push_back("screen room=" + H2(room) + Destination(c, w.target) + (last ? " default" : ""));
            }
        }
        if (last) break;
    }
    return lines;
}

std::vector<std::string> ExpectedObjects(GameId game, const ContentsDesc& c, int group, int room) {
    std::vector<std::string> lines;
    const std::map<int, int>& table = c.objectTables[static_cast<size_t>(c.objectTableOfGroup[static_cast<size_t>(group)])];
    const auto it = table.find(room);
    // A room absent from the table has an empty stream, so it gives no lines rather than an error.
    if (it == table.end()) return lines;
    // The walk starts with no mask, so none is printed until an opcode sets one. The result only
    // matters to nested walks and is dropped here.
    ObjectWalk(game, c, lines).Walk(static_cast<size_t>(it->second), std::nullopt);
    return lines;
}

}  // namespace quillot::cart

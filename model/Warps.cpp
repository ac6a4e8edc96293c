// Warp sources (main lists, pointed position lists with their three kinds
// of ending) and warp destinations, read as the game walks them.

#include <algorithm>
#include <set>

#include "model/ContentTables.h"
#include "model/RomReader.h"
#include "model/RoomContents.h"

namespace quillot {
namespace {

constexpr int kMaxWarpRecords = 0x4000 / 4;  // a whole bank of records: the most one group may read
// These two bits share the first byte with the corner mask in the low nibble. An end byte of 0xFF
// has both bits set, so where the tables use such an end it must be tested before either flag.
constexpr uint8_t kLastRecord = 0x80;
constexpr uint8_t kPointerRecord = 0x40;

// Keeps references to the game and its tables, so it must not outlive them. The members before the
// sets are initialised in declaration order, and MainList relies on t and rom being ready when the
// constructor body runs.
struct WarpLists {
    const GameData& game;
    const ContentTables& t;
    RomReader rom;
    std::set<uint16_t> mainStarts;
    std::set<uint16_t> pointedLists;  // every position list a main list points to

    explicit WarpLists(const GameData& g) : game(g), t(ContentTablesFor(g.Game())), rom(g.Image()) {
        // Starts and pointed lists are gathered for all groups, not just the one asked for,
        // because Expand can run past the end of one list into records that belong to another
        // group.
        for (int group = 0; group < kContentGroups; ++group) mainStarts.insert(MainList(group));
        for (int group = 0; group < kContentGroups; ++group) {
            int64_t p = MainList(group);
            for (int n = 0; n < kMaxWarpRecords; ++n, p += 4) {
                const uint8_t op = rom.Byte(kWarpBank, p);
                // Only tables with noDefaultEnd treat 0xFF as an end marker; elsewhere the byte
                // goes on to the flag tests below.
                if (op == 0xFF && t.noDefaultEnd) break;
                if (op & kPointerRecord) pointedLists.insert(rom.Word(kWarpBank, p + 2));
                if (op & kLastRecord) break;
            }
        }
    }

    uint16_t MainList(int group) const { return rom.Word(kWarpBank, t.warpSourceTable + 2 * group); }

    Warp Record(WarpKind kind, uint8_t room, int64_t p) const {
        Warp warp;
        warp.kind = kind;
        warp.room = room;
        warp.address = static_cast<uint16_t>(p);
        warp.isDefault = (rom.Byte(kWarpBank, p) & kLastRecord) != 0;
        warp.destIndex = rom.Byte(kWarpBank, p + 2);
        const uint8_t b3 = rom.Byte(kWarpBank, p + 3);
        // The last byte packs two values: 0x23 means destination group 2 and source transition 3.
        warp.destGroup = b3 >> 4;
        warp.sourceTransition = b3 & 0xF;
        warp.growthStage = game.Game() != Ages && warp.destGroup == 2;
        warp.to = ReadWarpDestination(game, warp.destGroup, warp.destIndex);
        return warp;
    }

    // The position records of a pointed list, following a list without an
    // ending into the records after it, up to the start of a main list.
    void Expand(uint8_t room, uint16_t list, bool reachable, std::vector<Warp>& out, int& budget) const {
        // Positions already answered in this list; a second record for the same position can never
        // be picked by a search that takes the first match.
        std::set<uint8_t> taken;
        bool runOn = false;
        // The output already holds warps from earlier lists, so this marks where the current
        // list's own begin.
        const size_t first = out.size();
        int64_t q = list;
        for (; budget > 0; --budget, q += 4) {
            // The starting address is exempt here and in the next test: it is itself in
            // pointedLists, and would otherwise mark the list as run on from its first record.
            if (q != list && mainStarts.count(static_cast<uint16_t>(q))) break;
            if (q != list && pointedLists.count(static_cast<uint16_t>(q))) runOn = true;
            const uint8_t op = rom.Byte(kWarpBank, q);
            if (op == 0xFF && t.noDefaultEnd) {
                // The list ended without a default record, which is known only now, so the flag is
                // written back onto the warps already added.
                for (size_t i = first; i < out.size(); ++i) out[i].noDefaultAfter = reachable;
                break;
            }
            if (op == 0xFF || (op & kPointerRecord)) break;
            // Records with corner bits are passed over without output, but their last-record bit
            // still ends the walk below.
            if ((op & 0x0F) == 0) {
                Warp warp = Record(WarpKind::Position, room, q);
                warp.yx = rom.Byte(kWarpBank, q + 1);
                warp.list = list;
                warp.runOn = runOn;
                // With two records at 0x34, the first is reachable and the second is not, unless
                // that second one is the last record, which serves as the default. None are
                // reachable if the list itself is not.
                warp.reachable = reachable && (warp.isDefault || taken.insert(*warp.yx).second);
                out.push_back(warp);
            }
            if (op & kLastRecord) break;
        }
    }

    std::vector<Warp> Group(int group) const {
        std::vector<Warp> warps;
        if (group < 0 || group >= kContentGroups) return warps;
        // Whole-screen and edge records are tracked apart, since one does not block the other; a
        // pointer record blocks both for its room.
        bool tileTaken[kRoomsPerGroup] = {};   // a whole-screen or pointer record came first
        uint8_t edgeTaken[kRoomsPerGroup] = {};  // corners an earlier edge record answers
        int64_t p = MainList(group);
        // Records of the main list and the lists it points to, together.
        for (int budget = kMaxWarpRecords; budget > 0; --budget, p += 4) {
            const uint8_t op = rom.Byte(kWarpBank, p);
            // Must precede the pointer test, which 0xFF would also pass.
            if (op == 0xFF && t.noDefaultEnd) break;
            const uint8_t room = rom.Byte(kWarpBank, p + 1);
            if (op & kPointerRecord) {
                // Expand takes the room's state as it stood before this record, so the flags are
                // set only afterwards. It also draws down the same budget, which bounds the main
                // list and its pointed lists together.
                Expand(room, rom.Word(kWarpBank, p + 2), !tileTaken[room], warps, budget);
                tileTaken[room] = true;
                edgeTaken[room] = 0x0F;  // an edge search ends at the pointer
            } else if (op & 0x0F) {
                Warp warp = Record(WarpKind::Edge, room, p);
                warp.mask = op & 0x0F;
                // An edge search stops at a last record before testing it.
                warp.reachable = !(op & kLastRecord) && (warp.mask & ~edgeTaken[room]) != 0;
                // Added after the test above, or each record would hide itself. If mask 0x03 came
                // first, a later 0x06 still has corner 0x04 to answer, while a later 0x01 has
                // nothing left.
                edgeTaken[room] |= warp.mask;
                warps.push_back(warp);
            } else {
                Warp warp = Record(WarpKind::Screen, room, p);
                // A default is reachable whatever came before it; other whole-screen records only
                // when first for their room.
                warp.reachable = warp.isDefault || !tileTaken[room];
                tileTaken[room] = true;
                warps.push_back(warp);
            }
            if (op & kLastRecord) break;
        }
        return warps;
    }
};

}  // namespace

WarpDestination ReadWarpDestination(const GameData& game, int destGroup, int destIndex) {
    const ContentTables& t = ContentTablesFor(game.Game());
    const RomReader rom(game.Image());
    // The table is picked with all four bits of the group nibble, but only the low three are
    // reported: nibble 0xA reads table 10 and gives group 2.
    const uint16_t table = rom.Word(kWarpBank, t.warpDestTable + 2 * int64_t{destGroup & 0xF});
    const int64_t r = table + 3 * int64_t{destIndex & 0xFF};
    WarpDestination to;
    to.group = destGroup & 7;
    to.room = rom.Byte(kWarpBank, r);
    to.yx = rom.Byte(kWarpBank, r + 1);
    // A byte of 0x4C gives param 4 and transition 12.
    to.param = rom.Byte(kWarpBank, r + 2) >> 4;
    to.transition = rom.Byte(kWarpBank, r + 2) & 0xF;
    to.address = static_cast<uint16_t>(r);
    return to;
}

// Each call builds a new WarpLists and so rescans the main lists of all groups; keep the result
// when several rooms are needed.
std::vector<Warp> ReadGroupWarps(const GameData& game, int group) { return WarpLists(game).Group(group); }

std::vector<Warp> ReadWarps(const GameData& game, int group, int room) {
    std::vector<Warp> warps = ReadGroupWarps(game, group);
    // Reachability is tracked per room while the group is read, so dropping other rooms changes no
    // flag, and the remaining warps stay in list order.
    warps.erase(std::remove_if(warps.begin(), warps.end(), [&](const Warp& w) { return w.room != room; }),
                warps.end());
    return warps;
}

// Mask 0x05 gives "top left, bottom left"; bits above the low four are ignored and a zero mask
// gives an empty string.
std::string DescribeEdgeMask(uint8_t mask) {
    static const char* const corners[] = {"top left", "top right", "bottom left", "bottom right"};
    std::string text;
    for (int bit = 0; bit < 4; ++bit)
        if (mask & (1 << bit)) text += (text.empty() ? "" : ", ") + std::string(corners[bit]);
    return text;
}

}  // namespace quillot

// Entries are matched in passes, each taking what the one before left: the
// same words (the same entry), the same kind and identity at another place
// (moved), the same kind and place (changed), then what is left of one
// kind in order (changed and moved); what no pass matched was added or
// removed.

#include "export/diff/ContentsDiff.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <iterator>
#include <optional>

#include "export/contents/ContentsJson.h"
#include "export/contents/ContentsListing.h"
#include "model/ContentNames.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

// One entry of a room in the words the comparison uses.
struct Words {
    std::string kind;   // "chest", "warp position", "enemy"
    std::string what;   // "Rupees (30)", "(default) to room 4:CE ...", "2D:00 name (condition 08)"
    std::string where;  // "49", "23", "at 58,48", "" where an entry has no place of its own
    // The entry as the listing's JSON gives it, made only for differences:
    // a bad table can hold thousands of entries that all compare the same.
    std::function<Json()> json;
};

Words ChestWords(GameId game, const Chest& c) {
    char yx[8];
    std::snprintf(yx, sizeof yx, "%02X", c.yx);
    std::string what = ChestName(game, c);
    if (!c.used) what += " (never given: an earlier chest of the room is used)";
    return {"chest", what, yx, [game, &c] { return ChestJson(game, c); }};
}

Words WarpWords(const Warp& w) {
    return {WarpKindWords(w), WarpDestinationWords(w), WarpTileWords(w), [&w] { return WarpJson(w); }};
}

Words ObjectWords(GameId game, const RoomObject& o) {
    return {ObjectKindWords(o), ObjectIdentityWords(game, o) + ObjectConditionWords(o.mask), ObjectPlaceWords(o),
            [game, &o] { return ObjectJson(game, o); }};
}

// "49" reads as a place; object places carry their own "at".
std::string At(const std::string& where) {
    if (where.empty()) return "";
    return where.rfind("at ", 0) == 0 || where[0] == '(' ? " " + where : " at " + where;
}
std::string From(const std::string& where) { return where.rfind("at ", 0) == 0 ? where.substr(3) : where; }

std::string Text(ContentChange change, const Words* before, const Words* after) {
    switch (change) {
        case ContentChange::Added: return after->kind + " added: " + after->what + At(after->where);
        case ContentChange::Removed: return before->kind + " removed: " + before->what + At(before->where);
        case ContentChange::Moved:
            return after->kind + " " + after->what + " moved from " + From(before->where) + " to " +
                   From(after->where);
        case ContentChange::Changed:
            if (before->where == after->where) {
                // A chest is the room's one chest: its place is left out.
                const bool placed = !after->where.empty() && after->kind != "chest";
                return after->kind + " " + before->what + " -> " + after->what +
                       (placed ? "," + At(after->where) : "");
            }
            return after->kind + " " + before->what + At(before->where) + " -> " + after->what + At(after->where);
    }
    return {};
}

// Pairs `before` and `after` entries of one list, pass by pass.
void DiffList(const std::vector<Words>& before, const std::vector<Words>& after, ContentEntry entry, int group,
              int room, std::vector<ContentDifference>& out) {
    // Most rooms hold the same in both: no pairing needed.
    const auto same = [](const Words& b, const Words& a) {
        return b.kind == a.kind && b.what == a.what && b.where == a.where;
    };
    if (std::equal(before.begin(), before.end(), after.begin(), after.end(), same)) return;
    std::vector<int> pairOfAfter(after.size(), -1);
    std::vector<bool> taken(before.size(), false);
    // Empty for an entry found unchanged.
    std::vector<std::optional<ContentChange>> changeOfAfter(after.size());
    // Each pass pairs, in order, the entries left on both sides that have the
    // same key; a map keeps it within n log n on tables with thousands of
    // entries.
    const auto pass = [&](const std::function<std::string(const Words&)>& key,
                          std::optional<ContentChange> change) {
        std::map<std::string, std::deque<size_t>> waiting;
        for (size_t b = 0; b < before.size(); ++b)
            if (!taken[b]) waiting[key(before[b])].push_back(b);
        for (size_t a = 0; a < after.size(); ++a) {
            if (pairOfAfter[a] >= 0) continue;
            const auto found = waiting.find(key(after[a]));
            if (found == waiting.end() || found->second.empty()) continue;
            const size_t b = found->second.front();
            found->second.pop_front();
            taken[b] = true;
            pairOfAfter[a] = static_cast<int>(b);
            changeOfAfter[a] = change;
        }
    };
    // Keys join their parts with a byte the words never hold.
    pass([](const Words& w) { return w.kind + '\x01' + w.what + '\x01' + w.where; }, std::nullopt);
    pass([](const Words& w) { return w.kind + '\x01' + w.what; }, ContentChange::Moved);
    pass([](const Words& w) { return w.kind + '\x01' + w.where; }, ContentChange::Changed);
    pass([](const Words& w) { return w.kind; }, ContentChange::Changed);

    for (size_t a = 0; a < after.size(); ++a) {
        const int b = pairOfAfter[a];
        if (b >= 0 && !changeOfAfter[a]) continue;
        const Words* from = b >= 0 ? &before[static_cast<size_t>(b)] : nullptr;
        const ContentChange change = b >= 0 ? *changeOfAfter[a] : ContentChange::Added;
        out.push_back({group, room, entry, change, Text(change, from, &after[a]), from ? from->json() : Json(nullptr),
                       after[a].json()});
    }
    for (size_t b = 0; b < before.size(); ++b)
        if (!taken[b])
            out.push_back({group, room, entry, ContentChange::Removed, Text(ContentChange::Removed, &before[b], nullptr),
                           before[b].json(), Json(nullptr)});
}

template <class Entry, class Describe>
std::vector<Words> AllWords(const std::vector<Entry>& entries, Describe describe) {
    std::vector<Words> words;
    words.reserve(entries.size());
    for (const Entry& e : entries) words.push_back(describe(e));
    return words;
}

}  // namespace

std::vector<ContentDifference> DiffRoomContents(GameId game, const RoomContents& original,
                                                const RoomContents& modified) {
    std::vector<ContentDifference> out;
    const int group = modified.group, room = modified.room;
    const auto chest = [game](const Chest& c) { return ChestWords(game, c); };
    const auto object = [game](const RoomObject& o) { return ObjectWords(game, o); };
    DiffList(AllWords(original.chests, chest), AllWords(modified.chests, chest), ContentEntry::Chest, group, room,
             out);
    DiffList(AllWords(original.warps, WarpWords), AllWords(modified.warps, WarpWords), ContentEntry::Warp, group,
             room, out);
    DiffList(AllWords(original.objects.objects, object), AllWords(modified.objects.objects, object),
             ContentEntry::Object, group, room, out);
    return out;
}

std::vector<ContentDifference> DiffAllContents(const GameData& original, const GameData& modified) {
    std::vector<ContentDifference> out;
    for (int group = 0; group < kContentGroups; ++group) {
        const std::vector<RoomContents> before = ReadGroupRoomContents(original, group);
        const std::vector<RoomContents> after = ReadGroupRoomContents(modified, group);
        for (size_t room = 0; room < after.size() && room < before.size(); ++room) {
            std::vector<ContentDifference> differences = DiffRoomContents(modified.Game(), before[room], after[room]);
            out.insert(out.end(), std::make_move_iterator(differences.begin()),
                       std::make_move_iterator(differences.end()));
        }
    }
    return out;
}

std::string DescribeContentDifference(const ContentDifference& d) {
    char room[16];
    std::snprintf(room, sizeof room, "room %d:%02X: ", d.group, d.room & 0xFF);
    return room + d.text;
}

const char* ContentChangeName(ContentChange change) {
    switch (change) {
        case ContentChange::Added: return "added";
        case ContentChange::Removed: return "removed";
        case ContentChange::Moved: return "moved";
        case ContentChange::Changed: return "changed";
    }
    return "";
}

const char* ContentEntryName(ContentEntry entry) {
    switch (entry) {
        case ContentEntry::Chest: return "chest";
        case ContentEntry::Warp: return "warp";
        case ContentEntry::Object: return "object";
    }
    return "";
}

}  // namespace quillot

/*
 * Compares the room names, signs and dungeon names of two images and lists what was added, removed
 * or changed. Each entry is first reduced to a Side, its words and its JSON, and Add compares the
 * two sides and appends a difference only when their words differ. Rooms are walked in group and
 * room order, each name before its signs, and the dungeons follow at the end.
 */
#include "export/diff/PlaceNamesDiff.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "export/contents/PlaceNameWords.h"
#include "export/diff/TextsDiff.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kGroups = 8;
constexpr int kRooms = 256;

// One side of a difference: its words, and its data; no words, no entry.
struct Side {
    // Empty means the entry doesn't exist on this side; Add and Line tell added and removed from
    // changed by this alone.
    std::string words;
    Json json;
};

std::string H2(int value) {
    char digits[4];
    // The mask keeps the output to two digits, which fit the buffer with their terminator.
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFF);
    return digits;
}

std::string RoomPrefix(int group, int room) { return "room " + std::to_string(group) + ":" + H2(room) + ": "; }

// "name Lynna City -> Lynna Village", "name added: Lynna City"; a sign
// keeps its tile at the end, as the contents' entries do.
std::string Line(const std::string& kind, const Side& before, const Side& after, const std::string& at) {
    // Both sides empty never gets here, because Add returns first on equal words.
    if (before.words.empty()) return kind + " added: " + after.words + at;
    if (after.words.empty()) return kind + " removed: " + before.words + at;
    // The place already starts with a space, so only a comma is added, giving "sign A -> B, at
    // 49".
    return kind + " " + before.words + " -> " + after.words + (at.empty() ? "" : "," + at);
}

// Takes the difference by value, so a caller can fill in the group, room and entry once and pass
// the same one again for each sign. Only words decide whether something changed: sides that differ
// in JSON alone give no difference.
void Add(std::vector<PlaceDifference>& out, PlaceDifference d, const std::string& prefix, const std::string& kind,
         const Side& before, const Side& after, const std::string& at = {}) {
    if (before.words == after.words) return;
    d.change = before.words.empty()  ? ContentChange::Added
               : after.words.empty() ? ContentChange::Removed
                                     : ContentChange::Changed;
    d.text = prefix + Line(kind, before, after, at);
    d.before = before.words.empty() ? Json(nullptr) : before.json;
    d.after = after.words.empty() ? Json(nullptr) : after.json;
    out.push_back(std::move(d));
}

Side RoomSide(const RoomName& name) {
    if (!name.Has()) return {};
    Json json{{"name", name.Name()}};
    // The key is left out altogether when there are no choices, rather than written as null.
    if (Json choices = RoomNameChoicesJson(name); !choices.is_null()) json["nameChoices"] = std::move(choices);
    return {RoomNameWords(name), std::move(json)};
}

// The signs the game reads: each room and tile's first record.
std::map<std::tuple<int, int, int>, uint16_t> SignsRead(const PlaceNames& names) {
    std::map<std::tuple<int, int, int>, uint16_t> signs;
    // emplace leaves an existing key alone, so the first record for a room and tile wins and later
    // duplicates are ignored.
    for (const Sign& s : names.Signs()) signs.emplace(std::make_tuple(s.group, s.room, int{s.yx}), s.text);
    return signs;
}

Side SignSide(const PlaceNames& names, int yx, const uint16_t* text) {
    // A null pointer stands for no sign at this tile. An existing sign always has words, since its
    // text id is part of them, so a sign with blank text isn't taken for a missing one.
    if (!text) return {};
    const std::string shown = names.Texts().Decode(*text);
    return {TextIdName(*text) + " " + QuotedText(shown), Json{{"yx", yx}, {"id", TextIdName(*text)}, {"text", shown}}};
}

Side DungeonSide(const Dungeon& dungeon) {
    if (dungeon.name.empty()) return {};
    return {dungeon.name, Json{{"id", TextIdName(dungeon.text)}, {"name", dungeon.name}}};
}

}  // namespace

std::vector<PlaceDifference> DiffPlaceNames(const PlaceNames& original, const PlaceNames& modified) {
    std::vector<PlaceDifference> out;
    const auto signsBefore = SignsRead(original), signsAfter = SignsRead(modified);
    // The rooms with a sign on either side, so the others skip the lookup.
    std::set<std::pair<int, int>> withSigns;
    // Rooms from both images go in, so a sign that was removed or added is still visited.
    for (const auto* signs : {&signsBefore, &signsAfter})
        for (const auto& [key, text] : *signs) withSigns.emplace(std::get<0>(key), std::get<1>(key));

    for (int group = 0; group < kGroups; ++group)
        for (int room = 0; room < kRooms; ++room) {
            const std::string prefix = RoomPrefix(group, room);
            PlaceDifference d;
            d.group = group;
            d.room = room;
            d.entry = PlaceEntry::RoomName;
            Add(out, d, prefix, "name", RoomSide(original.Of(group, room)), RoomSide(modified.Of(group, room)));
            if (!withSigns.count({group, room})) continue;
            d.entry = PlaceEntry::Sign;
            // Going through the tile bytes in ascending order fixes the order of a room's signs,
            // whichever image holds them.
            for (int yx = 0; yx < 256; ++yx) {
                const auto b = signsBefore.find({group, room, yx}), a = signsAfter.find({group, room, yx});
                if (b == signsBefore.end() && a == signsAfter.end()) continue;
                d.yx = yx;
                // The pointers refer into the two maps, which stay unchanged for the whole walk.
                Add(out, d, prefix, "sign", SignSide(original, yx, b == signsBefore.end() ? nullptr : &b->second),
                    SignSide(modified, yx, a == signsAfter.end() ? nullptr : &a->second), " at " + H2(yx));
            }
        }

    const std::vector<Dungeon>& before = original.Dungeons();
    const std::vector<Dungeon>& after = modified.Dungeons();
    // Dungeons are paired by index, and the walk ends with the shorter list so that both lookups
    // stay in range.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        PlaceDifference d;
        d.entry = PlaceEntry::DungeonName;
        d.dungeon = static_cast<int>(i);
        Add(out, d, "dungeon " + std::to_string(i) + ": ", "name", DungeonSide(before[i]), DungeonSide(after[i]));
    }
    return out;
}

const char* PlaceEntryName(PlaceEntry entry) {
    switch (entry) {
        case PlaceEntry::RoomName: return "room";
        case PlaceEntry::Sign: return "sign";
        case PlaceEntry::DungeonName: return "dungeon";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace quillot

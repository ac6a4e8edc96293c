/*
 * Goes through 8 groups of 256 rooms, works out the tile changes and the place of a room when
 * first seen and when changed, and keeps the rooms that have something to list. ListRoomStates
 * builds the entries; RoomStatesText and RoomStatesJson only format them, so both show the same
 * rooms in the same order. An unset place in an entry means that the state uses the room's own
 * area, season and layout.
 */
#include "export/rooms/RoomStateListing.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "model/RoomStates.h"

namespace quillot {
namespace {

using Json = nlohmann::json;

// Two upper-case digits; the mask keeps the low byte, so 0x1A3 gives "A3" and a negative value
// cannot widen the text.
std::string Hex2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

Json ChangesJson(const RoomStateChanges& changes) {
    Json list = Json::array();
    for (const TileChange& c : changes.changes)
        list.push_back(Json{{"yx", c.yx}, {"before", c.before}, {"after", c.after}, {"condition", c.condition}});
    return list;
}

Json VariantsJson(const std::vector<RoomVariantOffer>& variants) {
    Json list = Json::array();
    for (const RoomVariantOffer& v : variants)
        list.push_back(Json{{"kind", VariantKindKey(v.kind)},
                            {"options", VariantOptions(v.kind)},
                            {"firstSeen", v.firstSeen},
                            {"changed", v.changed}});
    return list;
}

Json PlaceJson(const std::optional<VariantPlace>& place) {
    // The key stays in the output with a null value, so every room object has the same keys.
    if (!place) return nullptr;
    return Json{{"area", AreaTableIndex(place->area)}, {"season", place->season}, {"layoutRoom", place->layoutRoom}};
}

}  // namespace

std::vector<RoomStateEntry> ListRoomStates(const GameData& game) {
    // The lookups below run on this second GameData, attached to the same image; `game` itself is
    // asked for nothing but that image.
    GameData walker;
    walker.Attach(game.Image());
    std::vector<RoomStateEntry> rooms;
    for (int group = 0; group < 8; ++group)
        for (int room = 0; room < 256; ++room) {
            RoomStateEntry entry;
            entry.group = group;
            entry.room = room;
            // Bit 7 is dropped, which leaves 0-127: 0x85 becomes 0x05.
            entry.area = walker.RoomArea(room, group) & 0x7F;
            // Only rooms of group 0 have their season looked up; the others count as season 0.
            entry.season = group == 0 ? FirstSeenSeason(walker, room) : 0;
            const int layoutGroup = walker.AreaLayoutGroup(entry.area, entry.season);
            // Without a layout group in range the room is left out before its variants or states
            // are worked out.
            if (layoutGroup < 0 || layoutGroup >= kLayoutGroupCount) continue;
            entry.variants = RoomVariants(walker, group, room);
            for (const RoomState state : {RoomState::FirstSeen, RoomState::Changed}) {
                const bool first = state == RoomState::FirstSeen;
                VariantPlace place;
                (first ? entry.firstSeen : entry.changed) =
                    RoomStateOf(walker, group, room, entry.area, entry.season, state, RoomVariantPicks{}, &place);
                // RoomStateOf fills `place` with where the state's layout comes from. It is stored
                // only if it differs from the room's own area, season or number.
                if (place.area != entry.area || place.season != entry.season || place.layoutRoom != room)
                    (first ? entry.firstSeenPlace : entry.changedPlace) = place;
            }
            for (const RoomVariantOffer& v : entry.variants)
                if (v.kind == VariantKind::Linked) {
                    // Filled only for a room that offers the Linked variant; otherwise
                    // firstSeenLinked keeps its empty list.
                    RoomVariantPicks linked;
                    linked.PickForAll(VariantKind::Linked, 1);
                    entry.firstSeenLinked =
                        RoomStateOf(walker, group, room, entry.area, entry.season, RoomState::FirstSeen, linked);
                }
            // firstSeenLinked needs no test here: it is filled only when `variants` is not empty,
            // and that alone keeps the room.
            if (entry.firstSeen.changes.empty() && entry.changed.changes.empty() && !entry.changed.byCode &&
                entry.variants.empty())
                continue;
            rooms.push_back(std::move(entry));
        }
    return rooms;
}

std::string RoomStatesText(const std::vector<RoomStateEntry>& rooms) {
    std::string text;
    for (const RoomStateEntry& r : rooms) {
        const std::string name = std::to_string(r.group) + ":" + Hex2(r.room);
        // The first pair names its type so that the braced pairs after it can take the same one.
        // They hold pointers, so no list of changes is copied.
        for (const auto& [key, changes] : {std::pair<const char*, const RoomStateChanges*>{"first-seen", &r.firstSeen},
                                           {"first-seen-linked", &r.firstSeenLinked},
                                           {"changed", &r.changed}})
            for (const TileChange& c : changes->changes)
                text += name + " " + key + " YX " + Hex2(c.yx) + ": " + Hex2(c.before) + " -> " + Hex2(c.after) +
                        " (" + c.condition + ")\n";
        if (r.changed.byCode) text += name + " changes by story (code)\n";
        for (const RoomVariantOffer& v : r.variants) {
            std::string options;
            for (const std::string& option : VariantOptions(v.kind)) options += (options.empty() ? "" : ", ") + option;
            text += name + " variant " + VariantKindKey(v.kind) + ": " + options + "\n";
        }
        // A line appears only for a state whose place was stored, that is, one that differs from
        // the room's own.
        for (const auto& [key, place] : {std::pair<const char*, const std::optional<VariantPlace>*>{
                                             "first-seen", &r.firstSeenPlace},
                                         {"changed", &r.changedPlace}})
            if (*place)
                text += name + " " + key + " area " + Hex2((*place)->area) + " season " +
                        std::to_string((*place)->season) + " layout of room " + Hex2((*place)->layoutRoom) + "\n";
    }
    return text;
}

std::string RoomStatesJson(GameId game, const std::vector<RoomStateEntry>& rooms) {
    Json list = Json::array();
    // nlohmann::json sorts an object's keys by name, so the output does not follow the order
    // written here.
    for (const RoomStateEntry& r : rooms)
        list.push_back(Json{{"group", r.group},
                            {"room", r.room},
                            {"area", r.area},
                            {"season", game == Ages ? Json(nullptr) : Json(r.season)},
                            {"firstSeen", ChangesJson(r.firstSeen)},
                            {"firstSeenLinked", ChangesJson(r.firstSeenLinked)},
                            {"changed", ChangesJson(r.changed)},
                            {"byCode", r.changed.byCode},
                            {"variants", VariantsJson(r.variants)},
                            {"firstSeenPlace", PlaceJson(r.firstSeenPlace)},
                            {"changedPlace", PlaceJson(r.changedPlace)}});
    // The inner braces make a key and value pair, and so an object with the one key "rooms"; with
    // no entries it holds an empty array.
    return Json{{"rooms", std::move(list)}}.dump(2);
}

}  // namespace quillot

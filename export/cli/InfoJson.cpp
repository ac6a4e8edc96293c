/*
 * Builds one JSON document for a cartridge from its header checks, its warnings and its planes
 * with their rooms. InfoJson makes the place names and the room reach once and lends them to
 * PlaneJson for each plane, while the smaller helpers give the nested objects. The ordered JSON
 * type keeps keys in the order they are written, so moving an initializer changes the output.
 */
#include "export/cli/InfoJson.h"

#include <nlohmann/json.hpp>

#include "export/contents/PlaceNameWords.h"
#include "export/cli/Commands.h"
#include "export/rooms/RoomFacts.h"
#include "model/ImageCoverage.h"
#include "model/ImageChecks.h"
#include "model/RoomReach.h"

namespace quillot::cli {
namespace {

using Json = nlohmann::ordered_json;

Json Checksum(uint32_t stored, uint32_t computed) {
    return Json{{"stored", stored}, {"computed", computed}, {"matches", stored == computed}};
}

// The header's ROM size and both checksums; null without a header.
Json HeaderJson(const ImageChecks& checks) {
    if (!checks.hasHeader) return nullptr;
    return Json{{"romSizeByte", checks.romSizeByte},
                {"romSize", checks.headerSize ? Json(*checks.headerSize) : Json(nullptr)},
                {"headerChecksum", Checksum(checks.headerChecksumStored, checks.headerChecksumComputed)},
                {"globalChecksum", Checksum(checks.globalChecksumStored, checks.globalChecksumComputed)}};
}

Json Extent(int across, int down) { return Json{{"across", across}, {"down", down}}; }

// Null both when no dungeon is found for the floor and when the one found has an empty name, so a
// reader of the JSON has one case to test.
Json DungeonJson(const PlaceNames& names, int floor) {
    const Dungeon* dungeon = names.DungeonOfFloor(floor);
    if (dungeon == nullptr || dungeon->name.empty()) return nullptr;
    return Json{{"index", dungeon->index}, {"name", dungeon->name}, {"floor", names.FloorLabel(floor)}};
}

// The plane's room group is the key for names and for reach. The layoutGroup of a room comes from
// its own facts and is a separate value, so the two must not be swapped.
Json PlaneJson(const GameData& game, const PlaceNames& places, const RoomReach& reach, int plane) {
    const std::vector<std::string>& names = PlaneNames(game.Game());
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    Json rooms = Json::array();
    for (const RoomFacts& facts : PlaneRooms(game, plane)) {
        const RoomName& name = places.Of(where.roomGroup, facts.room);
        Json room{{"x", facts.x},
                  {"y", facts.y},
                  {"room", facts.room},
                  {"area", facts.area},
                  {"layoutGroup", facts.layoutGroup},
                  {"name", RoomNameJson(name)}};
        // A room without choices has no "nameChoices" key at all, rather than a null one.
        if (Json choices = RoomNameChoicesJson(name); !choices.is_null()) room["nameChoices"] = std::move(choices);
        // The flag is either true or absent. It is set only on planes for which PlaneWholeGroup
        // holds, so its absence elsewhere does not mean that the room was reached.
        if (game.PlaneWholeGroup(plane) && !reach.Reached(where.roomGroup, facts.room)) room["unreached"] = true;
        rooms.push_back(std::move(room));
    }
    // A plane number past the end of the name list gets an empty text instead of an out-of-range
    // read.
    return Json{{"plane", plane},
                {"text", plane < static_cast<int>(names.size()) ? names[static_cast<size_t>(plane)] : ""},
                {"group", where.roomGroup},
                {"floor", where.floor},
                {"dungeon", DungeonJson(places, where.floor)},
                {"grid", Extent(size.roomsAcross, size.roomsDown)},
                {"room", Extent(size.metatilesAcross, size.metatilesDown)},
                {"rooms", std::move(rooms)}};
}

}  // namespace

std::string InfoJson(const GameData& game, const std::string& title, size_t size) {
    Json warnings = ImageWarnings(game);
    Json planes = Json::array();
    const PlaceNames names(game);
    const RoomReach reach(game);
    for (int p = 0; p < game.PlaneCount(); ++p) planes.push_back(PlaneJson(game, names, reach, p));
    Json unreached = Json::array();
    // This list takes the reach as it is, without the PlaneWholeGroup test, so it can hold rooms
    // that carry no "unreached" flag in their plane.
    for (const auto& [group, room] : reach.Unreached()) unreached.push_back(Json{{"group", group}, {"room", room}});
    const Json document{{"variant", VariantName(game.Game())},
                        {"title", title},
                        {"size", size},
                        {"header", HeaderJson(CheckImage(game.Image()))},
                        {"warnings", std::move(warnings)},
                        {"planes", std::move(planes)},
                        {"unreachedRooms", std::move(unreached)}};
    // Titles may hold any bytes: replace what is not UTF-8 rather than throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillot::cli

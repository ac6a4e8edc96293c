/*
 * Builds the atlas's text: a script per plane, one for the cartridge, and the page with its
 * placeholders filled in. Both scripts begin with kAtlasObject, which creates the shared object
 * when it does not exist yet, so they may load in any order. JSON is turned into text through
 * Dumped, and tile names are numbered by LevelsJson for the plane script and for AtlasLevelsJson
 * alike. The title and the warnings are worked out from the game's image and escaped before they
 * go into the page.
 */
#include "export/atlas/AtlasData.h"

#include "export/files/MarkupText.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "model/GameConstants.h"
#include "model/ImageChecks.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

// A script that fills the shared object whichever script runs first.
const char kAtlasObject[] = "(window.quillotAtlas = window.quillotAtlas || {planes: []})";

// An indent of -1 keeps the JSON on one line. The library's default error handler would throw on
// bytes that are not UTF-8.
std::string Dumped(const Json& json) {
    // Names and titles may hold any bytes: replace what is not UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // expanded again. `from` must not be empty: an empty string is found at every position and the
    // loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// "#RRGGBB" of a picture's pixel (red in bits 0-7).
std::string CssColour(uint32_t pixel) {
    // Room for seven characters and the terminator. Bits 24-31 are ignored: 0x00332211 gives
    // "#112233".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF);
    return text;
}

template <class T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json ContentJson(const AtlasContent& entry) {
    Json json{{"layer", entry.layer}, {"text", entry.text}, {"x", OrNull(entry.x)}, {"y", OrNull(entry.y)}};
    // The destination's group and room are written even when no plane draws it; plane, x and y
    // then stay null. The addTwoPlane key appears only when there is such a plane, and 0 counts as
    // one.
    if (entry.to) {
        const AtlasWarpTarget& to = *entry.to;
        Json target{{"group", to.group}, {"room", to.room}, {"plane", nullptr}, {"x", nullptr}, {"y", nullptr}};
        if (to.place) {
            target["plane"] = to.place->plane;
            target["x"] = to.place->x;
            target["y"] = to.place->y;
        }
        if (to.addTwoPlane >= 0) target["addTwoPlane"] = to.addTwoPlane;
        json["to"] = std::move(target);
    }
    return json;
}

}  // namespace

std::string AtlasWarningsMarkup(const GameData& game) {
    std::string sentences;
    for (std::string warning : ImageWarnings(game)) {
        // The loop works on a copy, so the capital letter does not reach the source list. toupper
        // is undefined for negative values, hence the cast to unsigned char first. Warnings "a b"
        // and "c d" become "A b. C d.".
        warning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(warning[0])));
        sentences += (sentences.empty() ? "" : " ") + warning + ".";
    }
    if (sentences.empty()) return {};
    return " <span id=\"warnings\" role=\"alert\" style=\"color:#b00020;font-weight:bold\">" +
           EscapeMarkup(sentences) + "</span>";
}

std::string AtlasTitle(const GameData& game) {
    if (game.Game() == Ages) return std::string(kAgesTitle) + " (Ages)";
    if (game.Game() == Seasons) return std::string(kSeasonsTitle) + " (Seasons)";
    const Bytes& image = game.Image();
    std::string title;
    // Ends at the first zero byte, at the end of the title field or at the end of a short image,
    // whichever comes first. Bytes outside printable ASCII are dropped, not replaced: 41 42 01 43
    // 00 gives "ABC".
    for (size_t i = kTitleOffset; i < image.size() && i < kTitleOffset + kTitleLength && image[i] != 0; ++i)
        if (image[i] >= 0x20 && image[i] < 0x7F) title += static_cast<char>(image[i]);
    return title.empty() ? std::string("Cartridge") : title;
}

namespace {

// Tiles by number into the plane's list of names: open sea is one name.
Json LevelsJson(const std::vector<AtlasLevel>& planeLevels, std::vector<std::string>& names) {
    // Lives across all the levels, so a name used at two zooms is stored once. It starts empty and
    // does not know what `names` already holds; both callers pass an empty list.
    std::map<std::string, size_t> numbers;
    Json levels = Json::array();
    for (const AtlasLevel& level : planeLevels) {
        std::vector<size_t> tiles;
        for (const std::string& name : level.tiles) {
            // emplace inserts only a new name, and names.size() is the index that name is about to
            // get. Tiles sea, land, sea give the names [sea, land] and the numbers 0, 1, 0.
            const auto added = numbers.emplace(name, names.size());
            if (added.second) names.push_back(name);
            tiles.push_back(added.first->second);
        }
        levels.push_back(Json{{"zoom", level.zoom},
                              {"columns", level.columns},
                              {"rows", level.rows},
                              {"tiles", std::move(tiles)}});
    }
    return levels;
}

}  // namespace

std::string AtlasLevelsJson(const std::vector<AtlasLevel>& planeLevels) {
    std::vector<std::string> names;
    Json levels = LevelsJson(planeLevels, names);
    return Dumped(Json{{"tileNames", std::move(names)}, {"levels", std::move(levels)}});
}

std::string AtlasPlaneScript(const AtlasPlane& plane) {
    std::vector<std::string> names;
    // Fills `names`, so it has to run before the list is moved into the JSON further down.
    Json levels = LevelsJson(plane.levels, names);
    // A list per fact, room by room, row by row: a later fact is one more list.
    std::vector<int> roomNumbers, areas, layoutGroups;
    for (const RoomFacts& room : plane.rooms) {
        roomNumbers.push_back(room.room);
        areas.push_back(room.area);
        layoutGroups.push_back(room.layoutGroup);
    }
    Json contents = Json::array(), placeNames = Json::array(), signs = Json::array();
    for (size_t i = 0; i < plane.rooms.size(); ++i) {
        Json entries = Json::array();
        // contents, names and signs may be shorter than rooms. A room past their end gets an empty
        // list or null, which keeps all the lists the same length, with one index meaning the same
        // room in each.
        if (i < plane.contents.size())
            for (const AtlasContent& entry : plane.contents[i]) entries.push_back(ContentJson(entry));
        contents.push_back(std::move(entries));
        const bool named = i < plane.names.size() && !plane.names[i].empty();
        placeNames.push_back(named ? Json(plane.names[i]) : Json(nullptr));
        Json roomSigns = Json::array();
        if (i < plane.signs.size())
            for (const AtlasSign& sign : plane.signs[i])
                roomSigns.push_back(Json{{"x", sign.x}, {"y", sign.y}, {"text", sign.text}});
        signs.push_back(std::move(roomSigns));
    }
    const Json rooms{{"room", roomNumbers},
                     {"area", areas},
                     {"layoutGroup", layoutGroups},
                     {"contents", std::move(contents)},
                     {"name", std::move(placeNames)},
                     {"signs", std::move(signs)}};
    Json labels = Json::array();
    for (const AtlasLabel& label : plane.labels)
        labels.push_back(Json{{"name", label.name}, {"x", label.x}, {"y", label.y}, {"rooms", label.rooms}});
    // The season is taken from the first room, or is 0 for a plane without rooms, and an empty
    // dungeon name becomes null. Room sizes count 16 pixels per metatile: 10 by 8 metatiles give
    // 160 by 128.
    const Json json{{"plane", plane.plane},
                    {"text", plane.text},
                    {"dungeon", plane.dungeon.empty() ? Json(nullptr) : Json(plane.dungeon)},
                    {"group", plane.where.roomGroup},
                    {"floor", plane.where.floor},
                    {"season", plane.rooms.empty() ? 0 : plane.rooms.front().season},
                    {"width", plane.width},
                    {"height", plane.height},
                    {"across", plane.size.roomsAcross},
                    {"down", plane.size.roomsDown},
                    {"roomWidth", plane.size.metatilesAcross * 16},
                    {"roomHeight", plane.size.metatilesDown * 16},
                    {"tileNames", std::move(names)},
                    {"levels", std::move(levels)},
                    {"rooms", std::move(rooms)},
                    {"labels", std::move(labels)}};
    return std::string(kAtlasObject) + ".planes.push(" + Dumped(json) + ");\n";
}

// Hands the page the tile size and zoom limits from the shared constants, so that these numbers
// need not be repeated in the page's script. An image that is neither game has the variant
// "unknown" and takes its title from the header.
std::string AtlasInfoScript(const GameData& game) {
    const Json json{{"title", AtlasTitle(game)},
                    {"variant", game.Game() == Ages ? "Ages" : game.Game() == Seasons ? "Seasons" : "unknown"},
                    {"planeCount", game.PlaneCount()},
                    {"tileSize", kAtlasTileSize},
                    {"lowestLevel", kAtlasLowestLevel},
                    {"highestZoom", kAtlasHighestZoom},
                    {"outside", CssColour(kAtlasOutside)}};
    return std::string(kAtlasObject) + ".info = " + Dumped(json) + ";\n";
}

std::string AtlasPageText(const std::string& page, const GameData& game,
                          const std::vector<std::string>& dataScripts, const std::vector<std::string>& pageScripts) {
    // Two lists of tags, because the data scripts and the page scripts fill different
    // placeholders. Within each, the order of the caller's list is the order of the tags.
    std::string tags, after;
    for (const std::string& script : dataScripts)
        tags += "<script src=\"" + EscapeMarkup(script) + "\"></script>\n";
    for (const std::string& script : pageScripts)
        after += "<script src=\"" + EscapeMarkup(script) + "\"></script>\n";
    std::string text = page;
    // Every occurrence of a placeholder is filled, and one that the page lacks is passed over
    // silently. Without warnings, {{WARNINGS}} simply disappears.
    ReplaceAll(text, "{{TITLE}}", EscapeMarkup(AtlasTitle(game)));
    ReplaceAll(text, "{{DATA}}", tags);
    ReplaceAll(text, "{{SCRIPTS}}", after);
    ReplaceAll(text, "{{WARNINGS}}", AtlasWarningsMarkup(game));
    return text;
}

}  // namespace quillot

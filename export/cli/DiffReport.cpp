/*
 * Turns the findings of a comparison into output: one line of text per finding, or one indented
 * JSON document. Both renderers walk the same four lists in the same order (rooms, contents,
 * texts, places) and keep the order within each list. They only build and return strings, so
 * printing is left to the caller.
 */
#include "export/cli/DiffReport.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "export/batch/FileNaming.h"
#include "export/cli/Commands.h"

namespace quillot::cli {
namespace {

using Json = nlohmann::ordered_json;

// The words of DescribeChanges, one by one.
Json ChangeNames(unsigned changes) {
    // Starting from an explicit array makes a mask with none of these bits give [] instead of
    // null. Bits are tested in the fixed order below: layout plus palette gives two entries,
    // layout's first. A new change flag must be added to this list or it is silently left out of
    // the JSON.
    Json names = Json::array();
    for (const unsigned bit : {kLayoutChanged, kGraphicsChanged, kPaletteChanged, kContentsChanged})
        if (changes & bit) names.push_back(DescribeChanges(bit));
    return names;
}

// An absent text becomes null while an empty one stays "", so readers can tell the two apart.
Json TextSide(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json PlaceJson(const PlaceDifference& d) {
    Json place{{"entry", PlaceEntryName(d.entry)}};
    // The keys depend on the entry: a dungeon name has no group or room, and only a sign adds yx.
    if (d.entry == PlaceEntry::DungeonName) {
        place["dungeon"] = d.dungeon;
    } else {
        place["group"] = d.group;
        place["room"] = d.room;
        if (d.entry == PlaceEntry::Sign) place["yx"] = d.yx;
    }
    place["change"] = ContentChangeName(d.change);
    place["text"] = d.text;
    place["before"] = d.before;
    place["after"] = d.after;
    return place;
}

}  // namespace

std::string DiffText(const DiffFindings& findings) {
    std::string text;
    // The room is written in hex here but as a plain number in DiffJson: 0x10 here is 16 there.
    for (const PlaneChange& change : findings.rooms)
        text += "plane " + std::to_string(change.plane) + ", x " + std::to_string(change.room.x) + ", y " +
                std::to_string(change.room.y) + ", room 0x" +
                HexDigits(static_cast<uint32_t>(change.room.room), 2) + ": " + DescribeChanges(change.room.changes) +
                "\n";
    for (const ContentDifference& difference : findings.contents)
        text += DescribeContentDifference(difference) + "\n";
    for (const TextDifference& difference : findings.texts) text += DescribeTextDifference(difference) + "\n";
    for (const PlaceDifference& difference : findings.places) text += difference.text + "\n";
    return text;
}

std::string DiffJson(GameId game, const DiffFindings& findings) {
    // Without array(), an empty list would be written as null, not [].
    Json roomList = Json::array();
    for (const PlaneChange& change : findings.rooms)
        roomList.push_back(Json{{"plane", change.plane},
                                {"x", change.room.x},
                                {"y", change.room.y},
                                {"room", change.room.room},
                                {"changes", ChangeNames(change.room.changes)}});
    Json contentList = Json::array();
    for (const ContentDifference& d : findings.contents)
        contentList.push_back(Json{{"group", d.group},
                                   {"room", d.room},
                                   {"entry", ContentEntryName(d.entry)},
                                   {"change", ContentChangeName(d.change)},
                                   {"text", d.text},
                                   {"before", d.before},
                                   {"after", d.after}});
    Json textList = Json::array();
    for (const TextDifference& d : findings.texts)
        textList.push_back(Json{{"id", TextIdName(d.id)},
                                {"change", ContentChangeName(d.change)},
                                {"text", DescribeTextDifference(d)},
                                {"before", TextSide(d.before)},
                                {"after", TextSide(d.after)}});
    Json placeList = Json::array();
    for (const PlaceDifference& d : findings.places) placeList.push_back(PlaceJson(d));
    const Json document{{"variant", VariantName(game)},     {"rooms", std::move(roomList)},
                        {"contents", std::move(contentList)}, {"texts", std::move(textList)},
                        {"places", std::move(placeList)}};
    // With the replace handler, invalid UTF-8 in a text becomes U+FFFD; the default handler would
    // throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillot::cli

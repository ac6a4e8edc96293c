#include "export/cli/DiffReport.h"

#include <nlohmann/json.hpp>

#include "export/batch/FileNaming.h"
#include "export/cli/Commands.h"

namespace quillot::cli {
namespace {

using Json = nlohmann::ordered_json;

// The words of DescribeChanges, one by one.
Json ChangeNames(unsigned changes) {
    Json names = Json::array();
    for (const unsigned bit : {kLayoutChanged, kGraphicsChanged, kPaletteChanged, kContentsChanged})
        if (changes & bit) names.push_back(DescribeChanges(bit));
    return names;
}

}  // namespace

std::string DiffText(const std::vector<PlaneChange>& rooms, const std::vector<ContentDifference>& contents) {
    std::string text;
    for (const PlaneChange& change : rooms)
        text += "plane " + std::to_string(change.plane) + ", x " + std::to_string(change.room.x) + ", y " +
                std::to_string(change.room.y) + ", room 0x" +
                HexDigits(static_cast<uint32_t>(change.room.room), 2) + ": " + DescribeChanges(change.room.changes) +
                "\n";
    for (const ContentDifference& difference : contents) text += DescribeContentDifference(difference) + "\n";
    return text;
}

std::string DiffJson(GameId game, const std::vector<PlaneChange>& rooms,
                     const std::vector<ContentDifference>& contents) {
    Json roomList = Json::array();
    for (const PlaneChange& change : rooms)
        roomList.push_back(Json{{"plane", change.plane},
                                {"x", change.room.x},
                                {"y", change.room.y},
                                {"room", change.room.room},
                                {"changes", ChangeNames(change.room.changes)}});
    Json contentList = Json::array();
    for (const ContentDifference& d : contents)
        contentList.push_back(Json{{"group", d.group},
                                   {"room", d.room},
                                   {"entry", ContentEntryName(d.entry)},
                                   {"change", ContentChangeName(d.change)},
                                   {"text", d.text},
                                   {"before", d.before},
                                   {"after", d.after}});
    const Json document{{"variant", VariantName(game)}, {"rooms", std::move(roomList)},
                        {"contents", std::move(contentList)}};
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillot::cli

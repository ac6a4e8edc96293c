/*
 * Counts in how many rooms each sprite appears, draws the drawable ones to a PNG each and
 * describes all of them, drawable or not, in one JSON list. The census fixes the order of that
 * list, and one sprite book serves the figures, the drawable test and the pixels throughout a run.
 * The first failed write ends the export; the JSON is written last, once every picture has
 * succeeded.
 */
#include "export/sprites/SpriteExport.h"

#include <filesystem>
#include <map>
#include <set>

#include "export/files/FileOutput.h"
#include "export/png/PngWriter.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

// Uses the low byte and drops higher bits: 0x1A gives "1A" and 5 gives "05".
std::string Hex2(int value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

}  // namespace

std::vector<SpriteCensusEntry> RoomSpriteCensus(const GameData& game) {
    std::map<SpriteRef, int> rooms;
    for (const RoomContents& room : ReadAllRoomContents(game)) {
        const std::vector<SpriteRef> refs = RoomSpriteRefs(room);
        // The set removes repeats within a room, so a room holding three of one sprite adds 1 to
        // its count.
        for (const SpriteRef& r : std::set<SpriteRef>(refs.begin(), refs.end())) ++rooms[r];
    }
    std::vector<SpriteCensusEntry> census;
    for (const auto& [ref, count] : rooms) census.push_back({ref, count});
    return census;
}

std::string SpriteFileName(const SpriteRef& ref) {
    return std::string(SpriteKindName(ref.kind)) + "_" + Hex2(ref.id) + "_" + Hex2(ref.subid) + ".png";
}

Json SpriteFigures(ObjectSpriteBook& book, const SpriteRef& ref) {
    const ObjectFrame& frame = book.Frame(ref.kind, ref.id, ref.subid);
    Json figures{{"drawable", frame.Drawable()}};
    // Size and offsets come from a picture, so an undrawable sprite returns with its reason before
    // one is requested.
    if (!frame.Drawable()) {
        figures["reason"] = frame.reason;
        return figures;
    }
    const SpritePicture& picture = book.Picture(ref.kind, ref.id, ref.subid, kStandardSpritePalettes);
    figures["offset_y"] = picture.top;
    figures["offset_x"] = picture.left;
    figures["width"] = picture.pixels.Width();
    figures["height"] = picture.pixels.Height();
    if (picture.placeholder) figures["placeholderPalette"] = true;
    return figures;
}

SpriteExportResult ExportObjectSprites(const GameData& game, const std::string& folder) {
    SpriteExportResult out;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    // An empty folder stays empty, which makes the names relative to the current directory; "out"
    // becomes "out/".
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    ObjectSpriteBook book(game.Image());
    Json list = Json::array();
    for (const SpriteCensusEntry& entry : RoomSpriteCensus(game)) {
        Json item{{"kind", SpriteKindName(entry.ref.kind)}, {"id", entry.ref.id}, {"subid", entry.ref.subid},
                  {"rooms", entry.rooms}};
        item.update(SpriteFigures(book, entry.ref));
        if (book.Frame(entry.ref.kind, entry.ref.id, entry.ref.subid).Drawable()) {
            const std::string name = SpriteFileName(entry.ref);
            item["file"] = name;
            const SpritePicture& picture =
                book.Picture(entry.ref.kind, entry.ref.id, entry.ref.subid, kStandardSpritePalettes);
            // On failure `written` holds the pictures finished so far, and sprites.json is not
            // written.
            out.result = WriteRgbaPng(base + name, picture.pixels);
            if (!out.result) {
                out.failedPath = base + name;
                return out;
            }
            ++out.written;
        }
        list.push_back(std::move(item));
    }
    const char* variant = game.Game() == Ages ? "Ages" : game.Game() == Seasons ? "Seasons" : "unknown";
    // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would
    // throw.
    const std::string json =
        Json{{"variant", variant}, {"sprites", std::move(list)}}.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    out.result = WriteWholeFile(base + "sprites.json", json);
    // The JSON counts as a file too: 40 pictures give 41.
    if (!out.result) out.failedPath = base + "sprites.json";
    else ++out.written;
    return out;
}

}  // namespace quillot

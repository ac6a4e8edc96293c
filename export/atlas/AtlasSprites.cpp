/*
 * Collects the sprites painted on a plane, writes them as a data script and saves each distinct
 * picture once. PlaneAtlasSprites refers to a sprite's source by room number and entry number, so
 * its counting must match the order of the plane's rooms and of AtlasRoomContents.
 * AtlasSpritesScript turns the result into JSON with a shared list of file names. AtlasSpriteFiles
 * keeps the set of looks already taken, guarded by a mutex, and one instance has to serve all
 * planes for the pictures not to be written again.
 */
#include "export/atlas/AtlasSprites.h"

#include <map>

#include <nlohmann/json.hpp>

#include "export/batch/FileNaming.h"
#include "export/contents/MarkerPlacement.h"
#include "export/contents/PlayerWords.h"
#include "export/pictures/ContentSprites.h"
#include "export/png/PngWriter.h"
#include "model/PlaneGeometry.h"
#include "model/objects/RoomSprites.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

// The atlas contents list a room's chests, then its warps, then its objects.
size_t EntryOf(const PlacedMarker& marker, const RoomContents& contents) {
    // A marker's index counts within its own kind. With 2 chests and 3 warps, object 1 is entry 6.
    // Here and in Words, a marker that is not a chest is taken as an object.
    if (marker.kind == MarkerKind::Chest) return marker.index;
    return contents.chests.size() + contents.warps.size() + marker.index;
}

std::string Words(GameId game, const PlacedMarker& marker, const RoomContents& contents) {
    if (marker.kind == MarkerKind::Chest) return PlayerChestWords(game, contents.chests[marker.index]);
    return PlayerObjectWords(game, contents.objects.objects[marker.index]);
}

}  // namespace

AtlasPlaneSprites PlaneAtlasSprites(const GameData& game, int plane, ObjectSpriteBook& book) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const int height = size.roomsDown * size.metatilesDown * kMetatilePixels;
    const int width = size.roomsAcross * size.metatilesAcross * kMetatilePixels;
    AtlasPlaneSprites sprites;
    size_t room = 0;  // visited row by row, as the plane's rooms are listed
    ForEachPlaneContentsRoom(game, plane, {}, [&](const PlaneContentsRoom& at) {
        const RoomContents& contents = *at.contents;
        // Kept in a variable because each painted sprite names its marker by index into this very
        // list.
        const std::vector<PlacedMarker> placed = PlaceContentMarkers(at.at, contents, at.state);
        for (const PaintedSprite& p : PaintedRoomSprites(book, at.at, contents, placed, height, width)) {
            // Nothing of the sprite is left to show, so there would be no picture to write.
            if (p.y1 <= p.y0 || p.x1 <= p.x0) continue;
            AtlasSprite sprite;
            sprite.room = room;
            sprite.entry = EntryOf(placed[p.marker], contents);
            sprite.words = Words(game.Game(), placed[p.marker], contents);
            sprite.image = TiledSpriteImageOf(p, at.paletteSet);
            sprite.left = p.x0;
            sprite.top = p.y0;
            sprites.sprites.push_back(std::move(sprite));
        }
        // Goes through all the room's objects, not just those with a painted sprite. Only the
        // reason kNoGraphics puts an object in this list; a frame that has another reason is not
        // added.
        for (size_t i = 0; i < contents.objects.objects.size(); ++i) {
            const SpriteRef ref = SpriteRefOf(contents.objects.objects[i]);
            if (book.Frame(ref.kind, ref.id, ref.subid).reason == kNoGraphics)
                sprites.engine.push_back({room, contents.chests.size() + contents.warps.size() + i});
        }
        // Counts rooms without sprites too, since the number is an index into the plane's list of
        // rooms.
        ++room;
    });
    return sprites;
}

std::string AtlasSpriteFile(const TiledSpriteImage& image) { return "sprites/" + TiledSpriteFileName(image); }

std::string AtlasSpriteDataName(int plane) {
    return "data/sprites" + HexDigits(static_cast<uint32_t>(plane), 2) + ".js";
}

std::string AtlasSpritesScript(int plane, const AtlasPlaneSprites& sprites) {
    // Each look's file once per plane, the sprites by number into that list.
    std::vector<std::string> files;
    std::map<std::string, size_t> numbers;
    Json list = Json::array();
    for (const AtlasSprite& s : sprites.sprites) {
        // Sprites with the same file name share one number, given at first use: looks A, B, A give
        // the files [A, B] and the numbers 0, 1, 0.
        const auto added = numbers.emplace(TiledSpriteFileName(s.image), files.size());
        if (added.second) files.push_back(added.first->first);
        list.push_back(Json{{"room", s.room},
                            {"entry", s.entry},
                            {"x", s.left},
                            {"y", s.top},
                            {"width", s.image.width},
                            {"height", s.image.height},
                            {"file", added.first->second},
                            {"text", s.words}});
    }
    Json engine = Json::array();
    for (const AtlasEntryRef& e : sprites.engine) engine.push_back(Json{{"room", e.room}, {"entry", e.entry}});
    Json json{{"files", std::move(files)}, {"sprites", std::move(list)}, {"engine", std::move(engine)}};
    // The key is left out when the flag is not set.
    if (sprites.baked) json["baked"] = true;
    // The first statement creates the shared object and its sprites table if either does not exist
    // yet, so the planes' scripts can run in any order. The second files this plane's data under
    // its decimal number.
    return "(window.quillotAtlas = window.quillotAtlas || {planes: []}).sprites = window.quillotAtlas.sprites || {};\n"
           "window.quillotAtlas.sprites[" +
           std::to_string(plane) + "] = " + json.dump(-1, ' ', false, Json::error_handler_t::replace) + ";\n";
}

FileResult AtlasSpriteFiles::Write(const std::string& folder, const AtlasPlaneSprites& sprites,
                                   ObjectSpriteBook& book, std::string& failedPath) {
    for (const AtlasSprite& s : sprites.sprites) {
        {
            // The lock covers only the claim on the look, so threads paint and write their
            // pictures side by side. The claim comes before the file exists: another plane's Write
            // can return while this picture is still being written.
            std::lock_guard<std::mutex> lock(mutex_);
            if (!written_.insert(s.image).second) continue;
        }
        const std::string path = folder + AtlasSpriteFile(s.image);
        if (FileResult written = WriteRgbaPng(path, TiledSpritePicture(book, s.image)); !written) {
            // The first failure ends the loop, and the looks after it stay unclaimed by this call.
            failedPath = path;
            return written;
        }
    }
    return FileResult::Success();
}

}  // namespace quillot

// The single-picture exports: what the model has loaded, or one plane.

#include "export/batch/Exports.h"

#include <cerrno>
#include <new>
#include <utility>

#include "export/pictures/ContentMarkers.h"
#include "export/pictures/ContentSprites.h"
#include "export/pictures/PictureAssembly.h"
#include "export/pictures/Scaling.h"
#include "export/png/CompactPng.h"
#include "export/png/PngWriter.h"

namespace quillot {
namespace {

// A plane picture takes some 20 MB (times the scale squared); not getting
// them is a failed export.
template <class Compose>
FileResult WritePlanePicture(Compose compose, const std::string& path, int scale, bool indexed) {
    // The try spans composing, scaling and writing, so running out of memory in any of them comes
    // back as a failed result; other exceptions pass through.
    try {
        // One picture at a time, used up by the writer.
        RgbImage picture = compose();
        // The unscaled picture lives until the assignment, so at scale 3 the pixels of both come
        // to 1 + 9 = 10 times the unscaled ones.
        if (scale > 1) picture = ScaleNearest(picture, scale);
        return WritePicturePng(path, std::move(picture), indexed);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

}  // namespace

IndexedImage TilesetPicture(const GameData& game) { return RenderMetatileSheet(game.Metatiles()); }

IndexedImage MapPicture(const GameData& game) {
    return RenderRoom(game.Metatiles(), game.RoomLayout());
}

RgbImage MapPictureWithContents(const GameData& game, const RoomContents& contents, bool largeRoom,
                                const std::optional<int>& state) {
    return MarkedPicture(MapPicture(game), game.Colours(), MarkerRoomFor(game, largeRoom), contents, state);
}

// Works in two passes: MarkedPicture with empty contents gives the plain room in colour, then
// DrawRoomContents lays sprites and, if asked for, markers over it.
RgbImage MapPictureWithSprites(const GameData& game, const RoomContents& contents, bool largeRoom,
                               const std::optional<int>& state, bool markers, ObjectSpriteBook* shared) {
    const MarkerRoom room = MarkerRoomFor(game, largeRoom);
    // The room in colour, nothing over it yet.
    RgbImage picture = MarkedPicture(MapPicture(game), game.Colours(), room, RoomContents{}, state);
    // Declared outside the if so that a book made here outlives the reference below; with a shared
    // book it stays empty and no second one is built.
    std::optional<ObjectSpriteBook> own;
    if (shared == nullptr) own.emplace(game.Image());
    ObjectSpriteBook& book = shared != nullptr ? *shared : *own;
    DrawRoomContents(picture, book, game.Loaded().paletteId, room, contents, state, ContentLayers{markers, true});
    return picture;
}

FileResult ExportTileset(const GameData& game, const std::string& path, int scale) {
    // Scaling repeats palette numbers without mixing them, so the enlarged sheet still goes with
    // the same colours.
    return WriteIndexedPng(path, ScaleNearest(TilesetPicture(game), scale), game.Colours());
}

FileResult ExportMap(const GameData& game, const std::string& path, int scale) {
    return WriteIndexedPng(path, ScaleNearest(MapPicture(game), scale), game.Colours());
}

FileResult ExportPlane(const GameData& game, int plane, const std::string& path, int scale,
                       bool indexed) {
    // The lambda borrows its arguments by reference, which holds because WritePlanePicture calls
    // it before returning. Composing inside it also puts that step's allocations under the try.
    return WritePlanePicture([&] { return ComposePlane(game, plane); }, path, scale, indexed);
}

FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale,
                               bool indexed) {
    return WritePlanePicture([&] { return ComposePlaneContents(game, plane); }, path, scale, indexed);
}

FileResult ExportPlaneSprites(const GameData& game, int plane, const std::string& path, int scale, bool indexed,
                              bool markers, ObjectSpriteBook* book) {
    // Sprites are switched on whatever `markers` says, and a null book is passed on as it is.
    return WritePlanePicture([&] { return ComposePlaneLayers(game, plane, ContentLayers{markers, true}, book); }, path,
                             scale, indexed);
}

}  // namespace quillot

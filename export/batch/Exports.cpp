// The single-picture exports: what the model has loaded, or one plane.

#include "export/batch/Exports.h"

#include <cerrno>
#include <new>

#include "export/pictures/ContentMarkers.h"
#include "export/pictures/PictureAssembly.h"
#include "export/pictures/Scaling.h"
#include "export/png/CompactPng.h"
#include "export/png/PngWriter.h"

namespace quillot {

IndexedImage TilesetPicture(const GameData& game) { return RenderMetatileSheet(game.Metatiles()); }

IndexedImage MapPicture(const GameData& game) {
    return RenderRoom(game.Metatiles(), game.RoomLayout());
}

FileResult ExportTileset(const GameData& game, const std::string& path, int scale) {
    return WriteIndexedPng(path, ScaleNearest(TilesetPicture(game), scale), game.Colours());
}

FileResult ExportMap(const GameData& game, const std::string& path, int scale) {
    return WriteIndexedPng(path, ScaleNearest(MapPicture(game), scale), game.Colours());
}

FileResult ExportPlane(const GameData& game, int plane, const std::string& path, int scale,
                       bool indexed) {
    // A plane picture takes some 20 MB (times the scale squared); not getting
    // them is a failed export.
    try {
        return WritePicturePng(path, ScaleNearest(ComposePlane(game, plane), scale), indexed);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale,
                               bool indexed) {
    try {
        return WritePicturePng(path, ScaleNearest(ComposePlaneContents(game, plane), scale), indexed);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

}  // namespace quillot

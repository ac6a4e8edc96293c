// The single-picture exports: what the model has loaded, or one plane.

#include "export/Exports.h"

#include <cerrno>
#include <new>

#include "export/PictureAssembly.h"
#include "export/PngWriter.h"

namespace quillot {

FileResult ExportTileset(const GameData& game, const std::string& path) {
    return WriteIndexedPng(path, RenderMetatileSheet(game.Metatiles()), game.Colours());
}

FileResult ExportMap(const GameData& game, const std::string& path) {
    return WriteIndexedPng(path, RenderRoom(game.Metatiles(), game.RoomLayout()), game.Colours());
}

FileResult ExportPlane(const GameData& game, int plane, const std::string& path) {
    GameData walker;
    walker.Attach(game.Image());
    return ExportPlaneWith(walker, plane, path);
}

FileResult ExportPlaneWith(GameData& walker, int plane, const std::string& path) {
    // A plane picture takes some 20 MB; not getting them is a failed export.
    try {
        return WriteRgbPng(path, ComposePlaneWith(walker, plane));
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

}  // namespace quillot

#pragma once
// The PNG exports: the loaded tileset, the loaded room, a whole plane. They
// only read the model they are given (the plane walks a private model over
// the same image), so an export never changes what a window shows. Each returns why it failed, if it did.
// `scale` enlarges the picture (nearest neighbour, 1 to kMaxScale).

#include <optional>
#include <string>

#include "model/GameData.h"
#include "model/RoomContents.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

// The pictures of the single exports, unscaled, in the model's palette.
IndexedImage TilesetPicture(const GameData& game);
IndexedImage MapPicture(const GameData& game);
// The loaded room in colour, as the map export draws it, with markers.
RgbImage MapPictureWithContents(const GameData& game, const RoomContents& contents, bool largeRoom,
                                const std::optional<int>& state = std::nullopt);

// The same with the sprites of the objects and chest treasures (and, with
// `markers`, markers for what has no sprite). `book`: the cartridge's
// pictures (none: a book for this picture alone).
RgbImage MapPictureWithSprites(const GameData& game, const RoomContents& contents, bool largeRoom,
                               const std::optional<int>& state, bool markers, ObjectSpriteBook* book = nullptr);

// The metatile sheet of the loaded tileset, in the loaded palette.
FileResult ExportTileset(const GameData& game, const std::string& path, int scale = 1);
// The loaded room's picture, 15 columns of a large room.
FileResult ExportMap(const GameData& game, const std::string& path, int scale = 1);
// The whole plane in true colour (`indexed`: as a palette PNG when it has
// 256 colours or fewer, the same pixels).
FileResult ExportPlane(const GameData& game, int plane, const std::string& path, int scale = 1,
                       bool indexed = false);
// The same with the rooms' contents drawn over it.
FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale = 1,
                               bool indexed = false);
// The same with the objects' sprites, and markers for the rest when `markers`.
FileResult ExportPlaneSprites(const GameData& game, int plane, const std::string& path, int scale, bool indexed,
                              bool markers, ObjectSpriteBook* book = nullptr);

}  // namespace quillot

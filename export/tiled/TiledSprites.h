#pragma once
// The "sprites" object layer of a plane's Tiled map: a tile object for every
// sprite the plane export's --sprites draws, in the same order, from an
// image-collection tileset (sprites.tsx) whose pictures are the sprite
// export's, coloured in the room's palette set (dimmed where the picture
// cannot know the object's condition) and cut to the room, so that Tiled
// draws the pixels the plane picture shows.

#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

inline constexpr char kTiledSpriteLayer[] = "sprites";
inline constexpr char kTiledSpriteTileset[] = "sprites";  // sprites.tsx

// One picture of the tileset: a sprite's frame in a palette set, with the
// part of its box a room leaves (top, left, height, width inside the box).
struct TiledSpriteImage {
    SpriteRef ref;
    int paletteSet = 0;
    bool dimmed = false;
    int top = 0, left = 0, height = 0, width = 0;
    bool whole = true;  // the part is the whole box
    bool operator<(const TiledSpriteImage& other) const;
};

struct PaintedSprite;
// The picture of the part of `painted` a room leaves, in `paletteSet`.
TiledSpriteImage TiledSpriteImageOf(const PaintedSprite& painted, int paletteSet);

// The sprite export's file name with "_pNN" (the palette set), "_dim" and,
// for a part, "_cTOP_LEFT_WIDTHxHEIGHT": "enemy_10_00_p03.png".
std::string TiledSpriteFileName(const TiledSpriteImage& image);
// Its pixels, transparent where the sprite is.
RgbImage TiledSpritePicture(ObjectSpriteBook& book, const TiledSpriteImage& image);

// A tile object: its picture with its bottom-left corner at (x, bottom).
struct TiledSpriteObject {
    TiledSpriteImage image;
    int x = 0, bottom = 0;
};
// The plane's sprites in the order the plane export paints them.
std::vector<TiledSpriteObject> PlaneTiledSprites(const GameData& game, int plane, ObjectSpriteBook& book);

// sprites.tsx for `images` (ascending, each once): tile n is images[n].
std::string TiledSpriteTsx(const std::vector<TiledSpriteImage>& images);
// The layer's XML (layer `layerId`, objects numbered from `firstObjectId`,
// tiles of the tileset from `firstGid`).
std::string TiledSpriteLayer(const std::vector<TiledSpriteObject>& objects,
                             const std::vector<TiledSpriteImage>& images, int firstGid, int layerId,
                             int firstObjectId);

}  // namespace quillot

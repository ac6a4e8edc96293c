#pragma once
// The sprites of what rooms hold, drawn over room and plane pictures: each
// object's first frame at its position (the first sprite of a frame on top,
// earlier objects over later ones) and each chest's treasure where the game
// makes it rise when the chest opens, all in the room's area palette set.
// What the state of the picture rules out is left out as the markers leave
// it out; what it cannot tell is drawn dimmed. With markers asked for too,
// markers stand only for what has no sprite (warps, objects the tables
// cannot draw). Toolkit-free.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "export/contents/MarkerPlacement.h"
#include "model/GameData.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"
#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

struct ContentLayers {
    bool markers = false;
    bool sprites = false;
    bool Any() const { return markers || sprites; }
};

// One sprite of a room's contents as it is painted: the sprite's box
// (top, left) and the part of it inside the room and the picture
// (y0-y1, x0-x1, ends excluded), all in picture pixels.
struct PaintedSprite {
    SpriteRef ref;
    const IndexedSprite* sprite = nullptr;
    bool dimmed = false;
    int top = 0, left = 0;
    int y0 = 0, x0 = 0, y1 = 0, x1 = 0;
    size_t marker = 0;  // its entry in PlaceContentMarkers' list
};
// The room's sprites in the order they are painted (the first entry last);
// one the room cuts away entirely has an empty part, and still stands for
// its entry (no marker in its place).
std::vector<PaintedSprite> PaintedRoomSprites(ObjectSpriteBook& book, const MarkerRoom& room,
                                              const RoomContents& contents, const std::vector<PlacedMarker>& placed,
                                              int pictureHeight, int pictureWidth);
// The 32 colours a palette set paints sprites with, plain or dimmed.
std::array<uint32_t, 32> SpriteColours(ObjectSpriteBook& book, int paletteSet, bool dimmed);

// A room of a plane picture as its contents are drawn.
struct PlaneContentsRoom {
    MarkerRoom at;
    int room = 0;  // its number in the group
    int paletteSet = 0;
    const RoomContents* contents = nullptr;
    std::optional<int> state;
};
// Every room of the plane (ComposePlane's layout), in the variant's season, row by row.
void ForEachPlaneContentsRoom(const GameData& game, int plane, const PlaneVariant& variant,
                              const std::function<void(const PlaneContentsRoom&)>& visit);

// The room's contents into `picture`, clipped to the room; `paletteSet` is
// the room's area palette set.
void DrawRoomContents(RgbImage& picture, ObjectSpriteBook& book, int paletteSet, const MarkerRoom& room,
                      const RoomContents& contents, const std::optional<int>& state, ContentLayers layers);
// Every room of a plane picture (ComposePlane's layout), in the variant's
// season. `book`: the cartridge's pictures, shared by the planes of a batch
// (none: a book for this plane alone).
void DrawPlaneContents(RgbImage& picture, const GameData& game, int plane, ContentLayers layers,
                       const PlaneVariant& variant = {}, ObjectSpriteBook* book = nullptr);
// The plane export's picture with the layers asked for.
RgbImage ComposePlaneLayers(const GameData& game, int plane, ContentLayers layers, ObjectSpriteBook* book = nullptr);

// Where the treasure of a chest at metatile `yx` appears, in room pixels (its centre).
inline int TreasureY(uint8_t yx) { return (yx >> 4) * 16; }
inline int TreasureX(uint8_t yx) { return (yx & 0x0F) * 16 + 8; }

}  // namespace quillot

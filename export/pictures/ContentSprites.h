#pragma once
// The sprites of what rooms hold, drawn over room and plane pictures: each
// object's first frame at its position (the first sprite of a frame on top,
// earlier objects over later ones) and each chest's treasure where the game
// makes it rise when the chest opens, all in the room's area palette set.
// What the state of the picture rules out is left out as the markers leave
// it out; what it cannot tell is drawn dimmed. With markers asked for too,
// markers stand only for what has no sprite (warps, objects the tables
// cannot draw). Toolkit-free.

#include <optional>

#include "export/contents/MarkerPlacement.h"
#include "model/GameData.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

struct ContentLayers {
    bool markers = false;
    bool sprites = false;
    bool Any() const { return markers || sprites; }
};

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

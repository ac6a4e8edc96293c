#pragma once
// What the status bar says about the pixel under the mouse in each view.
// Plain functions over the model, so they can be checked without a window.
// Each returns an empty text for a point outside what the view shows.

#include <string>

#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"

namespace quillot {

// The tile of an attributed pair (a metatile's quarter) in words:
// "tile 0x1A4 (byte 0x24, attributes 0x0C: palette 4, bank 1, flipped X)".
std::string DescribeAttributedTile(uint8_t tile, uint8_t attribute);

// The map view: the loaded room's layout, 16 pixels per metatile.
std::string MapHoverText(const GameData& game, int x, int y);
// The tileset view: metatile 16 r + c at (16 c, 16 r).
std::string TilesetHoverText(const GameData& game, int x, int y);
// The video RAM view: bank 0 tiles on the left half, bank 1 on the right.
std::string VramHoverText(const GameData& game, int x, int y);
// The palette view: palettes left to right, colours top to bottom.
std::string PaletteHoverText(const GameData& game, int x, int y);

// A pixel of a whole-plane picture and what lies there.
struct PlanePoint {
    int roomX = 0, roomY = 0;  // the room's grid position
    int group = 0;             // the room group the room is read from
    int room = 0;              // room number within the room group
    int area = 0;
    int metatile = -1;  // -1 when the room has no layout
    int column = 0, row = 0;   // the metatile's place in the room
    int pixelX = 0, pixelY = 0;
};
// The room of a plane picture's pixel, or false outside the picture.
// `walker` is a model the caller lends: the room's layout is loaded into it
// (its graphics stay as they are).
bool LocatePlanePoint(GameData& walker, int plane, const PlaneVariant& variant, int x, int y,
                      PlanePoint& point);
// "Room 3, 5 (0x35)  Area 0x12  Metatile 0x4A  Pixel 520, 690".
std::string PlaneHoverText(const PlanePoint& point);

}  // namespace quillot

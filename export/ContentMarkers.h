#pragma once
// Markers for what rooms hold, drawn over room and plane pictures: chests,
// warp tiles, screen-edge and whole-screen warps, enemies, interactions,
// parts and item drops, each kind with a shape and colour of its own and a
// dark outline, readable at 1x. Entries without a position (random enemies,
// self-placing interactions) get no marker. Conditional entries are drawn
// hollow. Toolkit-free: the window can draw the same markers.

#include <string>

#include "export/PictureAssembly.h"
#include "model/FileResult.h"
#include "model/GameData.h"
#include "model/RoomContents.h"

namespace quillot {

enum class MarkerKind { Chest, WarpTile, WarpEdge, WarpScreen, Enemy, Interaction, Part, ItemDrop };

// The fill colour of each kind (RgbImage form).
uint32_t MarkerColour(MarkerKind kind);

// Geometry of the room a marker is drawn in.
struct MarkerRoom {
    int left = 0, top = 0;        // of the room in the picture
    int width = 160, height = 128;  // shown pixels
    int rightHalfFrom = 0x58;     // player X from which an edge exit is the right half
};
MarkerRoom MarkerRoomFor(const GameData& game, bool largeRoom, int left = 0, int top = 0);

// Draws the markers of `contents` into `picture`, clipped to the room.
void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents);

// The markers of every room of a plane picture (ComposePlane's layout).
void DrawPlaneContentMarkers(RgbImage& picture, const GameData& game, int plane, const PlaneVariant& variant = {});

// The room group a plane shows, with the Ages add-2 rule.
int PlaneVariantGroup(const GameData& game, int plane, bool addTwo);

// The plane export with markers.
RgbImage ComposePlaneContents(const GameData& game, int plane);
FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale = 1,
                               bool indexed = false);

// The loaded room in colour (as the map export draws it), with markers.
RgbImage MapPictureWithContents(const GameData& game, const RoomContents& contents, bool largeRoom);

}  // namespace quillot

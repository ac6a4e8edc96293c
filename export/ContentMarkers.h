#pragma once
// Markers for what rooms hold, drawn over room and plane pictures: chests,
// warp tiles, screen-edge and whole-screen warps, enemies, interactions,
// parts and item drops, each kind with a shape and colour of its own and a
// dark outline, readable at 1x. Entries without a position (random enemies,
// self-placing interactions) get no marker. Conditional entries are drawn
// hollow where the state they depend on is unknown, and left out where it
// is known to rule them out. Toolkit-free: the window can draw the same markers.

#include <optional>
#include <string>
#include <vector>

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

// The state value a room's condition masks are tested against, where the
// picture knows it: the season, for a Seasons room whose area has seasons.
// None elsewhere (Ages states are the layout swap, water or the companion).
std::optional<int> RoomConditionState(const GameData& game, int group, int room, int season);
// Whether an entry with this mask is loaded: unconditional ones always,
// mask 0 never, the others when the known state's bit is set (or, with the
// state unknown, possibly).
bool ConditionMayHold(const std::optional<uint8_t>& mask, const std::optional<int>& state);

// A marker as drawn: which entry, and the box it covers in room pixels.
struct PlacedMarker {
    MarkerKind kind = MarkerKind::Chest;
    size_t index = 0;  // into the room's chests, warps or objects, by kind
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
    bool hollow = false;  // conditional, with the state unknown
    bool border = false;  // a whole-screen warp: only a band along the room's edges
    bool Covers(int x, int y) const;
};
// The markers of a room in drawing order (later ones on top). Entries whose
// condition cannot hold in `state` get none.
std::vector<PlacedMarker> PlaceContentMarkers(const MarkerRoom& room, const RoomContents& contents,
                                              const std::optional<int>& state = std::nullopt);

// Draws the markers of `contents` into `picture`, clipped to the room.
void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents,
                            const std::optional<int>& state = std::nullopt);

// The same into 24-bit RGB rows (three bytes a pixel, top row first), the
// form the window hands pictures to the toolkit in.
void DrawRoomContentMarkers(std::vector<uint8_t>& rgb24, int width, int height, const MarkerRoom& room,
                            const RoomContents& contents, const std::optional<int>& state = std::nullopt);

// The markers of every room of a plane picture (ComposePlane's layout), in
// the variant's season.
void DrawPlaneContentMarkers(RgbImage& picture, const GameData& game, int plane, const PlaneVariant& variant = {});

// The room group a plane shows, with the Ages add-2 rule.
int PlaneVariantGroup(const GameData& game, int plane, bool addTwo);

// The plane export with markers.
RgbImage ComposePlaneContents(const GameData& game, int plane);
FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale = 1,
                               bool indexed = false);

// An indexed picture in colour with a room's markers over it (the room
// view draws the loaded layout this way).
RgbImage MarkedPicture(const IndexedImage& picture, const RgbPalette& colours, const MarkerRoom& room,
                       const RoomContents& contents, const std::optional<int>& state = std::nullopt);

// The loaded room in colour (as the map export draws it), with markers.
RgbImage MapPictureWithContents(const GameData& game, const RoomContents& contents, bool largeRoom,
                                const std::optional<int>& state = std::nullopt);

}  // namespace quillot

#pragma once
// Markers for what rooms hold, drawn over room and plane pictures: chests,
// warp tiles, screen-edge and whole-screen warps, enemies, interactions,
// parts and item drops, each kind with a shape and colour of its own and a
// dark outline, readable at 1x. Entries without a position (random enemies,
// self-placing interactions) get no marker. Conditional entries are drawn
// hollow where the state they depend on is unknown, and left out where it
// is known to rule them out. Toolkit-free: the window can draw the same markers.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/contents/MarkerPlacement.h"
#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"
#include "model/RoomContents.h"

namespace quillot {

// The fill colour of each kind (RgbImage form).
uint32_t MarkerColour(MarkerKind kind);

// Draws the markers of `contents` into `picture`, clipped to the room.
void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents,
                            const std::optional<int>& state = std::nullopt);
// Only the markers `keep` takes, by their place in PlaceContentMarkers' list.
void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents,
                            const std::optional<int>& state, const std::function<bool(size_t)>& keep);

// The same into 24-bit RGB rows (three bytes a pixel, top row first), the
// form the window hands pictures to the toolkit in.
void DrawRoomContentMarkers(std::vector<uint8_t>& rgb24, int width, int height, const MarkerRoom& room,
                            const RoomContents& contents, const std::optional<int>& state = std::nullopt);

// Draws the markers of the rooms of one picture, each room's placed once:
// a garbage layout table can show one room, with a group's thousands of
// warps, at every place of a plane. `room` names the contents: the same
// number and state, the same contents.
class PlaneMarkerPainter {
public:
    void Draw(RgbImage& picture, const MarkerRoom& at, int room, const RoomContents& contents,
              const std::optional<int>& state);

private:
    std::map<std::pair<int, std::optional<int>>, std::vector<PlacedMarker>> drawn_;
};

// The markers of every room of a plane picture (ComposePlane's layout), in
// the variant's season.
void DrawPlaneContentMarkers(RgbImage& picture, const GameData& game, int plane, const PlaneVariant& variant = {});

// The plane export's picture with markers.
RgbImage ComposePlaneContents(const GameData& game, int plane);

// An indexed picture in colour with a room's markers over it (the room
// view draws the loaded layout this way).
RgbImage MarkedPicture(const IndexedImage& picture, const RgbPalette& colours, const MarkerRoom& room,
                       const RoomContents& contents, const std::optional<int>& state = std::nullopt);

}  // namespace quillot

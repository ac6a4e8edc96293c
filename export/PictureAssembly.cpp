// The picture of a whole plane, room by room, each in its own area's
// graphics and palette.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "export/LentWalker.h"
#include "export/PictureAssembly.h"
#include "export/RoomWalk.h"
#include "model/GameData.h"

namespace quillot {
namespace {

// Every colour number a picture can hold, in RgbImage form; numbers past the
// palette's end are black.
std::array<uint32_t, 256> ColourTable(const RgbPalette& palette) {
    std::array<uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = PaletteColour(palette, c);
    return table;
}

// Converts a room picture to colour and copies it into the plane picture at
// (dx, dy), clipped to the plane picture. Converted pixels are never
// 0xFFFFFFFF, so the copy is opaque.
void DrawRoomInColour(RgbImage& plane, const IndexedImage& room,
                      const std::array<uint32_t, 256>& colours, int dx, int dy) {
    const int left = std::max(0, -dx);
    const int top = std::max(0, -dy);
    const int right = std::min(room.Width(), plane.Width() - dx);
    const int bottom = std::min(room.Height(), plane.Height() - dy);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* from = room.Row(y);
        uint32_t* to = plane.Row(dy + y);
        for (int x = left; x < right; ++x) to[dx + x] = colours[from[x]];
    }
}

}  // namespace

RgbImage ComposePlaneWith(GameData& walker, int plane, const PlaneVariant& variant) {
    const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
    RgbImage picture(geometry.Width(), geometry.Height(), kPlaneBackground);

    WalkPlaneRooms(walker, plane, variant, WalkLoads::Everything, [&](const RoomSelection& room) {
        const PixelRect rect = geometry.RoomRect(room.x, room.y);
        DrawRoomInColour(picture, RenderRoom(walker.Metatiles(), walker.RoomLayout()),
                         ColourTable(walker.Colours()), rect.x, rect.y);
    });
    return picture;
}

RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant) {
    GameData walker;
    walker.Attach(game.Image());
    return ComposePlaneWith(walker, plane, variant);
}

}  // namespace quillot

// The picture of a whole plane, room by room, each in its own area's
// graphics and palette.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "export/PictureAssembly.h"
#include "model/GameData.h"

namespace quillot {
namespace {

constexpr int kMetatilePixels = 16;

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

// Rooms in ascending order of area, then row, then column, so that rooms of
// one area follow each other and the model's caches are reused.
std::vector<uint32_t> PlaneRoomOrder(const GameData& game, int plane, const PlaneSize& size) {
    std::vector<uint32_t> keys;
    keys.reserve(static_cast<size_t>(std::max(0, size.roomsAcross * size.roomsDown)));
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x)
            keys.push_back(static_cast<uint32_t>(game.RoomAreaAt(x, y, plane)) * 65536u +
                           static_cast<uint32_t>(y) * 256u + static_cast<uint32_t>(x));
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

RgbImage ComposePlaneWith(GameData& walker, int plane, const PlaneVariant& variant) {
    const PlaneSize size = walker.PlaneDimensions(plane);
    const int roomWidth = size.metatilesAcross * kMetatilePixels;
    const int roomHeight = size.metatilesDown * kMetatilePixels;
    RgbImage picture(size.roomsAcross * roomWidth, size.roomsDown * roomHeight);
    picture.Fill(kPlaneBackground);

    for (const uint32_t key : PlaneRoomOrder(walker, plane, size)) {
        RoomSelection room;
        room.plane = plane;
        room.x = RoomKeyColumn(key);
        room.y = RoomKeyRow(key);
        room.addTwo = variant.addTwo;
        room.season = variant.season;
        walker.SelectRoom(room);
        DrawRoomInColour(picture, RenderRoom(walker.Metatiles(), walker.RoomLayout()),
                         ColourTable(walker.Colours()), room.x * roomWidth, room.y * roomHeight);
    }
    return picture;
}

RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant) {
    GameData walker;
    walker.Attach(game.Image());
    return ComposePlaneWith(walker, plane, variant);
}

}  // namespace quillot

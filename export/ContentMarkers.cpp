/*
 * Draws a room's warps, chests and objects as small shapes over an already coloured picture, for
 * one room or for each room of a plane. Both routes end in DrawRoomContentMarkers, which wraps the
 * picture in a RoomCanvas and hands each entry to the draw function for its type. Those functions
 * work in room pixels; the canvas adds the room's offset and clips. Markers overwrite pixels in
 * place, so the picture underneath has to be complete first.
 */
#include "export/ContentMarkers.h"

#include "export/CompactPng.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "export/Exports.h"
#include "export/PngWriter.h"
#include "export/Scaling.h"
#include "model/ContentTables.h"
#include "model/PlaneGeometry.h"

namespace quillot {
namespace {

constexpr uint32_t kOutline = 0x101010;

// Red sits in the lowest byte, so Rgb(255, 200, 0) is 0x00C8FF. Each part must be 0 to 255, or it
// spills into its neighbours.
constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// Pixels set only inside the room's rectangle.
class RoomCanvas {
public:
    RoomCanvas(RgbImage& picture, const MarkerRoom& room) : picture_(picture), room_(room) {}

    // Clips twice: to the room, so a marker near a room's edge cannot spill into the next room of
    // a plane, then to the picture, so At is not reached with a pixel outside it. Callers may
    // therefore pass coordinates that lie partly outside.
    void Set(int x, int y, uint32_t colour) {
        if (x < 0 || y < 0 || x >= room_.width || y >= room_.height) return;
        const int px = room_.left + x, py = room_.top + y;
        if (px < 0 || py < 0 || px >= picture_.Width() || py >= picture_.Height()) return;
        picture_.At(px, py) = colour;
    }
    // Draws nothing when a second corner lies before the first, which DrawWarp relies on for empty
    // spans.
    void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {  // inclusive corners
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, colour);
    }
    void Frame(int x0, int y0, int x1, int y1, uint32_t colour) {
        for (int x = x0; x <= x1; ++x) {
            Set(x, y0, colour);
            Set(x, y1, colour);
        }
        for (int y = y0; y <= y1; ++y) {
            Set(x0, y, colour);
            Set(x1, y, colour);
        }
    }
    // A shape given by a test on offsets from its centre: outline where the
    // shape meets the outside, fill inside (or only the outline when hollow).
    template <class Inside>
    void Shape(int cx, int cy, int radius, uint32_t colour, bool hollow, Inside inside) {
        // Goes one pixel past the radius on each side; `inside` must be false beyond that, or the
        // shape is cut off without an outline.
        for (int dy = -radius - 1; dy <= radius + 1; ++dy)
            for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                if (inside(dx, dy)) {
                    // An inside pixel with an outside neighbour left, right, above or below is
                    // outline. A hollow shape also colours the pixels two steps from the outside
                    // and leaves the rest as picture. In the enemy disc's middle row, dx 5 is
                    // outline, dx 4 is coloured and dx 3 stays untouched when hollow.
                    const bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) ||
                                      !inside(dx, dy + 1);
                    if (edge) Set(cx + dx, cy + dy, kOutline);
                    else if (!hollow) Set(cx + dx, cy + dy, colour);
                    else if (!inside(dx - 2, dy) || !inside(dx + 2, dy) || !inside(dx, dy - 2) || !inside(dx, dy + 2))
                        Set(cx + dx, cy + dy, colour);
                }
            }
    }

private:
    // Both are held by reference, so the canvas must not outlive the picture or the room.
    RgbImage& picture_;
    const MarkerRoom& room_;
};

void DrawObject(RoomCanvas& canvas, const RoomObject& o) {
    // Both coordinates are needed; an object lacking either one is skipped before they are
    // dereferenced.
    if (!o.y || !o.x) return;
    const int cx = *o.x, cy = *o.y;
    const bool hollow = o.mask.has_value();
    switch (o.kind) {
        case ObjectKind::Enemy:
            canvas.Shape(cx, cy, 5, MarkerColour(MarkerKind::Enemy), hollow,
                         [](int dx, int dy) { return dx * dx + dy * dy <= 30; });
            break;
        case ObjectKind::Interaction:
            canvas.Shape(cx, cy, 6, MarkerColour(MarkerKind::Interaction), hollow,
                         [](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 6; });
            break;
        case ObjectKind::Part:  // a triangle, point up
            // The test gives one pixel at dy -5 and widens to 11 pixels at dy 4, because 2 * |dx|
            // may be at most dy + 6.
            canvas.Shape(cx, cy, 6, MarkerColour(MarkerKind::Part), hollow,
                         [](int dx, int dy) { return dy >= -5 && dy <= 4 && 2 * std::abs(dx) <= dy + 6; });
            break;
        case ObjectKind::ItemDrop:  // a plus sign
            // Two crossing bars, each 3 by 11 pixels. When hollow, only the 3 by 3 centre stays
            // open, since the arms are too thin to have an interior.
            canvas.Shape(cx, cy, 5, MarkerColour(MarkerKind::ItemDrop), hollow, [](int dx, int dy) {
                return (std::abs(dx) <= 1 && std::abs(dy) <= 5) || (std::abs(dy) <= 1 && std::abs(dx) <= 5);
            });
            break;
        case ObjectKind::RandomEnemy: break;
    }
}

void DrawWarp(RoomCanvas& canvas, const MarkerRoom& room, const Warp& w) {
    const uint32_t colour = MarkerColour(w.kind == WarpKind::Position ? MarkerKind::WarpTile
                                          : w.kind == WarpKind::Edge ? MarkerKind::WarpEdge
                                                                     : MarkerKind::WarpScreen);
    // A Position warp without a yx fails this test and gets the dashed frame of the last branch.
    if (w.kind == WarpKind::Position && w.yx) {
        // The low four bits are the column and the high four the row: 0x34 is column 4, row 3. The
        // nested frames leave the middle of the tile visible.
        const int x0 = (*w.yx & 0x0F) * kMetatilePixels, y0 = (*w.yx >> 4) * kMetatilePixels;
        canvas.Frame(x0, y0, x0 + 15, y0 + 15, kOutline);
        canvas.Frame(x0 + 1, y0 + 1, x0 + 14, y0 + 14, colour);
        canvas.Frame(x0 + 2, y0 + 2, x0 + 13, y0 + 13, colour);
        canvas.Frame(x0 + 3, y0 + 3, x0 + 12, y0 + 12, kOutline);
    } else if (w.kind == WarpKind::Edge) {
        // The clamp keeps both spans within the room. With 88 in a room 160 wide they are 0 to 87
        // and 88 to 159; at 0 or at the full width one span is empty and draws nothing.
        const int half = std::clamp(room.rightHalfFrom, 0, room.width);
        const int spans[4][2] = {{0, half - 1}, {half, room.width - 1}, {0, half - 1}, {half, room.width - 1}};
        // Mask bits 0 and 1 are the top edge's left and right halves, bits 2 and 3 the bottom
        // edge's. Each bar is four pixels high, with the colour inset by one to leave a dark rim.
        for (int bit = 0; bit < 4; ++bit) {
            if (!(w.mask & (1 << bit))) continue;
            const int y0 = bit < 2 ? 0 : room.height - 4;
            canvas.Fill(spans[bit][0], y0, spans[bit][1], y0 + 3, kOutline);
            canvas.Fill(spans[bit][0] + 1, y0 + 1, spans[bit][1] - 1, y0 + 2, colour);
        }
    } else {
        // A dashed frame just inside the room: every warp tile of it leads on.
        for (int x = 0; x < room.width; ++x)
            if ((x / 4) % 2 == 0) {
                canvas.Set(x, 1, colour);
                canvas.Set(x, room.height - 2, colour);
            }
        for (int y = 0; y < room.height; ++y)
            if ((y / 4) % 2 == 0) {
                canvas.Set(1, y, colour);
                canvas.Set(room.width - 2, y, colour);
            }
    }
}

void DrawChest(RoomCanvas& canvas, const Chest& chest) {
    // The 12 by 10 box is inset by 2 and 3 pixels, which centres it in a 16-pixel tile. An entry
    // not marked used gets a duller fill below.
    const int x0 = (chest.yx & 0x0F) * kMetatilePixels + 2, y0 = (chest.yx >> 4) * kMetatilePixels + 3;
    canvas.Fill(x0, y0, x0 + 11, y0 + 9, kOutline);
    canvas.Fill(x0 + 1, y0 + 1, x0 + 10, y0 + 8, chest.used ? MarkerColour(MarkerKind::Chest) : Rgb(150, 120, 40));
    canvas.Fill(x0 + 1, y0 + 4, x0 + 10, y0 + 4, kOutline);  // the lid
    canvas.Fill(x0 + 5, y0 + 4, x0 + 6, y0 + 6, kOutline);   // the lock
}

}  // namespace

uint32_t MarkerColour(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Chest: return Rgb(255, 200, 0);
        // The three warp kinds share a colour, so only their shapes tell them apart.
        case MarkerKind::WarpTile:
        case MarkerKind::WarpEdge:
        case MarkerKind::WarpScreen: return Rgb(255, 0, 255);
        case MarkerKind::Enemy: return Rgb(235, 30, 30);
        case MarkerKind::Interaction: return Rgb(0, 210, 255);
        case MarkerKind::Part: return Rgb(160, 90, 255);
        case MarkerKind::ItemDrop: return Rgb(40, 230, 40);
    }
    return 0;
}

MarkerRoom MarkerRoomFor(const GameData& game, bool largeRoom, int left, int top) {
    MarkerRoom room;
    room.left = left;
    room.top = top;
    room.width = (largeRoom ? 15 : 10) * kMetatilePixels;
    room.height = (largeRoom ? 11 : 8) * kMetatilePixels;
    // The split between left and right exits is one constant for large rooms but depends on the
    // game for small ones.
    room.rightHalfFrom = largeRoom ? kRightHalfLarge : ContentTablesFor(game.Game()).rightHalfSmall;
    return room;
}

void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents) {
    RoomCanvas canvas(picture, room);
    // Warps first: objects and chests stand on top of warp frames.
    for (const Warp& w : contents.warps) DrawWarp(canvas, room, w);
    for (const Chest& c : contents.chests) DrawChest(canvas, c);
    // Objects come last, so they also cover chests; within a list, later entries cover earlier
    // ones.
    for (const RoomObject& o : contents.objects.objects) DrawObject(canvas, o);
}

int PlaneVariantGroup(const GameData& game, int plane, bool addTwo) {
    const int group = game.DescribePlane(plane).roomGroup;
    // Sets a bit instead of adding: group 0 becomes 2, while a group that already has the bit
    // stays as it is.
    return addTwo ? (group | 2) : group;
}

void DrawPlaneContentMarkers(RgbImage& picture, const GameData& game, int plane, const PlaneVariant& variant) {
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    // Read once for the whole group, then indexed per room below.
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, PlaneVariantGroup(game, plane, variant.addTwo));
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            // The low byte picks the room within its group, so `rooms` needs an entry for each
            // number reached; the subscript does no range check.
            const int room = game.RoomIndex(x, y, where.floor) & 0xFF;
            // Rooms are spaced by the plane's own metatile counts, which has to agree with the
            // layout ComposePlane drew, or markers land in the wrong room.
            const MarkerRoom at = MarkerRoomFor(game, game.PlaneHasLargeRooms(plane), x * size.metatilesAcross * kMetatilePixels,
                                                y * size.metatilesDown * kMetatilePixels);
            DrawRoomContentMarkers(picture, at, rooms[static_cast<size_t>(room)]);
        }
}

RgbImage ComposePlaneContents(const GameData& game, int plane) {
    RgbImage picture = ComposePlane(game, plane);
    DrawPlaneContentMarkers(picture, game, plane);
    return picture;
}

FileResult ExportPlaneContents(const GameData& game, int plane, const std::string& path, int scale,
                               bool indexed) {
    try {
        // Markers are drawn before scaling, so they grow with the picture. Composing and scaling
        // both happen inside the try, so running out of memory there becomes an ENOMEM result, not
        // an exception.
        return WritePicturePng(path, ScaleNearest(ComposePlaneContents(game, plane), scale), indexed);
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
}

RgbImage MapPictureWithContents(const GameData& game, const RoomContents& contents, bool largeRoom) {
    const IndexedImage map = MapPicture(game);
    RgbImage picture(map.Width(), map.Height());
    // Converted to true colour first, because marker colours need not exist in the room's palette.
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) picture.At(x, y) = PaletteColour(game.Colours(), map.At(x, y));
    DrawRoomContentMarkers(picture, MarkerRoomFor(game, largeRoom), contents);
    return picture;
}

}  // namespace quillot

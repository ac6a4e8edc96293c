/*
 * Turns the markers that PlaceContentMarkers gives for a room into pixels. The drawing functions
 * wrap their picture in a PixelTarget, MarkersToDraw thins the list to distinct markers, and
 * DrawPlaced hands each to the routine for its shape. Those routines work in room coordinates on a
 * RoomCanvas, which shifts and clips each pixel. A chest marker's index leads back into the
 * contents, so markers must be drawn with the contents they were placed from. Whole planes go
 * through PlaneMarkerPainter, which keeps the thinned lists between rooms.
 */
#include "export/pictures/ContentMarkers.h"

#include <cstdlib>
#include <set>
#include <tuple>

#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"

namespace quillot {
namespace {

constexpr uint32_t kOutline = 0x101010;

// Red sits in the lowest byte: Rgb(255, 200, 0) is 0x00C8FF.
constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// Where marker pixels go: an RgbImage, or the 24-bit rows the window hands
// to the toolkit.
struct PixelTarget {
    // One of the two pointers has to be set; `picture` wins if both are.
    RgbImage* picture = nullptr;
    uint8_t* rgb24 = nullptr;
    int width = 0, height = 0;

    // Does no bounds check of its own: RoomCanvas::Set has clipped the position by then.
    void Put(int x, int y, uint32_t colour) const {
        if (picture) {
            picture->At(x, y) = colour;
            return;
        }
        // Three bytes a pixel without row padding: x = 2, y = 1 in a picture 10 wide starts at
        // byte 36. The sum is done in size_t so that large pictures do not overflow an int.
        uint8_t* at = rgb24 + 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
        at[0] = static_cast<uint8_t>(colour);
        at[1] = static_cast<uint8_t>(colour >> 8);
        at[2] = static_cast<uint8_t>(colour >> 16);
    }
};

// Pixels set only inside the room's rectangle.
class RoomCanvas {
public:
    // Keeps references, so the target and the room must outlive the canvas.
    RoomCanvas(const PixelTarget& target, const MarkerRoom& room) : target_(target), room_(room) {}

    void Set(int x, int y, uint32_t colour) {
        // Clipped twice: first to the room, so a marker never spills into a neighbour, then to the
        // picture, since the room itself may reach past it.
        if (x < 0 || y < 0 || x >= room_.width || y >= room_.height) return;
        const int px = room_.left + x, py = room_.top + y;
        if (px < 0 || py < 0 || px >= target_.width || py >= target_.height) return;
        target_.Put(px, py, colour);
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {  // inclusive corners
        // Corners in the wrong order draw nothing, which DrawWarp relies on for very thin boxes.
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
        // Nothing further than radius + 1 from the centre is looked at, so a shape has to fit in
        // that square.
        for (int dy = -radius - 1; dy <= radius + 1; ++dy)
            for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                if (inside(dx, dy)) {
                    // A pixel is outline if one of its four neighbours is outside. In a hollow
                    // shape only the pixels just within the outline get the colour: for the
                    // diamond of size 6, the pixel at dx = 6, dy = 0 is outline, dx = 5 is
                    // coloured because dx = 7 is outside, and dx = 4 shows the picture beneath.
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
    const PixelTarget& target_;
    const MarkerRoom& room_;
};

void DrawObject(RoomCanvas& canvas, const PlacedMarker& m) {
    // The marker's box only gives the centre here; the sizes of the shapes are fixed below.
    const int cx = (m.x0 + m.x1) / 2, cy = (m.y0 + m.y1) / 2;
    const uint32_t colour = MarkerColour(m.kind);
    switch (m.kind) {
        case MarkerKind::Enemy:
            // A disc: 30 lies between 5 and 6 squared, so (5, 2) with 29 is inside and (4, 4) with
            // 32 is not.
            canvas.Shape(cx, cy, 5, colour, m.hollow, [](int dx, int dy) { return dx * dx + dy * dy <= 30; });
            break;
        case MarkerKind::Part:  // a triangle, point up
            // The width grows by one pixel on each side every second row: at dy = -5 only dx = 0
            // passes, at dy = 4 dx runs from -5 to 5.
            canvas.Shape(cx, cy, 6, colour, m.hollow,
                         [](int dx, int dy) { return dy >= -5 && dy <= 4 && 2 * std::abs(dx) <= dy + 6; });
            break;
        case MarkerKind::ItemDrop:  // a plus sign
            // Arms three pixels thick leave one line of colour between the outlines; a hollow one
            // loses just its middle 3 by 3 block.
            canvas.Shape(cx, cy, 5, colour, m.hollow, [](int dx, int dy) {
                return (std::abs(dx) <= 1 && std::abs(dy) <= 5) || (std::abs(dy) <= 1 && std::abs(dx) <= 5);
            });
            break;
        default:  // an interaction: a diamond
            canvas.Shape(cx, cy, 6, colour, m.hollow, [](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 6; });
            break;
    }
}

void DrawWarp(RoomCanvas& canvas, const MarkerRoom& room, const PlacedMarker& m) {
    const uint32_t colour = MarkerColour(m.kind);
    if (m.kind == MarkerKind::WarpTile) {
        const int x0 = m.x0, y0 = m.y0;
        // Four nested frames, dark, coloured twice and dark again, leave the middle 8 by 8 pixels
        // of the tile visible.
        canvas.Frame(x0, y0, x0 + 15, y0 + 15, kOutline);
        canvas.Frame(x0 + 1, y0 + 1, x0 + 14, y0 + 14, colour);
        canvas.Frame(x0 + 2, y0 + 2, x0 + 13, y0 + 13, colour);
        canvas.Frame(x0 + 3, y0 + 3, x0 + 12, y0 + 12, kOutline);
    } else if (m.kind == MarkerKind::WarpEdge) {
        // The dark box is painted first and the coloured one laid over it, one pixel smaller on
        // each side. A box under three pixels wide or high therefore stays dark.
        canvas.Fill(m.x0, m.y0, m.x1, m.y1, kOutline);
        canvas.Fill(m.x0 + 1, m.y0 + 1, m.x1 - 1, m.y1 - 1, colour);
    } else {
        // A dashed frame just inside the room: every warp tile of it leads on.
        for (int x = 0; x < room.width; ++x)
            if ((x / 4) % 2 == 0) {
                // Whole division by 4 makes the dashes: x from 0 to 3 is drawn, 4 to 7 is left
                // open, and so on.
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

void DrawChest(RoomCanvas& canvas, const PlacedMarker& m, bool used) {
    const int x0 = m.x0, y0 = m.y0;
    // A box 12 pixels wide and 10 high; only the marker's top left corner is read.
    canvas.Fill(x0, y0, x0 + 11, y0 + 9, kOutline);
    // A chest that is not used is still drawn, in a duller colour.
    canvas.Fill(x0 + 1, y0 + 1, x0 + 10, y0 + 8, used ? MarkerColour(MarkerKind::Chest) : Rgb(150, 120, 40));
    canvas.Fill(x0 + 1, y0 + 4, x0 + 10, y0 + 4, kOutline);  // the lid
    canvas.Fill(x0 + 5, y0 + 4, x0 + 6, y0 + 6, kOutline);   // the lock
}

}  // namespace

uint32_t MarkerColour(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Chest: return Rgb(255, 200, 0);
        case MarkerKind::WarpTile:
        case MarkerKind::WarpEdge:
        case MarkerKind::WarpScreen: return Rgb(255, 0, 255);
        case MarkerKind::Enemy: return Rgb(235, 30, 30);
        case MarkerKind::Interaction: return Rgb(0, 210, 255);
        case MarkerKind::Part: return Rgb(160, 90, 255);
        case MarkerKind::ItemDrop: return Rgb(40, 230, 40);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new kind is not handled.
    return 0;
}

// Drawing a marker only sets pixels, so one drawn again where an identical
// one stands changes nothing; bad tables put thousands of those in a room.
// Each distinct marker is drawn once, at its last place in the order, which
// keeps what lies on top on top.
static std::vector<PlacedMarker> MarkersToDraw(const MarkerRoom& room, const RoomContents& contents,
                                               const std::optional<int>& state,
                                               const std::function<bool(size_t)>& keep = {}) {
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    std::vector<bool> last(placed.size());
    // The key has to hold everything that drawing reads from a marker or its chest. A field that
    // changes the look but is missing here would make different markers count as identical.
    std::set<std::tuple<MarkerKind, int, int, int, int, bool, bool, bool>> seen;
    size_t count = 0;
    // Walked backwards, so the first of a set of identical markers met here is the last in the
    // list. For A, B, A the flags become false, true, true, and B then A are drawn.
    for (size_t i = placed.size(); i-- > 0;) {
        const PlacedMarker& m = placed[i];
        // The kind is tested first because the index points into the chests only for a chest
        // marker. `used` belongs in the key since it picks the chest's colour.
        const bool used = m.kind == MarkerKind::Chest && contents.chests[m.index].used;
        last[i] = seen.emplace(m.kind, m.x0, m.y0, m.x1, m.y1, m.hollow, m.border, used).second;
        count += last[i];
    }
    std::vector<PlacedMarker> drawn;
    drawn.reserve(count);
    // A forward pass restores the drawing order; `keep` is given the place in the full list,
    // duplicates counted.
    for (size_t i = 0; i < placed.size(); ++i)
        if (last[i] && (!keep || keep(i))) drawn.push_back(placed[i]);
    return drawn;
}

static void DrawPlaced(const PixelTarget& target, const MarkerRoom& room, const RoomContents& contents,
                       const std::vector<PlacedMarker>& drawn) {
    RoomCanvas canvas(target, room);
    for (const PlacedMarker& m : drawn) {
        switch (m.kind) {
            case MarkerKind::WarpTile:
            case MarkerKind::WarpEdge:
            case MarkerKind::WarpScreen: DrawWarp(canvas, room, m); break;
            case MarkerKind::Chest: DrawChest(canvas, m, contents.chests[m.index].used); break;
            default: DrawObject(canvas, m); break;
        }
    }
}

static void DrawMarkers(const PixelTarget& target, const MarkerRoom& room, const RoomContents& contents,
                        const std::optional<int>& state, const std::function<bool(size_t)>& keep = {}) {
    DrawPlaced(target, room, contents, MarkersToDraw(room, contents, state, keep));
}

// The target only points at the picture, which must stay alive while it is drawn on.
static PixelTarget TargetOf(RgbImage& picture) {
    PixelTarget target;
    target.picture = &picture;
    target.width = picture.Width();
    target.height = picture.Height();
    return target;
}

void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents,
                            const std::optional<int>& state) {
    DrawMarkers(TargetOf(picture), room, contents, state);
}

void PlaneMarkerPainter::Draw(RgbImage& picture, const MarkerRoom& at, int room, const RoomContents& contents,
                              const std::optional<int>& state) {
    // Placing depends on the room's size alone, not on where it stands.
    auto found = drawn_.find({room, state});
    // A hit reuses the list placed for an earlier position, and `at` then moves it to this one.
    // One painter therefore serves rooms of one size from one set of contents.
    if (found == drawn_.end()) found = drawn_.emplace(std::make_pair(room, state), MarkersToDraw(at, contents, state)).first;
    DrawPlaced(TargetOf(picture), at, contents, found->second);
}

void DrawRoomContentMarkers(RgbImage& picture, const MarkerRoom& room, const RoomContents& contents,
                            const std::optional<int>& state, const std::function<bool(size_t)>& keep) {
    DrawMarkers(TargetOf(picture), room, contents, state, keep);
}

void DrawRoomContentMarkers(std::vector<uint8_t>& rgb24, int width, int height, const MarkerRoom& room,
                            const RoomContents& contents, const std::optional<int>& state) {
    // The signs are checked before the casts, as a negative size would turn into a huge one. A
    // buffer too short for the picture is left untouched.
    if (width <= 0 || height <= 0 || rgb24.size() < 3 * static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    PixelTarget target;
    target.rgb24 = rgb24.data();
    target.width = width;
    target.height = height;
    DrawMarkers(target, room, contents, state);
}

void DrawPlaneContentMarkers(RgbImage& picture, const GameData& game, int plane, const PlaneVariant& variant) {
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    const int group = PlaneVariantGroup(game, plane, variant.addTwo);
    // Read once for the whole group, then looked up by room number for each place of the plane.
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, group);
    const int season = game.SeasonFor(plane, variant.season);
    // Lives outside the loops, so a room shown at several places is placed only once.
    PlaneMarkerPainter painter;
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            // Keeps the low byte, the room's number within its group: 0x146 becomes 0x46.
            const int room = game.RoomIndex(x, y, where.floor) & 0xFF;
            const MarkerRoom at = MarkerRoomFor(game, game.PlaneHasLargeRooms(plane), x * size.metatilesAcross * kMetatilePixels,
                                                y * size.metatilesDown * kMetatilePixels);
            painter.Draw(picture, at, room, rooms[static_cast<size_t>(room)],
                         RoomConditionState(game, group, room, season));
        }
}

RgbImage ComposePlaneContents(const GameData& game, int plane) {
    RgbImage picture = ComposePlane(game, plane);
    DrawPlaneContentMarkers(picture, game, plane);
    return picture;
}

RgbImage MarkedPicture(const IndexedImage& indexed, const RgbPalette& colours, const MarkerRoom& room,
                       const RoomContents& contents, const std::optional<int>& state) {
    // Each colour is converted once instead of once per pixel. With 256 entries, any byte of the
    // indexed picture is a valid index.
    uint32_t lookUp[256];
    for (int c = 0; c < 256; ++c) lookUp[c] = PaletteColour(colours, c);
    RgbImage picture(indexed.Width(), indexed.Height());
    for (int y = 0; y < indexed.Height(); ++y) {
        const uint8_t* from = indexed.Row(y);
        uint32_t* to = picture.Row(y);
        for (int x = 0; x < indexed.Width(); ++x) to[x] = lookUp[from[x]];
    }
    // Comes after the copy, which would otherwise overwrite the markers.
    DrawRoomContentMarkers(picture, room, contents, state);
    return picture;
}

}  // namespace quillot

/*
 * Turns a room's contents into boxes in room pixels, for drawing and for hit tests. The room's
 * geometry comes first, since edge warps are split and whole-screen frames sized by it; warps,
 * chests and objects are then appended in that order, so later boxes lie on top. Each box keeps
 * its entry's index in the source list, which stays right when entries before it are skipped.
 */
#include "export/contents/MarkerPlacement.h"

#include <algorithm>

#include "model/ContentTables.h"
#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"

namespace quillot {
namespace {

// Counted in pixels inward from each side: in a room 160 wide, columns 0 to 2 and 157 to 159
// belong to the frame.
constexpr int kBorderBand = 3;  // how near the edge a whole-screen warp's frame is hovered

// How far each object shape reaches from its centre.
int ObjectReach(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Enemy:
        case ObjectKind::ItemDrop: return 5;
        default: return 6;
    }
}

MarkerKind ObjectMarker(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Enemy: return MarkerKind::Enemy;
        case ObjectKind::Part: return MarkerKind::Part;
        case ObjectKind::ItemDrop: return MarkerKind::ItemDrop;
        default: return MarkerKind::Interaction;
    }
}

MarkerKind WarpMarker(WarpKind kind) {
    return kind == WarpKind::Position ? MarkerKind::WarpTile
           : kind == WarpKind::Edge   ? MarkerKind::WarpEdge
                                      : MarkerKind::WarpScreen;
}

}  // namespace

MarkerRoom MarkerRoomFor(const GameData& game, bool largeRoom, int left, int top) {
    MarkerRoom room;
    room.left = left;
    room.top = top;
    room.width = (largeRoom ? 15 : 10) * kMetatilePixels;
    room.height = (largeRoom ? 11 : 8) * kMetatilePixels;
    room.rightHalfFrom = largeRoom ? kRightHalfLarge : ContentTablesFor(game.Game()).rightHalfSmall;
    return room;
}

// Both ends of the box are inclusive. A border marker answers only near its sides, so pointing at
// the middle of the room doesn't hit a whole-screen warp.
bool PlacedMarker::Covers(int x, int y) const {
    if (x < x0 || y < y0 || x > x1 || y > y1) return false;
    if (!border) return true;
    return x - x0 < kBorderBand || y - y0 < kBorderBand || x1 - x < kBorderBand || y1 - y < kBorderBand;
}

std::vector<PlacedMarker> PlaceContentMarkers(const MarkerRoom& room, const RoomContents& contents,
                                              const std::optional<int>& state) {
    std::vector<PlacedMarker> placed;
    // Warps first: objects and chests stand on top of warp frames.
    for (size_t i = 0; i < contents.warps.size(); ++i) {
        const Warp& w = contents.warps[i];
        PlacedMarker m;
        m.kind = WarpMarker(w.kind);
        m.index = i;
        if (w.kind == WarpKind::Position) {
            if (!w.yx) continue;
            // The low nibble is the column and the high nibble the row: with 16-pixel metatiles,
            // 0x57 gives x 112 to 127 and y 80 to 95.
            m.x0 = (*w.yx & 0x0F) * kMetatilePixels;
            m.y0 = (*w.yx >> 4) * kMetatilePixels;
            m.x1 = m.x0 + kMetatilePixels - 1;
            m.y1 = m.y0 + kMetatilePixels - 1;
            placed.push_back(m);
        } else if (w.kind == WarpKind::Edge) {
            // Clamping keeps both halves inside the room. With a split at 0x58 and a width of 160,
            // they are 0 to 87 and 88 to 159.
            const int half = std::clamp(room.rightHalfFrom, 0, room.width);
            const int spans[4][2] = {{0, half - 1}, {half, room.width - 1}, {0, half - 1}, {half, room.width - 1}};
            // Bits 0 and 1 are the top left and right, bits 2 and 3 the bottom ones. Each set bit
            // pushes its own copy of the marker, so one warp can have up to four boxes sharing an
            // index.
            for (int bit = 0; bit < 4; ++bit) {
                if (!(w.mask & (1 << bit))) continue;
                m.x0 = spans[bit][0];
                m.x1 = spans[bit][1];
                m.y0 = bit < 2 ? 0 : room.height - 4;
                m.y1 = m.y0 + 3;
                placed.push_back(m);
            }
        } else {
            m.x1 = room.width - 1;
            m.y1 = room.height - 1;
            m.border = true;
            placed.push_back(m);
        }
    }
    for (size_t i = 0; i < contents.chests.size(); ++i) {
        const Chest& c = contents.chests[i];
        PlacedMarker m;
        m.kind = MarkerKind::Chest;
        m.index = i;
        m.x0 = (c.yx & 0x0F) * kMetatilePixels + 2;
        m.y0 = (c.yx >> 4) * kMetatilePixels + 3;
        m.x1 = m.x0 + 11;
        m.y1 = m.y0 + 9;
        placed.push_back(m);
    }
    const std::vector<RoomObject>& objects = contents.objects.objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const RoomObject& o = objects[i];
        // With no state given, a conditional entry that passes this test is still placed, but
        // marked hollow below.
        if (!o.y || !o.x || o.kind == ObjectKind::RandomEnemy || !ConditionMayHold(o.mask, state)) continue;
        const int reach = ObjectReach(o.kind);
        PlacedMarker m;
        m.kind = ObjectMarker(o.kind);
        m.index = i;
        // The box isn't clipped to the room, so an object near the left or top edge can have
        // negative coordinates.
        m.x0 = *o.x - reach;
        m.y0 = *o.y - reach;
        m.x1 = *o.x + reach;
        m.y1 = *o.y + reach;
        m.hollow = o.mask.has_value() && !state;
        placed.push_back(m);
    }
    return placed;
}

}  // namespace quillot

#pragma once
// Where a change of plane lands, worked out apart from the document: the
// grid position kept when the new plane has a room there whose layout is
// not one metatile all over, else the first such room in reading order
// (the position kept when the plane has none).

#include <utility>

#include "model/GameData.h"

namespace quillot::test {

inline bool RoomIsFilled(GameData& walker, const RoomSelection& at) {
    if (!walker.ResolveRoom(at).hasLayout) return false;
    walker.SelectRoomLayout(at);
    const IndexedImage& layout = walker.RoomLayout();
    for (int r = 0; r < layout.Height(); ++r)
        for (int c = 0; c < layout.Width(); ++c)
            if (layout.At(c, r) != layout.At(0, 0)) return true;
    return false;
}

inline std::pair<int, int> PlaneEntryOf(const Bytes& image, RoomSelection from, int plane) {
    GameData walker;
    walker.Attach(image);
    from.plane = plane;
    const PlaneSize size = walker.PlaneDimensions(plane);
    RoomSelection at = from;
    at.x &= 15;
    at.y &= 15;
    if (at.x < size.roomsAcross && at.y < size.roomsDown && RoomIsFilled(walker, at)) return {from.x, from.y};
    for (int i = 0; i < size.roomsAcross * size.roomsDown; ++i) {
        at.x = i % size.roomsAcross;
        at.y = i / size.roomsAcross;
        if (RoomIsFilled(walker, at)) return {at.x, at.y};
    }
    return {from.x, from.y};
}

}  // namespace quillot::test

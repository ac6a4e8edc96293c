// A plane's markers are placed once per room and state and drawn wherever
// the room stands: the pixels are those of each room drawn on its own, at
// every place, in every state.

#include <gtest/gtest.h>

#include <optional>

#include "export/pictures/ContentMarkers.h"

namespace quillot {
namespace {

// A chest, an edge warp, a warp tile and a villager shown only in some
// states.
RoomContents Held(int room) {
    RoomContents contents;
    contents.room = room;
    Chest chest;
    chest.yx = 0x23;
    chest.room = static_cast<uint8_t>(room);
    contents.chests.push_back(chest);
    Warp edge;
    edge.kind = WarpKind::Edge;
    edge.mask = 0x05;
    contents.warps.push_back(edge);
    Warp tile;
    tile.kind = WarpKind::Position;
    tile.yx = 0x45;
    contents.warps.push_back(tile);
    RoomObject villager;
    villager.kind = ObjectKind::Interaction;
    villager.place = ObjectPlace::Pixel;
    villager.y = 0x38;
    villager.x = 0x58 + room;
    villager.mask = 0x02;
    contents.objects.objects.push_back(villager);
    return contents;
}

MarkerRoom At(int left, int top) {
    MarkerRoom room;
    room.left = left;
    room.top = top;
    return room;
}

TEST(PlaneMarkerPainter, DrawsEachPlaceAsTheRoomAlone) {
    const RoomContents first = Held(1), second = Held(2);
    // Room 1 in three places and three states, room 2 between them.
    const struct Place {
        int left, top, room;
        std::optional<int> state;
    } places[] = {
        {0, 0, 1, std::nullopt}, {160, 0, 2, std::nullopt}, {320, 0, 1, std::nullopt},
        {0, 128, 1, 0},          {160, 128, 1, 1},          {320, 128, 2, 1},
    };
    RgbImage painted(480, 256), alone(480, 256);
    PlaneMarkerPainter painter;
    for (const Place& p : places) {
        const RoomContents& contents = p.room == 1 ? first : second;
        painter.Draw(painted, At(p.left, p.top), p.room, contents, p.state);
        DrawRoomContentMarkers(alone, At(p.left, p.top), contents, p.state);
    }
    int differing = 0;
    for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x) differing += painted.At(x, y) != alone.At(x, y);
    EXPECT_EQ(differing, 0);
    // Something was drawn in every room's place.
    for (const Place& p : places) {
        bool marked = false;
        for (int y = p.top; y < p.top + 128 && !marked; ++y)
            for (int x = p.left; x < p.left + 160 && !marked; ++x) marked = alone.At(x, y) != 0;
        EXPECT_TRUE(marked) << p.left << "," << p.top;
    }
}

}  // namespace
}  // namespace quillot

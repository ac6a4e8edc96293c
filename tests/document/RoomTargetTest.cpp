// Go > Room's pieces that need no window: the typed room in hex, and the
// place the window shows it at.

#include <gtest/gtest.h>

#include "document/RoomTarget.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

TEST(RoomTarget, HexAsTyped) {
    const struct {
        const char *group, *room;
        bool ok;
        int g, r;
    } cases[] = {
        {"4", "CE", true, 4, 0xCE}, {"0", "ce", true, 0, 0xCE}, {" 7 ", " 0xff ", true, 7, 0xFF},
        {"0x2", "00", true, 2, 0},  {"8", "00", false, 0, 0},   {"0", "100", false, 0, 0},
        {"", "10", false, 0, 0},    {"1", "", false, 0, 0},     {"1", "g0", false, 0, 0},
        {"-1", "10", false, 0, 0},  {"1", "0x", false, 0, 0},   {"1", "000000000000000000000001", true, 1, 1},
        {"1", "fffffffffffffffffff", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<RoomAddress> a = ParseRoomAddress(c.group, c.room);
        ASSERT_EQ(a.has_value(), c.ok) << c.group << " " << c.room;
        if (!a) continue;
        EXPECT_EQ(a->group, c.g);
        EXPECT_EQ(a->room, c.r);
    }
    EXPECT_EQ(RoomAddressText({4, 0xCE}), "4:CE");
    EXPECT_EQ(AloneRoomStatus({5, 0x0C}), "Room 5:0C is on no plane: shown alone");
}

TEST(RoomTarget, ThePlaneOnShowComesFirst) {
    const cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const RoomPlaces places(game);
    bool sawAlone = false, sawPlaced = false;
    for (int group = 0; group < 8; ++group)
        for (int room = 0; room < 256; ++room) {
            const std::vector<RoomPlace>& all = places.Of(group, room);
            const std::optional<RoomPlace> first = PlaceToShow(places, {group, room}, -5);
            ASSERT_EQ(first.has_value(), !all.empty());
            sawAlone |= all.empty();
            sawPlaced |= !all.empty();
            for (const RoomPlace& p : all) {
                const std::optional<RoomPlace> onIt = PlaceToShow(places, {group, room}, p.plane);
                ASSERT_TRUE(onIt);
                EXPECT_EQ(onIt->plane, p.plane);
                // The place shows the room asked for.
                const ResolvedRoom shown = game.ResolveRoom(onIt->Selection());
                EXPECT_EQ(shown.roomGroup, group);
                EXPECT_EQ(shown.room & 0xFF, room);
            }
        }
    EXPECT_TRUE(sawAlone);
    EXPECT_TRUE(sawPlaced);
}

}  // namespace
}  // namespace quillot

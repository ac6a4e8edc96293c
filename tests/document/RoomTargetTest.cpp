// Go > Room's pieces that need no window: the typed room in hex, and the
// place the window shows it at.

#include <gtest/gtest.h>

#include <algorithm>

#include "document/RoomTarget.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

// Blanks around a number, either letter case, a 0x prefix and leading zeros are accepted. The
// group must be 0 to 7 and the room 0 to FF, and an empty text, a sign or a bare 0x gives no
// address. A number with far too many digits is refused as well, not wrapped into range.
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
        // The assertion must stop the test here, since the lines below read through the optional.
        ASSERT_EQ(a.has_value(), c.ok) << c.group << " " << c.room;
        if (!a) continue;
        EXPECT_EQ(a->group, c.g);
        EXPECT_EQ(a->room, c.r);
    }
    EXPECT_EQ(RoomAddressText({4, 0xCE}), "4:CE");
    EXPECT_EQ(AloneRoomStatus({5, 0x0C}), "Room 5:0C is on no plane: shown alone");
}

// Walks all 2048 addresses, 8 groups of 256 rooms, and asks for a place once without a preferred
// plane and once for each plane that holds the room.
TEST(RoomTarget, ThePlaneOnShowComesFirst) {
    const cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const RoomPlaces places(game);
    // Plane numbers below this are map planes; the plane of whole group g is this count plus g.
    const int mapPlanes = game.Tables().mapPlaneCount;
    int onMapPlanes = 0;
    for (int group = 0; group < 8; ++group)
        for (int room = 0; room < 256; ++room) {
            SCOPED_TRACE(testing::Message() << group << ":" << room);
            const std::vector<RoomPlace>& all = places.Of(group, room);
            // Every room is on the plane of its whole group, at least.
            ASSERT_FALSE(all.empty());
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](const RoomPlace& p) { return p.plane == mapPlanes + group; }));
            // No plane has the number -5, so this asks for the default choice.
            const std::optional<RoomPlace> first = PlaceToShow(places, {group, room}, -5);
            ASSERT_TRUE(first);
            // The map planes come first when they show the room.
            EXPECT_EQ(first->plane < mapPlanes, all.front().plane < mapPlanes);
            onMapPlanes += first->plane < mapPlanes;
            for (const RoomPlace& p : all) {
                const std::optional<RoomPlace> onIt = PlaceToShow(places, {group, room}, p.plane);
                ASSERT_TRUE(onIt);
                EXPECT_EQ(onIt->plane, p.plane);
                // The place shows the room asked for.
                const ResolvedRoom shown = game.ResolveRoom(onIt->Selection());
                EXPECT_EQ(shown.roomGroup, group);
                // The group is checked by itself above, so only the low byte of the room is
                // compared.
                EXPECT_EQ(shown.room & 0xFF, room);
            }
        }
    // Both bounds matter: some rooms must be on a map plane and some on none, or one side of the
    // default choice would go untested.
    EXPECT_GT(onMapPlanes, 0);
    EXPECT_LT(onMapPlanes, 8 * 256);
}

}  // namespace
}  // namespace quillot

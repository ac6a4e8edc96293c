// The demo cartridge's room contents read back as its description says,
// and sit in rooms that its planes show.

#include <gtest/gtest.h>

#include "model/RoomContents.h"
#include "model/RoomPlaces.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/ContentsOracle.h"
#include "tests/support/ContentsLines.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot::test {
namespace {

TEST(DemoContents, EveryRoomReadsAsDescribedAndIsOnAPlane) {
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    ASSERT_TRUE(desc.contents.has_value());
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const std::vector<RoomContents> all = ReadAllRoomContents(game);
    EXPECT_GE(all.size(), 5u);
    const RoomPlaces places(game);
    for (const RoomContents& room : all) {
        const int g = room.group, r = room.room;
        EXPECT_EQ(ChestLines(room.chests), cart::ExpectedChests(Ages, *desc.contents, g, r)) << g << ":" << r;
        EXPECT_EQ(WarpLines(room.warps), cart::ExpectedWarps(Ages, *desc.contents, g, r)) << g << ":" << r;
        EXPECT_EQ(ObjectLines(room.objects), cart::ExpectedObjects(Ages, *desc.contents, g, r)) << g << ":" << r;
        EXPECT_FALSE(places.Of(g, r).empty()) << g << ":" << r;
        for (const Warp& warp : room.warps) EXPECT_FALSE(places.Of(warp.to.group, warp.to.room).empty());
    }
}

}  // namespace
}  // namespace quillot::test

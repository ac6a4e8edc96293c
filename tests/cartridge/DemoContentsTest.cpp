// The demo cartridge's room contents read back as its description says,
// and sit in rooms that its planes show.

#include <gtest/gtest.h>

#include "model/RoomContents.h"
#include "model/RoomPlaces.h"
#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/ContentsOracle.h"
#include "tests/cartbuilder/SpritesOracle.h"
#include "tests/support/ContentsLines.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot::test {
namespace {

// Compares every room the model finds with the description, by turning chests, warps and objects
// into lines that the oracle also produces from the description alone. Each such room, and each
// room a warp leads to, must also appear on some plane.
TEST(DemoContents, EveryRoomReadsAsDescribedAndIsOnAPlane) {
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    // The contents are optional in a description and are dereferenced in the loop below, so the
    // test has to stop here without them.
    ASSERT_TRUE(desc.contents.has_value());
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const std::vector<RoomContents> all = ReadAllRoomContents(game);
    // Without a lower bound, a reader that found no rooms would skip the loop and pass.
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

// Every object and chest of the demo is drawn as its description says,
// except the invisible time portal spawner, which has no graphics of its own.
TEST(DemoContents, ObjectsHaveTheirSprites) {
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    ObjectSpriteBook book(built.image);
    int drawn = 0, entries = 0;
    for (const RoomContents& room : ReadAllRoomContents(game)) {
        for (const SpriteRef& ref : RoomSpriteRefs(room)) {
            ++entries;
            // The kind is converted by its number, so the oracle's enumeration must keep the same
            // values as the model's.
            const auto expected =
                cart::ExpectedObjectSprite(desc, static_cast<cart::OracleKind>(static_cast<int>(ref.kind)), ref.id, ref.subid);
            const SpritePicture& picture = book.Picture(ref.kind, ref.id, ref.subid, kStandardSpritePalettes);
            // Either both sides have a picture or neither does. Stopping here on a mismatch also
            // protects the comparison below, which dereferences the expected one.
            ASSERT_EQ(!picture.pixels.Empty(), expected.has_value()) << ref.id << ":" << ref.subid;
            if (!expected) {
                // An entry without a picture is accepted only for this id, and only if the book
                // gives missing graphics as the reason.
                EXPECT_EQ(ref.id, 0xE1);
                EXPECT_EQ(book.Frame(ref.kind, ref.id, ref.subid).reason, kNoGraphics);
                continue;
            }
            ++drawn;
            EXPECT_EQ(picture.pixels.Pixels(), expected->picture.Pixels()) << ref.id << ":" << ref.subid;
        }
    }
    // At most two entries may go without a picture: with 30 entries, at least 28 must be drawn.
    EXPECT_GE(drawn, entries - 2);
}

}  // namespace
}  // namespace quillot::test

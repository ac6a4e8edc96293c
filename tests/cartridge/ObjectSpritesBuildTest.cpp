// Objects written by the cartridge builder are drawn by the model exactly as
// the builder's description says, in both games: records and sub-tables,
// graphics headers in every format and their chains, animations, frames,
// flips, palettes, the common sprites, item drops and chest treasures.

#include <gtest/gtest.h>

#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/SpritesSample.h"

namespace quillot::test {
namespace {

// Builds a sample cartridge for each test, attaches its bytes to a GameData, and compares what the
// model reads and draws with what the builder's description predicts. Frames are read straight
// from the game data, while finished pictures come from an ObjectSpriteBook made over the same
// image. Further tests pin literal reasons, colours and counts that do not come from the builder's
// oracle. KindOf carries a kind from the oracle to the model by number alone, so both enums must
// keep their kinds in the same order.
SpriteKind KindOf(cart::OracleKind kind) { return static_cast<SpriteKind>(static_cast<int>(kind)); }

class ObjectSpritesBuild : public ::testing::TestWithParam<GameId> {
protected:
    // A fatal failure in here makes googletest skip the test body, so no test runs on an image
    // that failed to build.
    void SetUp() override {
        desc_ = SampleSpritesCartridge(GetParam());
        built_ = cart::BuildCartridge(desc_);
        ASSERT_TRUE(built_.Ok()) << built_.error;
        game_.Attach(built_.image);
    }
    // Kept beside the image it produced, so that a test can ask the oracle about the same
    // description or alter a copy of it.
    cart::CartridgeDescription desc_;
    cart::BuildResult built_;
    GameData game_;
};

TEST_P(ObjectSpritesBuild, EveryDescribedObjectDrawsAsDescribed) {
    ObjectSpriteBook book(built_.image);
    int drawable = 0;
    for (const SpriteCase& c : SampleSpriteCases()) {
        SCOPED_TRACE(c.what);
        const auto expected = cart::ExpectedObjectSprite(desc_, c.kind, c.id, c.subid);
        const ObjectFrame frame = ReadObjectFrame(game_, KindOf(c.kind), c.id, c.subid);
        // Fatal, because the code below dereferences expected for every frame that is drawable.
        ASSERT_EQ(frame.Drawable(), expected.has_value()) << frame.reason;
        if (!expected) continue;
        ++drawable;
        // The counts must agree before the loop indexes both lists with one i.
        ASSERT_EQ(frame.sprites.size(), expected->sprites.size());
        for (size_t i = 0; i < frame.sprites.size(); ++i) {
            EXPECT_EQ(frame.sprites[i].top, expected->sprites[i].top) << i;
            EXPECT_EQ(frame.sprites[i].left, expected->sprites[i].left) << i;
            EXPECT_EQ(frame.sprites[i].tile, expected->sprites[i].tile) << i;
            EXPECT_EQ(frame.sprites[i].flags, expected->sprites[i].flags) << i;
        }
        const SpritePicture& picture = book.Picture(KindOf(c.kind), c.id, c.subid, kStandardSpritePalettes);
        EXPECT_EQ(picture.top, expected->top);
        EXPECT_EQ(picture.left, expected->left);
        // Width and height are compared before the pixels, since pictures of 8 by 16 and 16 by 8
        // hold the same number of pixels.
        ASSERT_EQ(picture.pixels.Width(), expected->picture.Width());
        ASSERT_EQ(picture.pixels.Height(), expected->picture.Height());
        EXPECT_EQ(picture.pixels.Pixels(), expected->picture.Pixels());
    }
    // Keeps the loop from passing on a sample that lost its drawable cases; a drawable case added
    // to the sample changes this number.
    EXPECT_EQ(drawable, 20);
}

// The reasons in the listings' words, one case each.
TEST_P(ObjectSpritesBuild, UndrawableObjectsSayWhy) {
    struct Case {
        SpriteKind kind;
        int id, subid;
        const char* reason;
    };
    const Case cases[] = {
        {SpriteKind::Interaction, 0x11, 0x02, kNoGraphics},    {SpriteKind::Interaction, 0x14, 0x00, kEmptyFrame},
        {SpriteKind::Interaction, 0x15, 0x00, kBorrowedTiles}, {SpriteKind::Interaction, 0x16, 0x00, kBelowSlot},
        {SpriteKind::Interaction, 0x17, 0x00, kCommonWithOwn}, {SpriteKind::Treasure, 0x00, 0x00, kEmptyChest},
        {SpriteKind::Enemy, 0x59, 0x03, kInvisibleDrops},      {SpriteKind::Enemy, 0x80, 0x00, kUnknownId},
    };
    // The id is an int and is printed in decimal on failure, so 0x59 shows as 89.
    for (const Case& c : cases) EXPECT_EQ(ReadObjectFrame(game_, c.kind, c.id, c.subid).reason, c.reason) << c.id;
}

TEST_P(ObjectSpritesBuild, ChainsAndCommonSpritesDecodeTheirOwnTiles) {
    const ObjectFrame chained = ReadObjectFrame(game_, SpriteKind::Interaction, 0x12, 0);
    ASSERT_EQ(chained.headers, 3);
    const auto& headers = desc_.sprites->gfxHeaders;
    // Slice k of 512 bytes must equal header 4 + k: k = 1 compares bytes 512 to 1023 with header
    // 5.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Bytes(chained.tiles.begin() + 512 * k, chained.tiles.begin() + 512 * (k + 1)), headers.at(4 + k).tiles) << k;
    const Bytes common = DecodeCommonSprites(game_);
    const Bytes& data = desc_.primaryGfx.at(0x83).front().data;
    // Only the first data.size() bytes are compared, so the decoded sprites may be longer than the
    // described data but not shorter.
    EXPECT_EQ(Bytes(common.begin(), common.begin() + static_cast<long>(data.size())), data);
    // Header 4 starts the chain above, yet here its own tiles alone are expected: decoding one
    // header does not follow the chain.
    for (int h : {1, 2, 3, 4})
        EXPECT_EQ(DecodeObjectGfxHeader(game_, h), headers.at(h).tiles) << h;
}

TEST_P(ObjectSpritesBuild, PalettesComeFromTheAreaSetOrTheStandardTable) {
    const SpritePalettes standard = StandardSpritePalettes(game_);
    // One bit for each palette: 0xC0 sets bits 6 and 7, so palettes 6 and 7 are placeholders.
    // Colours lie four to a palette, at 4 * palette + colour.
    EXPECT_EQ(standard.placeholder, 0xC0);
    EXPECT_EQ(standard.colours[4 * 0 + 2], 0x40A810u);  // 22A2: red 2, green 21, blue 8
    EXPECT_EQ(standard.colours[4 * 6 + 1], kPlaceholderColours[0]);

    // An area set that writes sprite palettes 5-6: 6 is then no placeholder, 7 still is.
    cart::CartridgeDescription desc = desc_;
    // Palettes count from 8 for the sprites, so this set writes sprite palettes 0 to 5 and the
    // next, starting at 13, writes 5 and 6.
    desc.paletteSets[15] = {{8, {{0, 0x001F, 0x03E0, 0x7C00}, {0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9},
                                  {0, 10, 11, 12}, {0, 13, 14, 15}}}};
    desc.paletteSets[0x20] = {{13, {{0, 0x7FFF, 0x0421, 0x0842}, {0, 0x1234, 0x2345, 0x3456}}}};
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const SpritePalettes area = AreaSpritePalettes(game, 0x20);
    EXPECT_EQ(area.placeholder, 0x80);
    // This colour comes from set 15, which set 0x20 does not touch; palette 5 below is in both
    // sets and must show set 0x20's colour.
    EXPECT_EQ(area.colours[1], 0x0000FFu);
    EXPECT_EQ(area.colours[4 * 5 + 1], 0xFFFFFFu);
    EXPECT_EQ(area.colours[4 * 6 + 1], 0x2088A0u);  // 1234: red 20, green 17, blue 4
    ObjectSpriteBook book(built.image);
    // Enemy 31:02 takes palette 7: the placeholder in both sets.
    EXPECT_TRUE(book.Picture(SpriteKind::Enemy, 0x31, 2, 0x20).placeholder);
    EXPECT_FALSE(book.Picture(SpriteKind::Enemy, 0x31, 0, 0x20).placeholder);
    // Equal addresses show that the book keeps a picture and hands out the same one again.
    EXPECT_EQ(&book.Picture(SpriteKind::Enemy, 0x31, 0, 0x20), &book.Picture(SpriteKind::Enemy, 0x31, 0, 0x20));
}

// Every object and chest of every room maps to a sprite and draws within its box.
TEST_P(ObjectSpritesBuild, EveryRoomEntryDrawsOrSaysWhy) {
    ObjectSpriteBook book(built_.image);
    int entries = 0;
    for (const RoomContents& room : ReadAllRoomContents(game_)) {
        for (const SpriteRef& r : RoomSpriteRefs(room)) {
            ++entries;
            const ObjectFrame& frame = book.Frame(r.kind, r.id, r.subid);
            const SpritePicture& picture = book.Picture(r.kind, r.id, r.subid, kStandardSpritePalettes);
            // A picture is empty exactly when its frame cannot be drawn; an entry that breaks this
            // either way fails.
            EXPECT_EQ(frame.Drawable(), !picture.pixels.Empty()) << frame.reason;
            if (frame.Drawable()) {
                EXPECT_EQ(picture.pixels.Width(), frame.Width());
                EXPECT_EQ(picture.pixels.Height(), frame.Height());
            } else {
                EXPECT_FALSE(frame.reason.empty());
            }
        }
    }
    // Without a lower bound, a reader that found no rooms would pass the loop untested.
    EXPECT_GE(entries, 20);
}

INSTANTIATE_TEST_SUITE_P(BothGames, ObjectSpritesBuild, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot::test

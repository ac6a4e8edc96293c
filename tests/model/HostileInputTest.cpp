// Bad input through every operation: empty and truncated images, random
// bytes, and tables built to hurt (lists that never end, pointers outside
// the window, streams that run off the image, layout groups of 8 and more).
// Nothing may fault (these run under the sanitizers too), no buffer may
// change size, the image may not change, and every picture stays in range.

#include <gtest/gtest.h>

#include <random>

#include "model/Renderers.h"
#include "tests/support/HostileImage.h"
#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::HostileImage;
using test::ImageFixture;

void ExpectSoundState(const GameData& game) {
    EXPECT_EQ(game.Memory().vram.size(), 0x4000u);
    EXPECT_EQ(game.Memory().wram.size(), 0x4000u);
    EXPECT_EQ(game.Memory().cartRam.size(), 0x2000u);
    EXPECT_EQ(game.Memory().paletteRam.size(), 128u);
    ASSERT_EQ(game.Tiles().size(), 1024u);
    ASSERT_EQ(game.Metatiles().size(), 256u);
    const int w = game.RoomLayout().Width(), h = game.RoomLayout().Height();
    EXPECT_TRUE((w == 0 && h == 0) || (w == 10 && h == 8) || (w == 16 && h == 11)) << w << "x" << h;
}

void ExpectPicturesInRange(const GameData& game) {
    for (const IndexedImage& tile : game.Tiles())
        for (uint8_t p : tile.Pixels()) ASSERT_LT(p, 4);
    for (const IndexedImage& metatile : game.Metatiles())
        for (uint8_t p : metatile.Pixels()) ASSERT_LT(p, 32);
}

// Every operation of every plane (and a few beyond the list), every area
// and season, every tileset key, palette and a spread of graphics sets.
void Exercise(GameData& game) {
    const int planes = game.PlaneCount();
    for (int plane = -1; plane < planes + 3; ++plane) {
        const PlaneSize size = game.PlaneDimensions(plane);
        ASSERT_LE(size.roomsAcross, 16);
        ASSERT_LE(size.roomsDown, 16);
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x) {
                game.SelectRoom({plane, x, y, false});
                game.RoomAreaAt(x, y, plane);
                // The pictures only read fixed-size caches; a third of the
                // rooms keeps the sanitizer run short.
                if ((x + y) % 3 != 0) continue;
                game.Metatiles();
                game.Colours();
                RenderRoom(game.Metatiles(), game.RoomLayout());
            }
        game.SelectRoom({plane, size.roomsAcross - 1, size.roomsDown - 1, true, 3});
        game.SelectRoomLayout({plane, -5, 40, true});
        ExpectSoundState(game);
    }
    for (int season = 0; season < 4; ++season)
        for (int area = 0; area < 128; ++area) {
            game.AreaHasSeasons(area);
            game.AreaLayoutGroup(area, season);
            game.LoadArea(area, season);
            game.Metatiles();
            game.Colours();
            game.MetatileAverageColour(area * 2);
        }
    for (int key = 0; key < 512; ++key) game.LoadTileset(key);
    for (int id = 0; id < 256; ++id) {
        (id & 1) ? game.LoadPaletteAlone(id) : game.LoadPalette(id);
        game.Colours();
    }
    for (int id : {0, 1, 2, 0x3F, 0x7F, 0x80, 0xFE, 0xFF, 0x100, -1, 100000})
        game.LoadGraphics(id, id, id);
    for (int group = -1; group < 12; ++group)
        for (int room : {0, 1, 0x7F, 0xFF, 0x100, -1}) game.LoadRoomLayout(room, group);
    game.Metatiles();
    game.Colours();
    RenderTileSheet(game.Tiles());
    RenderPaletteSwatch(game.Colours());
    RenderBgMap(game.Tiles(), GameDataTestAccess::RamAt(game, 0, 0x9800));
    RenderBgMap(game.Tiles(), GameDataTestAccess::RamAt(game, 1, 0x9FFF));
    ToRgb24(RenderMetatileSheet(game.Metatiles()), game.Colours());
    for (int m : {-1, 0, 255, 256, 1 << 28}) game.MetatileAverageColour(m);
    uint32_t counts[4] = {};
    for (int tile : {-1, 0, 1023, 1024, 1 << 28}) game.TileHistogram(tile, counts);
    ExpectSoundState(game);
    ExpectPicturesInRange(game);
}

void ExerciseImage(const Bytes& image) {
    const Bytes original = image;
    GameData game;
    game.Attach(image);
    Exercise(game);
    EXPECT_EQ(image, original) << "the model wrote into the image";
}

TEST(HostileInput, NoImageAtAll) {
    GameData game;
    Exercise(game);
}

TEST(HostileInput, EmptyImage) { ExerciseImage(Bytes{}); }

TEST(HostileInput, ImageEndingRightAfterTheTitle) {
    ImageFixture fixture(Unknown);
    fixture.Title("ZELDA DIN");
    ASSERT_EQ(fixture.bytes.size(), 0x13Du);
    ExerciseImage(fixture.bytes);
}

TEST(HostileInput, RandomBytes) {
    for (GameId id : {Ages, Seasons, Unknown}) {
        SCOPED_TRACE(id);
        std::mt19937 random(1234u + static_cast<unsigned>(id));
        Bytes image(0x68000);
        for (uint8_t& b : image) b = static_cast<uint8_t>(random());
        const std::string title = id == Ages      ? "ZELDA NAYRU"
                                  : id == Seasons ? std::string("ZELDA DIN") + '\0'
                                                  : "NOT A ZELDA";
        std::copy(title.begin(), title.end(), image.begin() + kTitleOffset);
        GameData probe;
        probe.Attach(image);
        ASSERT_EQ(probe.Game(), id);
        ExerciseImage(image);
    }
}

TEST(HostileInput, HostileTables) {
    for (GameId id : {Ages, Seasons}) {
        SCOPED_TRACE(id);
        ExerciseImage(HostileImage(id));
    }
}

TEST(HostileInput, HostileTablesCutShort) {
    // The same tables with the image ending inside bank 4 and inside bank 1.
    for (size_t length : {size_t{0x11000}, size_t{0x7A04}, size_t{0x4001}}) {
        SCOPED_TRACE(length);
        Bytes image = HostileImage(Ages);
        image.resize(length);
        ExerciseImage(image);
    }
}

TEST(HostileInput, AllFFImage) {
    ImageFixture fixture(Seasons);
    fixture.bytes.resize(0x68000, 0xFF);
    ExerciseImage(fixture.bytes);
}

}  // namespace
}  // namespace quillot

// A plane picture in another version of its rooms: the Ages add-2 rule and
// a Seasons season override, compared with the cartridge builder's oracle.
// The default stays the plane export's picture.

#include <gtest/gtest.h>

#include "TwoAreaCartridge.h"
#include "export/PictureAssembly.h"
#include "model/GameData.h"
#include "tools/cartbuilder/Oracle.h"

namespace quillot {
namespace {

// Every room of the plane as the oracle expects it in this variant.
RgbImage ExpectedPlane(cart::RoomOracle& oracle, const GameData& game, int plane, bool addTwo,
                       int season) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const int roomW = size.metatilesAcross * 16, roomH = size.metatilesDown * 16;
    RgbImage out(size.roomsAcross * roomW, size.roomsDown * roomH);
    out.Fill(kPlaneBackground);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const cart::ExpectedRoom room = oracle.Expect(x, y, plane, addTwo, season);
            const std::vector<uint8_t> rgb = cart::ExpectedRgbPalette(room.paletteRam);
            for (int py = 0; py < room.picture.Height() && py < roomH; ++py)
                for (int px = 0; px < room.picture.Width() && px < roomW; ++px) {
                    const size_t c = room.picture.At(px, py);
                    out.At(x * roomW + px, y * roomH + py) =
                        rgb[3 * c] | rgb[3 * c + 1] << 8 | rgb[3 * c + 2] << 16;
                }
        }
    return out;
}

struct VariantCase {
    GameId game;
    int plane;
    bool addTwo;
    int season;  // -1: the plane's own
};

class PlaneVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(PlaneVariant, DrawsEveryRoomOfThatVariant) {
    const VariantCase c = GetParam();
    const cart::CartridgeDescription desc = test::TwoAreaDescription(c.game);
    cart::RoomOracle oracle(desc);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    ASSERT_EQ(game.Game(), c.game);

    quillot::PlaneVariant variant;
    variant.addTwo = c.addTwo;
    variant.season = SeasonOverrideFrom(c.season);
    const RgbImage picture = ComposePlane(game, c.plane, variant);
    const RgbImage expected = ExpectedPlane(oracle, game, c.plane, c.addTwo, c.season);
    ASSERT_EQ(picture.Width(), expected.Width());
    ASSERT_EQ(picture.Height(), expected.Height());
    EXPECT_EQ(picture.Pixels(), expected.Pixels());
    // A variant other than the default is another picture on these planes.
    if (c.addTwo || c.season >= 0)
        EXPECT_NE(picture.Pixels(), ComposePlane(game, c.plane).Pixels());
}

INSTANTIATE_TEST_SUITE_P(Variants, PlaneVariant,
                         ::testing::Values(VariantCase{Ages, 0, false, -1},
                                           VariantCase{Ages, 0, true, -1},
                                           VariantCase{Seasons, 2, false, -1},
                                           VariantCase{Seasons, 2, false, 0},
                                           VariantCase{Seasons, 2, false, 3}));

}  // namespace
}  // namespace quillot

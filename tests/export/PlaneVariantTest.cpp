// A plane picture in another version of its rooms: the Ages add-2 rule and
// a Seasons season override, compared with the cartridge builder's oracle.
// The default stays the plane export's picture.

#include <gtest/gtest.h>

#include <ostream>

#include "export/PictureAssembly.h"
#include "model/GameData.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/ExpectedPlane.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

struct VariantCase {
    GameId game;
    int plane;
    bool addTwo;
    int season;  // -1: the plane's own
};

// Prints the case by its fields: the default printer shows the struct's raw
// bytes, padding included, which made the test names change between builds.
void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << (c.game == Ages ? "Ages" : "Seasons") << " plane " << c.plane << (c.addTwo ? " add 2" : "")
         << " season " << c.season;
}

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
    const RgbImage expected = test::ExpectedPlane(oracle, game, c.plane, c.addTwo, c.season);
    ASSERT_EQ(picture.Width(), expected.Width());
    ASSERT_EQ(picture.Height(), expected.Height());
    EXPECT_EQ(picture.Pixels(), expected.Pixels());
    // A variant other than the default is another picture on these planes.
    if (c.addTwo || c.season >= 0) {
        EXPECT_NE(picture.Pixels(), ComposePlane(game, c.plane).Pixels());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, PlaneVariant,
                         ::testing::Values(VariantCase{Ages, 0, false, -1},
                                           VariantCase{Ages, 0, true, -1},
                                           VariantCase{Seasons, 2, false, -1},
                                           VariantCase{Seasons, 2, false, 0},
                                           VariantCase{Seasons, 2, false, 3}));

}  // namespace
}  // namespace quillot

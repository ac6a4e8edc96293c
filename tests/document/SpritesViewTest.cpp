// What View > Object Sprites shows of a room, without a display: the
// picture the map export draws, the words of what lies under the mouse
// (markers over sprites, a sprite only by its own pixels) and the warp a
// click lands on, in both games, with and without the markers.

#include <gtest/gtest.h>

#include "document/ContentWords.h"
#include "document/SpritesView.h"
#include "export/batch/Exports.h"
#include "export/contents/EntryWords.h"
#include "model/RoomConditions.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

// Runs once for each pair of game and marker setting, on a cartridge built afresh for each run.
class SpritesView : public testing::TestWithParam<std::tuple<GameId, bool>> {
protected:
    void SetUp() override {
        cart::CartridgeDescription desc = test::TwoAreaDescription(Game());
        desc.contents = test::SampleContents(Game());
        test::AddSampleSprites(desc);
        image = test::BuildTwoAreaCartridge(desc);
        game.Attach(image);
    }
    GameId Game() const { return std::get<0>(GetParam()); }
    bool Markers() const { return std::get<1>(GetParam()); }

    // Kept beside the model because the sprite book is built from the image as well.
    Bytes image;
    GameData game;
};

// Checks each room of plane 0 in two ways: its picture pixel by pixel against the map export, then
// the hover text and warps at points worked out from separately placed markers and painted
// sprites.
TEST_P(SpritesView, EveryRoomOfPlaneZeroAsTheMapExportDrawsIt) {
    ObjectSpriteBook book(image);
    const int group = PlaneVariantGroup(game, 0, false), floor = game.PlaneFloor(0);
    const bool large = game.PlaneHasLargeRooms(0);
    int withSprites = 0, warpsClicked = 0;
    for (int y = 0; y < game.PlaneGridHeight(0); ++y)
        for (int x = 0; x < game.PlaneGridWidth(0); ++x) {
            const RoomSelection selection{0, x, y, false, std::nullopt};
            // Must come before the drawing below: MapPicture and Loaded take the room from the
            // model, not from an argument.
            game.SelectRoom(selection);
            if (!game.ResolveRoom(selection).hasLayout) continue;
            // The group is passed separately, so only the room's low byte is kept.
            const int room = game.RoomIndex(x, y, floor) & 0xFF;
            SCOPED_TRACE("room " + std::to_string(x) + "," + std::to_string(y));
            const RoomContents contents = ReadRoomContents(game, group, room);
            // The view, the export and the marker placement all get this same state; otherwise
            // they could disagree about which entries the room has.
            const std::optional<int> state =
                RoomConditionState(game, group, room, game.ResolveRoom(selection).season);
            RoomSpritesView view;
            view.Show(book, game, group, room, state, large, Markers());
            const RgbImage drawn = view.Draw(MapPicture(game), game.Colours(), game.Loaded().paletteId);
            const RgbImage exported = MapPictureWithSprites(game, contents, large, state, Markers());
            // Both sizes must match before the loop, which reads the two pictures at the same
            // coordinates.
            ASSERT_EQ(drawn.Width(), exported.Width());
            ASSERT_EQ(drawn.Height(), exported.Height());
            // Counted rather than asserted per pixel, so a wrong room gives one failure with the
            // number of differing pixels.
            int differing = 0;
            for (int py = 0; py < drawn.Height(); ++py)
                for (int px = 0; px < drawn.Width(); ++px) differing += drawn.At(px, py) != exported.At(px, py);
            EXPECT_EQ(differing, 0);

            const MarkerRoom shape = MarkerRoomFor(game, large);
            const std::vector<PlacedMarker> placed = PlaceContentMarkers(shape, contents, state);
            const std::vector<PaintedSprite> painted =
                PaintedRoomSprites(book, shape, contents, placed, shape.height, shape.width);
            withSprites += !painted.empty();
            // A sprite's marker field is an index into placed. Entries flagged here are tested by
            // their pixels, the rest by their markers further down.
            std::vector<bool> hasSprite(placed.size(), false);
            for (const PaintedSprite& p : painted) hasSprite[p.marker] = true;
            // Each sprite's own pixels name it; where it shows colour 0, it
            // is not what the mouse points at.
            for (const PaintedSprite& p : painted) {
                const PlacedMarker& entry = placed[p.marker];
                const std::string words = entry.kind == MarkerKind::Chest
                                              ? HoverChest(game.Game(), contents.chests[entry.index])
                                              : HoverObject(game.Game(), contents.objects.objects[entry.index]);
                for (int py = p.y0; py < p.y1; ++py)
                    for (int px = p.x0; px < p.x1; ++px) {
                        // The bounds are picture coordinates and the sprite's pixels start at
                        // left, top: with left at 10, picture column 12 reads sprite column 2.
                        const bool own = p.sprite->pixels.At(px - p.left, py - p.top) != 0;
                        if (own) {
                            // The text is searched, not compared whole, because it may name other
                            // things at the same point.
                            EXPECT_NE(view.HoverText(px, py).find(words), std::string::npos) << px << "," << py;
                        }
                        // Without the markers nothing takes a click.
                        if (!Markers()) {
                            EXPECT_EQ(view.WarpAt(px, py), nullptr);
                        }
                    }
            }
            // The markers of what has no sprite, on top, while they are shown.
            for (size_t i = placed.size(); i-- > 0;) {
                if (hasSprite[i]) continue;
                const PlacedMarker& m = placed[i];
                // The probe is the middle of the marker's top edge: x0 16 and x1 32 give column 24
                // on row y0.
                const int px = (m.x0 + m.x1) / 2, py = m.y0;
                const bool warp = m.kind == MarkerKind::WarpTile || m.kind == MarkerKind::WarpEdge ||
                                  m.kind == MarkerKind::WarpScreen;
                // Words for this entry alone, whatever else lies under the same point.
                const std::vector<size_t> only{i};
                const std::string words = ContentHoverWords(game.Game(), contents, placed, only);
                const std::string said = view.HoverText(px, py);
                if (!Markers()) {
                    EXPECT_EQ(said.find(words), std::string::npos) << said;
                    EXPECT_EQ(view.WarpAt(px, py), nullptr);
                    continue;
                }
                EXPECT_NE(said.find(words), std::string::npos) << said;
                // The click goes to the topmost marker's warp.
                bool coveredAbove = false;
                // Later entries lie on top. Those with a sprite are left out, as their markers are
                // not drawn and cannot take the click.
                for (size_t j = i + 1; j < placed.size(); ++j) coveredAbove |= !hasSprite[j] && placed[j].Covers(px, py);
                if (coveredAbove) continue;
                if (warp) {
                    ASSERT_NE(view.WarpAt(px, py), nullptr);
                    // For the three warp kinds the marker's index points into the room's warps;
                    // the destination room tells whether the right one was found.
                    EXPECT_EQ(view.WarpAt(px, py)->to.room, contents.warps[m.index].to.room);
                    ++warpsClicked;
                }
            }
        }
    // Without these counts the test would pass on a cartridge whose rooms hold no sprites or no
    // warps to click.
    EXPECT_GT(withSprites, 0);
    // With the markers off the loop continues before any warp is counted, so the count stays 0
    // there.
    if (Markers()) {
        EXPECT_GT(warpsClicked, 0);
    }
}

// Two games times two marker settings make four runs.
INSTANTIATE_TEST_SUITE_P(Games, SpritesView,
                         testing::Combine(testing::Values(Ages, Seasons), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<GameId, bool>>& named) {
                             // GoogleTest needs a unique name for each run, made of letters and
                             // digits, such as AgesWithMarkers or SeasonsSpritesOnly.
                             return std::string(std::get<0>(named.param) == Ages ? "Ages" : "Seasons") +
                                    (std::get<1>(named.param) ? "WithMarkers" : "SpritesOnly");
                         });

}  // namespace
}  // namespace quillot

/*
 * Checks the model's view of a room against the one an oracle composes from the description. One
 * call asks the oracle, selects the same room in the model, then compares from the room number up
 * to the drawn picture; the first difference ends the check with a message naming the room. The
 * whole-game check runs this over each plane's grid. Selecting leaves the model on the room last
 * checked.
 */
#include "tests/support/RoomCheck.h"

#include <sstream>

#include "model/Renderers.h"

namespace quillot::test {
namespace {

// Where two pictures first differ, for a readable failure.
std::string FirstDifference(const IndexedImage& got, const IndexedImage& want) {
    // Sizes are compared first, so the pixel loop reads both pictures only within their bounds. An
    // empty string means the two are equal.
    std::ostringstream text;
    if (got.Width() != want.Width() || got.Height() != want.Height()) {
        text << "size " << got.Width() << "x" << got.Height() << ", expected " << want.Width() << "x" << want.Height();
        return text.str();
    }
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            if (got.At(x, y) != want.At(x, y)) {
                text << "pixel (" << x << ", " << y << ") is colour " << int(got.At(x, y)) << ", expected "
                     << int(want.At(x, y));
                return text.str();
            }
    return {};
}

}  // namespace

::testing::AssertionResult RoomMatches(GameData& model, cart::RoomOracle& oracle, int x, int y, int plane, bool addTwo,
                                       int seasonOverride) {
    const cart::ExpectedRoom e = oracle.Expect(x, y, plane, addTwo, seasonOverride);
    model.SelectRoom({plane, x, y, addTwo, SeasonOverrideFrom(seasonOverride)});
    std::ostringstream where;
    where << "plane " << plane << " room (" << x << ", " << y << ")" << (addTwo ? " with add 2" : "")
          << (seasonOverride >= 0 ? " season " + std::to_string(seasonOverride) : std::string()) << " [room "
          << e.room << " of group " << e.roomGroup << ", area " << e.area << ", season " << e.season << "]: ";
    // A wrong room number or layout group can make the cells and the picture differ too, so these
    // come first and the earliest mismatch is the one reported.
    if (model.Loaded().roomIndex != e.room)
        return ::testing::AssertionFailure() << where.str() << "room number " << model.Loaded().roomIndex;
    if (model.Loaded().layoutGroup != e.record.layoutGroup)
        return ::testing::AssertionFailure() << where.str() << "layout group " << model.Loaded().layoutGroup;
    if (model.RoomLayout().Pixels() != std::vector<uint8_t>(e.cells.begin(), e.cells.end()))
        return ::testing::AssertionFailure() << where.str() << "room layout differs";
    if (model.Memory().paletteRam != e.paletteRam) return ::testing::AssertionFailure() << where.str() << "palette RAM differs";
    if (model.Memory().vram != e.vram) return ::testing::AssertionFailure() << where.str() << "video RAM differs";
    const std::string diff = FirstDifference(RenderRoom(model.Metatiles(), model.RoomLayout()), e.picture);
    if (!diff.empty()) return ::testing::AssertionFailure() << where.str() << "room picture: " << diff;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryRoomMatches(GameData& model, cart::RoomOracle& oracle, GameId game) {
    for (int plane = 0; plane < cart::ExpectedPlaneCount(game); ++plane) {
        int group = 0, floor = 0;
        cart::ExpectedPlane(game, plane, group, floor);
        // Floor -1 marks a plane of 16 x 16 = 256 rooms; with a floor number it has 8 x 8 = 64
        // places. The season goes in as -1, no override.
        const int grid = floor == -1 ? 16 : 8;
        for (int y = 0; y < grid; ++y)
            for (int x = 0; x < grid; ++x) {
                auto result = RoomMatches(model, oracle, x, y, plane, false, -1);
                if (!result) return result;
            }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace quillot::test

// Metatile sheets, room and plane pictures and the minimaps, compared with
// what the cartridge builder's oracle composes from the same description.

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <set>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/LentWalker.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"
#include "tests/cartbuilder/Oracle.h"
#include "model/RoomPlaces.h"
#include "tests/support/ExpectedPlane.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using test::PngContents;
using test::TempFolder;

constexpr uint32_t kGrey = test::kPlaneGrey;
using test::ExpectedRoomInColour;

uint32_t Colour(const std::vector<uint8_t>& rgb, size_t i) {
    return rgb[3 * i] | rgb[3 * i + 1] << 8 | rgb[3 * i + 2] << 16;
}

// One pixel per metatile: the mean of its 256 pixels, each component
// rounded down.
RgbImage ExpectedMinimap(cart::RoomOracle& oracle, int plane, const PlaneSize& size) {
    RgbImage out(160, 128);
    out.Fill(kGrey);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const RgbImage room = ExpectedRoomInColour(oracle.Expect(x, y, plane, false, -1));
            for (int r = 0; r < size.metatilesDown; ++r)
                for (int c = 0; c < size.metatilesAcross; ++c) {
                    uint32_t sum[3] = {0, 0, 0};
                    for (int py = 0; py < 16; ++py)
                        for (int px = 0; px < 16; ++px)
                            for (int k = 0; k < 3; ++k)
                                sum[k] += (room.At(16 * c + px, 16 * r + py) >> (8 * k)) & 0xFF;
                    out.At(x * size.metatilesAcross + c, y * size.metatilesDown + r) =
                        sum[0] / 256 | (sum[1] / 256) << 8 | (sum[2] / 256) << 16;
                }
        }
    return out;
}

PngContents ReadBack(const std::string& path) {
    PngContents png;
    std::string error;
    EXPECT_TRUE(test::ReadPng(path, png, error)) << path << ": " << error;
    return png;
}

// Compares an RGB file with a picture and names the first differing pixel.
void ExpectRgbFile(const std::string& path, const RgbImage& expected) {
    const PngContents png = ReadBack(path);
    ASSERT_EQ(png.colourType, 2);
    ASSERT_EQ(png.width, static_cast<uint32_t>(expected.Width()));
    ASSERT_EQ(png.height, static_cast<uint32_t>(expected.Height()));
    for (size_t i = 0; i < expected.Pixels().size(); ++i)
        ASSERT_EQ(Colour(png.pixels, i), expected.Pixels()[i])
            << "pixel (" << i % expected.Width() << ", " << i / expected.Width() << ")";
}

void ExpectIndexedFile(const std::string& path, const IndexedImage& expected,
                       const std::vector<uint8_t>& palette) {
    const PngContents png = ReadBack(path);
    ASSERT_EQ(png.colourType, 3);
    EXPECT_EQ(png.palette, palette);
    EXPECT_EQ(png.palette.size(), 64u * 3u);
    ASSERT_EQ(png.width, static_cast<uint32_t>(expected.Width()));
    ASSERT_EQ(png.height, static_cast<uint32_t>(expected.Height()));
    EXPECT_EQ(png.pixels, expected.Pixels());
}

class PictureAssembly : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        desc = test::TwoAreaDescription(GetParam());
        oracle = std::make_unique<cart::RoomOracle>(desc);
        image = test::BuildTwoAreaCartridge(desc);
        ASSERT_FALSE(image.empty());
        game.Attach(image);
        ASSERT_EQ(game.Game(), GetParam());
    }
    std::string Out(const std::string& name) const { return folder.File(name); }

    TempFolder folder;
    cart::CartridgeDescription desc;
    std::unique_ptr<cart::RoomOracle> oracle;  // refers to the description
    Bytes image;
    GameData game;

    // The tileset file of an area, drawn from the description alone.
    void ExpectTilesetFile(const std::string& path, int area, int season) {
        const cart::AreaRecordDesc record = cart::ExpectedAreaRecord(desc, area, season);
        const auto metatiles = cart::ExpectedMetatiles(
            cart::ExpectedMetatileTable(desc, cart::ExpectedTilesetKey(desc.game, record)),
            cart::ExpectedTiles(cart::ExpectedVram(desc, record.primaryGfx, record.secondaryGfx,
                                                   record.animation)));
        IndexedImage sheet(256, 256);
        for (int k = 0; k < 256; ++k) BlitWhole(sheet, metatiles[k], 16 * (k % 16), 16 * (k / 16), uint8_t{255});
        ExpectIndexedFile(path, sheet,
                          cart::ExpectedRgbPalette(cart::ExpectedPaletteRam(desc, record.palette)));
    }
};

TEST_P(PictureAssembly, TilesetIsTheMetatileSheetInTheAreasPalette) {
    for (const int area : {1, 2}) {
        SCOPED_TRACE(area);
        game.LoadArea(area, 0);
        ASSERT_TRUE(ExportTileset(game, Out("tileset.png")));
        ExpectTilesetFile(Out("tileset.png"), area, 0);
    }
}

// Each file of a batch holds its own area or plane, not the first one again.
TEST_P(PictureAssembly, BatchFilesHoldTheirOwnAreaAndPlane) {
    ASSERT_TRUE(ExportAllTilesets(game, Out("T"), 0, 5));
    ExpectTilesetFile(TilesetFileName(Out("T"), 2, -1), 2, 0);
    if (GetParam() == Seasons) ExpectTilesetFile(TilesetFileName(Out("T"), 1, 2), 1, 2);

    // Seasons' planes 0 and 1 show the same rooms in different seasons; a
    // folder in the third file's place keeps the batch short.
    if (GetParam() != Seasons) return;
    std::filesystem::create_directory(PlaneFileName(Out("P"), 2));
    EXPECT_FALSE(ExportAllPlanes(game, Out("P")));
    const RgbImage summer = test::ExpectedPlane(*oracle, game, 1);
    ASSERT_FALSE(summer.Pixels() == test::ExpectedPlane(*oracle, game, 0).Pixels());
    ExpectRgbFile(PlaneFileName(Out("P"), 1), summer);
}

TEST_P(PictureAssembly, MapIsTheLoadedRoomFifteenColumnsOfALargeOne) {
    struct Case {
        int plane, x, y, width, height;
    };
    const int dungeon = GetParam() == Ages ? 4 : 5;
    for (const Case c : {Case{0, 3, 2, 160, 128}, Case{0, 5, 0, 160, 128}, Case{dungeon, 1, 1, 240, 176}}) {
        SCOPED_TRACE(c.plane);
        game.SelectRoom({c.plane, c.x, c.y, false});
        ASSERT_TRUE(ExportMap(game, Out("map.png")));
        const cart::ExpectedRoom room = oracle->Expect(c.x, c.y, c.plane, false, -1);
        ASSERT_EQ(room.picture.Width(), c.width);
        ASSERT_EQ(room.picture.Height(), c.height);
        ExpectIndexedFile(Out("map.png"), room.picture, cart::ExpectedRgbPalette(room.paletteRam));
    }
}

// Planes whose rooms belong to several areas: every room in its own area's
// graphics and palette, small and large rooms, and a Seasons plane in its
// own season.
TEST_P(PictureAssembly, PlaneDrawsEveryRoomWithItsOwnArea) {
    const std::vector<int> planes = GetParam() == Ages ? std::vector<int>{0, 4, 18}
                                                       : std::vector<int>{2, 5, 19};
    for (const int plane : planes) {
        SCOPED_TRACE(plane);
        const PlaneSize size = game.PlaneDimensions(plane);
        std::set<int> areas;
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x) areas.insert(game.RoomAreaAt(x, y, plane));
        ASSERT_GE(areas.size(), 2u) << "the fixture should mix areas in this plane";

        ASSERT_TRUE(ExportPlane(game, plane, Out("plane.png")));
        ExpectRgbFile(Out("plane.png"), test::ExpectedPlane(*oracle, game, plane));
    }
}

// The planes of whole groups: all 256 rooms of the group on a 16 x 16 grid,
// the rooms no map plane shows (and, here, no warp leads to) halfway to the
// background grey.
TEST_P(PictureAssembly, GroupPlanesShowEveryRoomAndDimTheUnreached) {
    const int mapPlanes = game.Tables().mapPlaneCount;
    const RoomPlaces places(game);
    for (const int group : {0, 4}) {
        SCOPED_TRACE(group);
        const int plane = mapPlanes + group;
        const RgbImage picture = ComposePlane(game, plane);
        const RgbImage expected = test::ExpectedPlane(*oracle, game, plane);
        ASSERT_EQ(picture.Width(), expected.Width());
        ASSERT_EQ(picture.Height(), expected.Height());
        const PlaneGeometry geometry = game.PlaneGeometryOf(plane);
        int dimmed = 0;
        for (int room = 0; room < 256; ++room) {
            const std::vector<RoomPlace>& all = places.Of(group, room);
            const bool onMap = !all.empty() && all.front().plane < mapPlanes;
            dimmed += !onMap;
            const PixelRect rect = geometry.RoomRect(room & 15, room >> 4);
            for (int y = rect.y; y < rect.y + rect.height; y += 5)
                for (int x = rect.x; x < rect.x + rect.width; x += 3) {
                    const uint32_t want = expected.At(x, y);
                    ASSERT_EQ(picture.At(x, y), onMap ? want : ((want >> 1) & 0x7F7F7F) + 0x404040)
                        << "room " << room << " at " << x << "," << y;
                }
        }
        // Group 0 is the overworld; in group 4 the floors show rooms 0-63.
        EXPECT_EQ(dimmed > 0, group == 4);
    }
}

// Rooms are visited by area, then row, then column, so a lent model ends on
// the last room in that order. On floor 14 (room group 5) of the fixture,
// rooms 1, 5, ... 61 are area 4, the rest area 3: the last is room 61 at
// (5, 7), not the grid's last room.
TEST_P(PictureAssembly, PlaneEndsOnTheLastRoomInAreaOrder) {
    const int plane = GetParam() == Ages ? 18 : 19;
    ASSERT_EQ(game.PlaneFloor(plane), 14);
    // The export reads the model it is given and nothing more.
    game.LoadArea(0, 0);
    const LoadedNumbers before = game.Loaded();
    ASSERT_TRUE(ExportPlane(game, plane, Out("plane.png")));
    EXPECT_EQ(game.Loaded().areaKey, before.areaKey);
    EXPECT_EQ(game.Loaded().roomIndex, before.roomIndex);

    ComposePlaneWith(game, plane);
    EXPECT_EQ(game.Loaded().roomIndex, 61);
    EXPECT_EQ(game.Loaded().areaKey, 4);
}

TEST_P(PictureAssembly, MinimapsShowEachMetatilesMeanColour) {
    std::vector<RgbImage> minimaps;
    minimaps = BuildPlaneMinimaps(game);
    ASSERT_EQ(minimaps.size(), GetParam() == Ages ? 40u : 38u);
    for (const RgbImage& minimap : minimaps) {
        EXPECT_EQ(minimap.Width(), 160);
        EXPECT_EQ(minimap.Height(), 128);
    }
    const std::vector<int> planes = GetParam() == Ages ? std::vector<int>{0, 4} : std::vector<int>{3, 19};
    for (const int plane : planes) {
        SCOPED_TRACE(plane);
        const RgbImage expected = ExpectedMinimap(*oracle, plane, game.PlaneDimensions(plane));
        EXPECT_EQ(minimaps[static_cast<size_t>(plane)].Pixels(), expected.Pixels());
    }
    // An 8 x 8 plane of 15 x 11 rooms leaves everything from column 120 and
    // from row 88 grey.
    const RgbImage& dungeon = minimaps[static_cast<size_t>(planes[1])];
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 160; ++x)
            if (x >= 120 || y >= 88) {
                ASSERT_EQ(dungeon.At(x, y), kGrey) << x << ", " << y;
            }
}

// An instance whose graphics are already those of the first room visited,
// but whose palette was never converted, still gets the right colours.
TEST_P(PictureAssembly, MinimapsDoNotTrustAStalePalette) {
    std::vector<RgbImage> fresh;
    fresh = BuildPlaneMinimaps(game);

    GameData loaded;
    loaded.Attach(image);
    // Season 0, lowest area first: area 0 leads the visit order.
    loaded.LoadArea(0, 0);
    std::vector<RgbImage> again;
    again = BuildPlaneMinimaps(loaded);
    ASSERT_EQ(again.size(), fresh.size());
    for (size_t p = 0; p < fresh.size(); ++p) EXPECT_EQ(again[p].Pixels(), fresh[p].Pixels()) << p;
}

// Rooms are visited by season and area, then plane, row and column.
// Minimaps visit rooms by season and area, then plane, row and column.
// Ages has no seasons; area 4 is the highest, and the last plane that has it
// is plane 37, all the rooms of group 5, where the last room of area 4
// (room numbers 1 more than a multiple of 4) is 253. Seasons' last season is winter,
// plane 3's own; there the highest area is 2 (rooms that are multiples of 5),
// and the last of those is room 255 at (15, 15).
TEST_P(PictureAssembly, MinimapsEndOnTheLastRoomInSeasonAndAreaOrder) {
    BuildPlaneMinimapsWith(game);
    if (GetParam() == Ages) {
        EXPECT_EQ(game.Loaded().roomIndex, 253);
        EXPECT_EQ(game.Loaded().areaKey, 4);
    } else {
        EXPECT_EQ(game.Loaded().roomIndex, 255);
        EXPECT_EQ(game.Loaded().areaKey, 2 + 256 * 3);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, PictureAssembly, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return test.param == Ages ? "Ages" : "Seasons"; });

TEST(Minimaps, NeitherGameGetsTheSeasonsCount) {
    Bytes image(0x8000, 0);
    GameData game;
    game.Attach(image);
    std::vector<RgbImage> minimaps;
    minimaps = BuildPlaneMinimaps(game);
    EXPECT_EQ(minimaps.size(), 38u);
}

}  // namespace
}  // namespace quillot

// The batch exports: which files they write, in which order, with which
// area loaded, and how they stop at the first file that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using test::TempFolder;

struct Calls {
    std::vector<std::pair<int, int>> seen;
    // The callback keeps a pointer to this object, so the object must stay in place and outlive
    // every export that reports to it.
    ExportProgress Recorder() {
        return [this](int done, int total) { seen.emplace_back(done, total); };
    }
};

// The reports expected after count files, numbered from 1: Steps(2, 128) is (1, 128), (2, 128).
std::vector<std::pair<int, int>> Steps(int count, int total) {
    std::vector<std::pair<int, int>> steps;
    for (int i = 1; i <= count; ++i) steps.emplace_back(i, total);
    return steps;
}

TEST(BatchFiles, PlaneFilesFollowThePlaneCount) {
    struct Case {
        GameId game;
        size_t count;
    };
    // A game that is not recognised gets the same 38 planes as Seasons.
    for (const Case c : {Case{Ages, 40}, Case{Seasons, 38}, Case{Unknown, 38}}) {
        const Bytes image = test::TitledImage(c.game);
        GameData game;
        game.Attach(image);
        const std::vector<PlaneFile> files = PlaneBatchFiles(game, "pics/out");
        ASSERT_EQ(files.size(), c.count);
        for (size_t p = 0; p < files.size(); ++p) {
            EXPECT_EQ(files[p].plane, static_cast<int>(p));
            // The base is joined to the two hex digits with nothing between them, so plane 39
            // becomes "pics/out27.png".
            EXPECT_EQ(files[p].path, "pics/out" + HexDigits(static_cast<uint32_t>(p), 2) + ".png");
        }
    }
}

TEST(BatchExport, AgesWritesOneTilesetPerArea) {
    TempFolder folder;
    const Bytes image = test::TitledImage(Ages);
    GameData game;
    game.Attach(image);
    Calls calls;
    // Without its extension the name ends in an underscore, ready for the area number: the first
    // file is AGES_TILESET_00.png.
    const std::string base = StripExtension(folder.File("AGES_TILESET_.png"));
    BatchOptions options;
    options.progress = calls.Recorder();
    ASSERT_TRUE(ExportAllTilesets(game, base, 0, 128, options));
    std::vector<std::string> expected;
    for (int a = 0; a < 128; ++a) expected.push_back("AGES_TILESET_" + HexDigits(static_cast<uint32_t>(a), 2) + ".png");
    EXPECT_EQ(folder.RegularFiles(), expected);
    // One report for each file, in rising order, each with the full total.
    EXPECT_EQ(calls.seen, Steps(128, 128));
}

// Area 1 of the Seasons fixture has season records: four files, each in
// its season's palette.
TEST(BatchExport, SeasonsWritesFourTilesetsForASeasonalArea) {
    TempFolder folder;
    const cart::CartridgeDescription desc = test::TwoAreaDescription(Seasons);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    GameData game;
    game.Attach(image);
    const std::string base = folder.File("S_");
    // Three areas give six files: areas 0 and 2 have one each, and area 1 has four, with the
    // letters A to D for seasons 0 to 3.
    ASSERT_TRUE(ExportAllTilesets(game, base, 0, 3));
    EXPECT_EQ(folder.RegularFiles(), (std::vector<std::string>{"S_00.png", "S_01_A.png", "S_01_B.png",
                                                               "S_01_C.png", "S_01_D.png", "S_02.png"}));
    for (int season = 0; season < 4; ++season) {
        SCOPED_TRACE(season);
        test::PngContents png;
        std::string error;
        ASSERT_TRUE(test::ReadPng(TilesetFileName(base, 1, season), png, error)) << error;
        // The expected colours are worked out from the cartridge's description rather than through
        // the game model. A file written with another season's area loaded would show up as a
        // wrong palette.
        const cart::AreaRecordDesc record = cart::ExpectedAreaRecord(desc, 1, season);
        EXPECT_EQ(png.palette, cart::ExpectedRgbPalette(cart::ExpectedPaletteRam(desc, record.palette)));
    }
}

// A folder in the place of the third file: two files stay, nothing after.
TEST(BatchExport, StopsAtTheThirdFileLeavingTwo) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. They bring
        // two exports with different parameters to one signature.
        BatchResult (*run)(GameData&, const std::string&, const BatchOptions&);
    };
    const Case cases[] = {
        {"tilesets", [](GameData& g, const std::string& b, const BatchOptions& o) {
             return ExportAllTilesets(g, b, 0, 128, o);
         }},
        {"planes", [](GameData& g, const std::string& b, const BatchOptions& o) {
             return ExportAllPlanes(g, b, o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Bytes image = test::TitledImage(Ages);
        GameData game;
        game.Attach(image);
        // A directory of this name cannot be opened for writing as a file, so the export fails at
        // number 2 after writing 0 and 1. Both exports name their files alike here, so one
        // obstacle serves both cases.
        std::filesystem::create_directory(folder.File("x02.png"));
        Calls calls;
        BatchOptions options;
        options.progress = calls.Recorder();
        const BatchResult result = c.run(game, folder.File("x"), options);
        EXPECT_FALSE(result);
        // The result is false on failure and carries the path of the file that could not be
        // written.
        EXPECT_EQ(result.failedPath, folder.File("x02.png"));
        EXPECT_EQ(folder.RegularFiles(), (std::vector<std::string>{"x00.png", "x01.png"}));
        // The total stays that of the whole batch, 40 planes or 128 areas, although the run ends
        // early.
        const int total = std::string(c.what) == "planes" ? 40 : 128;
        // Only finished files are reported, so the failed third one adds no call.
        EXPECT_EQ(calls.seen, Steps(2, total));
    }
}

}  // namespace
}  // namespace quillot

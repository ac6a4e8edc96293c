// Each writing sub-command of quillot-export writes byte for byte what the
// same calls on a fresh model write.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "export/png/PngWriter.h"
#include "model/GameData.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

// Runs export commands against a small Seasons cartridge saved in a temporary folder, then makes
// the same pictures by direct library calls and compares the files byte for byte. The image is
// kept in memory as well as on disk, so that the command reads it from the file while the
// reference model attaches it directly.
class CommandOutput : public ::testing::Test {
protected:
    void SetUp() override {
        image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Seasons));
        rom = folder.File("fixture.gbc");
        test::WriteFile(rom, image);
    }
    // Anything on the error stream beyond the summary fails the test here; the status is left for
    // the caller to check.
    int Run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = cli::Run(args, cli::Streams{out, err, false});
        EXPECT_EQ(test::WithoutSummary(err.str()), "");
        return status;
    }
    // What `write` does on a fresh model, in a file of its own.
    std::vector<uint8_t> Reference(const std::function<FileResult(GameData&, const std::string&)>& write) {
        // A new model for each reference, so that no area or room selected for an earlier case can
        // carry over.
        GameData game;
        game.Attach(image);
        const std::string path = folder.File("reference.png");
        EXPECT_TRUE(write(game, path));
        return test::ReadFileBytes(path);
    }

    test::TempFolder folder;
    Bytes image;
    std::string rom;
};

TEST_F(CommandOutput, SingleFileSubCommands) {
    // Plane numbers are typed both ways: "0x13" in hexadecimal and "19" in decimal name the same
    // plane.
    const struct Case {
        std::vector<std::string> args;  // the output path is appended
        std::function<FileResult(GameData&, const std::string&)> write;
    } cases[] = {
        {{"tileset", rom, "1", "2"},
         [](GameData& g, const std::string& p) { g.LoadArea(1, 2); return ExportTileset(g, p); }},
        {{"map", rom, "0x13", "1", "2"},
         [](GameData& g, const std::string& p) {
             g.SelectRoom({0x13, 1, 2, false});
             return ExportMap(g, p);
         }},
        {{"map", rom, "3", "15", "4"},
         [](GameData& g, const std::string& p) {
             g.SelectRoom({3, 15, 4, false});
             return ExportMap(g, p);
         }},
        {{"plane", rom, "19"}, [](GameData& g, const std::string& p) { return ExportPlane(g, 19, p); }},
    };
    for (const Case& c : cases) {
        // args[1] is the temporary path of the cartridge, so the trace names the case by args[2]
        // instead.
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        std::vector<std::string> args = c.args;
        args.push_back(folder.File("out.png"));
        ASSERT_EQ(Run(args), cli::kSuccess);
        const std::vector<uint8_t> written = test::ReadFileBytes(folder.File("out.png"));
        // Two empty files would compare equal below, so an empty output has to fail by itself.
        EXPECT_FALSE(written.empty());
        EXPECT_TRUE(written == Reference(c.write));
    }
}

TEST_F(CommandOutput, MinimapsAreWrittenOnePerPlane) {
    ASSERT_EQ(Run({"minimaps", rom, folder.File("M")}), cli::kSuccess);
    GameData game;
    game.Attach(image);
    std::vector<RgbImage> minimaps;
    minimaps = BuildPlaneMinimaps(game);
    ASSERT_EQ(minimaps.size(), 38u);
    for (int p = 0; p < 29; ++p) {
        SCOPED_TRACE(p);
        // The one reference file is overwritten for each plane and read back before the next pass.
        ASSERT_TRUE(WriteRgbPng(folder.File("reference.png"), minimaps[static_cast<size_t>(p)]));
        EXPECT_TRUE(test::ReadFileBytes(PlaneFileName(folder.File("M"), p)) ==
                    test::ReadFileBytes(folder.File("reference.png")));
    }
}

}  // namespace
}  // namespace quillot

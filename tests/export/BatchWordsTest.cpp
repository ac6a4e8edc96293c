// What a batch says when it is done: one line on stderr naming what it
// wrote and where, and, for the Tiled maps and the atlas, the files of
// another cartridge it found in the folder, replaced or left, while the
// files it writes stay those a fresh folder gets.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "export/atlas/Atlas.h"
#include "export/batch/FolderSnapshot.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

class BatchWords : public ::testing::Test {
protected:
    void SetUp() override {
        ages = folder.File("ages.gbc");
        seasons = folder.File("seasons.gbc");
        test::WriteFile(ages, test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages)));
        test::WriteFile(seasons, test::BuildTwoAreaCartridge(test::TwoAreaDescription(Seasons)));
    }
    test::TempFolder folder;
    std::string ages, seasons;
};

TEST_F(BatchWords, EachBatchEndsWithWhatItWrote) {
    const std::string out = folder.File("out");
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"all-tilesets", ages, out + "/t"}, "128 tilesets written to " + out + "/t*.png"},
        {{"all-planes", ages, out + "/p"}, "40 planes written to " + out + "/p*.png"},
        {{"minimaps", seasons, out + "/m"}, "38 minimaps written to " + out + "/m*.png"},
    };
    fs::create_directories(out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const test::CliOutcome run = test::RunCli(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "quillot-export: " + c.line + "\n");
        EXPECT_EQ(run.out, "");
    }
    // -v keeps its own last line: the count with the threads.
    const test::CliOutcome verbose = test::RunCli({"all-planes", "-v", ages, out + "/v"});
    EXPECT_EQ(verbose.err.find("planes written to"), std::string::npos) << verbose.err;
}

// all-tmx: the other game's maps replaced where names meet, its extra
// planes left, both named; the new maps are what a fresh folder gets.
TEST_F(BatchWords, TiledMapsNameAnotherCartridgesFiles) {
    const std::string shared = folder.File("shared"), fresh = folder.File("fresh");
    test::CliOutcome run = test::RunCli({"all-tmx", ages, shared});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("quillot-export: ", 0), 0u);
    EXPECT_NE(run.err.find(" files written to " + shared + "\n"), std::string::npos) << run.err;
    // The same cartridge again: nothing to warn of.
    run = test::RunCli({"all-tmx", ages, shared});
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;

    // What each cartridge writes into a folder of its own.
    const std::string agesAlone = folder.File("ages-alone");
    ASSERT_EQ(test::RunCli({"all-tmx", ages, agesAlone}).status, 0);
    ASSERT_EQ(test::RunCli({"all-tmx", seasons, fresh}).status, 0);
    const std::map<std::string, std::string> first = FilesOf(agesAlone), clean = FilesOf(fresh);
    std::string left;
    size_t leftCount = 0;
    for (const auto& entry : first)
        if (!clean.count(entry.first) && ++leftCount <= 5) left += (left.empty() ? "" : ", ") + entry.first;
    ASSERT_GE(leftCount, 3u);  // Ages has 40 planes, Seasons 38

    run = test::RunCli({"all-tmx", seasons, shared});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string warning = "quillot-export: warning: " + shared + " held files of another cartridge: replaced ";
    ASSERT_EQ(run.err.rfind(warning, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("left " + std::to_string(leftCount) + " (" + left), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("plane00.tmx"), std::string::npos) << run.err;

    // The files written are those of a fresh folder; the others are the
    // first cartridge's, as they were.
    for (const auto& [name, bytes] : FilesOf(shared)) {
        SCOPED_TRACE(name);
        if (clean.count(name)) EXPECT_EQ(bytes, clean.at(name));
        else EXPECT_EQ(bytes, first.at(name));
    }
    EXPECT_EQ(FilesOf(shared).size(), clean.size() + leftCount);
}

TEST_F(BatchWords, TheAtlasSaysWhereAndNamesAnotherCartridgesFiles) {
    if (!AtlasInThisBuild()) GTEST_SKIP() << "this build has no atlas (no Leaflet)";
    const std::string atlas = folder.File("atlas");
    test::CliOutcome run = test::RunCli({"atlas", ages, atlas});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "quillot-export: 40 planes written to " + atlas + "\n");
    // The same cartridge again: nothing of another one.
    run = test::RunCli({"atlas", ages, atlas});
    EXPECT_EQ(run.err, "quillot-export: 40 planes written to " + atlas + "\n");
    run = test::RunCli({"atlas", seasons, atlas});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("quillot-export: warning: " + atlas + " held files of another cartridge: replaced ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("data/atlas.js"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("data/plane27.js"), std::string::npos) << run.err;  // left
    EXPECT_NE(run.err.find("\nquillot-export: 38 planes written to " + atlas + "\n"), std::string::npos) << run.err;
}

TEST(ForeignFiles, TheWordsNameFiveFilesOfEachKindAtMost) {
    FolderSnapshot::Outcome outcome;
    EXPECT_EQ(DescribeForeignFiles("d", outcome), "");
    outcome.left = {"a", "b"};
    EXPECT_EQ(DescribeForeignFiles("d", outcome), "d held files of another cartridge: left 2 (a, b)");
    outcome.replaced = {"1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(DescribeForeignFiles("d", outcome),
              "d held files of another cartridge: replaced 7 (1, 2, 3, 4, 5 and 2 more), left 2 (a, b)");
    EXPECT_EQ(WrittenSummary(1, "plane", "planes", "/x"), "1 plane written to /x");
    EXPECT_EQ(WrittenSummary(32, "plane", "planes", "/x"), "32 planes written to /x");
}

}  // namespace
}  // namespace quillot

// Batches on several threads: the same bytes in every file whatever the
// thread count, progress told in file order, and the first failure in file
// order reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#ifdef __linux__
#include <sched.h>
#endif

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/batch/ParallelBatch.h"
#include "export/cli/CommandLine.h"
#include "model/GameData.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Batch = std::function<BatchResult(const GameData&, const std::string&, const BatchOptions&)>;

// Gives the batch exports one common signature so that a single test can loop over them. The name
// does more than label a failure: it starts the output file names, limits "planes" to one game and
// fewer thread counts, and selects the list of expected files. An entry not called "tilesets" is
// checked against the plane list.
const struct NamedBatch {
    const char* name;
    Batch run;
} kBatches[] = {
    {"tilesets", [](const GameData& g, const std::string& b, const BatchOptions& o) {
         return ExportAllTilesets(g, b, 0, kAreaCount, o);
     }},
    {"planes", [](const GameData& g, const std::string& b, const BatchOptions& o) { return ExportAllPlanes(g, b, o); }},
    {"minimaps", [](const GameData& g, const std::string& b, const BatchOptions& o) {
         return ExportAllMinimaps(g, b, o);
     }},
};

class ParallelBatch : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(GetParam()));
        game.Attach(image);
    }
    // Declared ahead of game and so destroyed after it, which keeps the attached bytes alive for
    // as long as the model exists.
    Bytes image;
    GameData game;
    test::TempFolder folder;
};

TEST_P(ParallelBatch, SameBytesWhateverTheThreadCount) {
    for (const NamedBatch& batch : kBatches) {
        SCOPED_TRACE(batch.name);
        // Whole planes take long to write: those only in one game.
        const bool planes = std::string(batch.name) == "planes";
        if (planes && GetParam() == Ages) continue;
        // Holds the files of the first run, which has one thread, as the reference for the runs
        // with more threads. It is declared outside the jobs loop for that reason.
        std::vector<std::vector<uint8_t>> first;
        for (const int jobs : planes ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 5}) {
            SCOPED_TRACE(jobs);
            // The thread count is part of the name, as in "tilesets5_", so a run cannot pass by
            // finding the files an earlier run left behind.
            const std::string base = folder.File(std::string(batch.name) + std::to_string(jobs) + "_");
            BatchOptions options;
            options.jobs = jobs;
            std::vector<std::pair<int, int>> steps;
            // Appends to a plain vector without a lock, so the test relies on progress calls not
            // overlapping, even when several threads write files.
            options.progress = [&](int done, int total) { steps.emplace_back(done, total); };
            const BatchResult result = batch.run(game, base, options);
            ASSERT_TRUE(result) << result.result.Reason();

            std::vector<std::vector<uint8_t>> files;
            // The lambdas are called on the spot so that paths can be const. The tileset list must
            // be asked for with the same area range as the export in kBatches, or the counts below
            // differ. Minimaps share the plane list, one file for each plane.
            const std::vector<std::string> paths =
                std::string(batch.name) == "tilesets"
                    ? [&] {
                          std::vector<std::string> p;
                          for (const TilesetFile& f : TilesetBatchFiles(game, base, 0, kAreaCount)) p.push_back(f.path);
                          return p;
                      }()
                    : [&] {
                          std::vector<std::string> p;
                          for (const PlaneFile& f : PlaneBatchFiles(game, base)) p.push_back(f.path);
                          return p;
                      }();
            ASSERT_EQ(result.written, static_cast<int>(paths.size()));
            EXPECT_EQ(result.threads, std::min(jobs, static_cast<int>(paths.size())));
            ASSERT_EQ(steps.size(), paths.size());
            // Progress must read (1, n), (2, n) up to (n, n), without gaps or swaps, whichever
            // thread finishes first.
            for (size_t i = 0; i < steps.size(); ++i)
                EXPECT_EQ(steps[i], std::make_pair(static_cast<int>(i) + 1, static_cast<int>(paths.size())));
            for (const std::string& path : paths) files.push_back(test::ReadFileBytes(path));
            if (first.empty()) first = files;
            else for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(files[i] == first[i]) << paths[i];
        }
    }
}

TEST_P(ParallelBatch, FirstFailureInFileOrderIsReported) {
    const std::string base = folder.File("p");
    // Planes 2 and 5 cannot be created.
    std::filesystem::create_directory(PlaneFileName(base, 5));
    // A folder already bearing the picture's name makes opening it for writing fail.
    std::filesystem::create_directory(PlaneFileName(base, 2));
    BatchOptions options;
    // With several threads plane 5 may fail before plane 2 does, so the result has to be chosen by
    // file order and not by time.
    options.jobs = 3;
    std::vector<std::string> told;
    options.written = [&](const std::string& path) { told.push_back(path); };
    const BatchResult result = ExportAllPlanes(game, base, options);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failedPath, PlaneFileName(base, 2));
    EXPECT_EQ(result.result.Reason(), "Is a directory");
    // Every file said to be written is there, and no other.
    EXPECT_EQ(result.written, static_cast<int>(told.size()));
    // Comparing the paths as text works because the plane file names sort in plane order.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // The two blocking folders are not regular files, so they do not enter this count. A picture
    // written but never reported would make it too large.
    EXPECT_EQ(folder.RegularFiles().size(), told.size());
    for (const std::string& path : told) EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_GE(told.size(), 2u);  // planes 0 and 1 come before the failure
}

INSTANTIATE_TEST_SUITE_P(BothGames, ParallelBatch, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return test.param == Ages ? "Ages" : "Seasons"; });

// --jobs N runs the batch on N threads: this one and N - 1 more, never
// more, and not fewer while there are files left for them. -v tells how
// many threads took part, counted by the batch as each one starts.
TEST(BatchThreads, CommandLineBatchesRunAsManyThreadsAsAsked) {
    test::TempFolder folder;
    const std::string rom = folder.File("fixture.gbc");
    const Bytes image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Seasons));
    test::WriteFile(rom, image);
    const struct Case {
        std::vector<std::string> args;  // the output base is appended
        int jobs;
    } cases[] = {
        {{"all-tilesets", rom}, 1},
        {{"all-tilesets", rom}, 3},
        {{"minimaps", rom}, 2},
        {{"all-tmx", rom}, 4},
        {{"atlas", rom}, 64},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The arguments end up as command, cartridge, output base, then the flags. The base joins
        // command and thread count, so the two all-tilesets runs write to "all-tilesets1" and
        // "all-tilesets3".
        args.insert(args.end(),
                    {folder.File(c.args[0] + std::to_string(c.jobs)), "-v", "--jobs", std::to_string(c.jobs)});
        SCOPED_TRACE(args[0] + " --jobs " + std::to_string(c.jobs));
        const test::CliOutcome run = test::RunCli(args);
        ASSERT_EQ(run.status, cli::kSuccess) << run.err;
        // One line per file written on standard output.
        const size_t files = static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
        // The message expected below always says "files", and a single file would leave nothing to
        // share between threads.
        ASSERT_GT(files, 1u);
        // Asking for 64 threads gives one per file when there are fewer than 64 files.
        const int threads = std::min(c.jobs, static_cast<int>(files));
        // The whole error text is compared, so a stray warning fails the test too.
        EXPECT_EQ(run.err, "quillot-export: " + std::to_string(files) + " files written by " +
                               std::to_string(threads) + (threads == 1 ? " thread\n" : " threads\n"));
    }
}

// The smaller of jobs and files decides, but never less than one: 4 jobs for 2 files give 2
// threads, and 3 jobs for no files still give 1.
TEST(BatchThreads, CountFollowsJobsAndFiles) {
    const struct Case {
        int jobs;
        size_t files;
        int threads;
    } cases[] = {{1, 10, 1}, {4, 10, 4}, {4, 2, 2}, {3, 0, 1}, {64, 29, 29}};
    for (const Case& c : cases) EXPECT_EQ(BatchThreadCount(c.jobs, c.files), c.threads) << c.jobs << " " << c.files;
    // Zero jobs asks for the default, which depends on the machine, so only the lower bound is
    // checked here.
    EXPECT_GE(BatchThreadCount(0, 100), 1);
}

#ifdef __linux__
// The default follows the processors the process may use (taskset, a
// container's CPU set), not every processor of the machine.
TEST(BatchThreads, DefaultCountFollowsTheAllowedProcessors) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    // Looks for a processor this process may use instead of assuming number 0, since restricting
    // the thread to a forbidden one would fail.
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &before)) ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The count is kept so that the old processor set can be restored before anything is checked;
    // tests running later in this process would otherwise stay on one processor.
    const int threads = BatchThreadCount(0, 100);
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(threads, 1);
    // With the set restored, 8 allowed processors give 8 threads, while 128 are held to the 100
    // files.
    EXPECT_EQ(BatchThreadCount(0, 100), std::min(CPU_COUNT(&before), 100));
}
#endif

}  // namespace
}  // namespace quillot

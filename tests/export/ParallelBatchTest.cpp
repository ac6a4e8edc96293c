// Batches on several threads: the same bytes in every file whatever the
// thread count, progress told in file order, and the first failure in file
// order reported.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "export/Exports.h"
#include "export/FileNaming.h"
#include "export/ParallelBatch.h"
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
        std::vector<std::vector<uint8_t>> first;
        for (const int jobs : planes ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 5}) {
            SCOPED_TRACE(jobs);
            const std::string base = folder.File(std::string(batch.name) + std::to_string(jobs) + "_");
            BatchOptions options;
            options.jobs = jobs;
            std::vector<std::pair<int, int>> steps;
            options.progress = [&](int done, int total) { steps.emplace_back(done, total); };
            const BatchResult result = batch.run(game, base, options);
            ASSERT_TRUE(result) << result.result.Reason();

            std::vector<std::vector<uint8_t>> files;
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
            ASSERT_EQ(steps.size(), paths.size());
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
    std::filesystem::create_directory(PlaneFileName(base, 2));
    BatchOptions options;
    options.jobs = 3;
    std::vector<std::string> told;
    options.written = [&](const std::string& path) { told.push_back(path); };
    const BatchResult result = ExportAllPlanes(game, base, options);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failedPath, PlaneFileName(base, 2));
    EXPECT_EQ(result.result.Reason(), "Is a directory");
    // Every file said to be written is there, and no other.
    EXPECT_EQ(result.written, static_cast<int>(told.size()));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(folder.RegularFiles().size(), told.size());
    for (const std::string& path : told) EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_GE(told.size(), 2u);  // planes 0 and 1 come before the failure
}

INSTANTIATE_TEST_SUITE_P(BothGames, ParallelBatch, ::testing::Values(Ages, Seasons),
                         [](const auto& info) { return info.param == Ages ? "Ages" : "Seasons"; });

// The threads of this process, as the system lists them.
int ThreadsNow() {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// The most threads the process ran at once while `run` ran, beyond those
// it had before (this process and the watcher).
int ExtraThreadsWhile(const std::function<void()>& run) {
    std::atomic<bool> done{false};
    std::atomic<int> most{0};
    const int before = ThreadsNow() + 1;  // the watcher itself
    std::thread watcher([&] {
        while (!done.load()) {
            most.store(std::max(most.load(), ThreadsNow()));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    run();
    done.store(true);
    watcher.join();
    return most.load() - before;
}

// --jobs N runs the batch on N threads: this one and N - 1 more, never
// more, and not fewer while there are files left for them.
TEST(BatchThreads, CommandLineBatchesRunAsManyThreadsAsAsked) {
    if (!std::filesystem::is_directory("/proc/self/task")) GTEST_SKIP() << "no /proc/self/task";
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
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {folder.File(c.args[0] + std::to_string(c.jobs)), "--jobs", std::to_string(c.jobs)});
        SCOPED_TRACE(args[0] + " --jobs " + std::to_string(c.jobs));
        test::CliOutcome run{};
        const int extra = ExtraThreadsWhile([&] { run = test::RunCli(args); });
        ASSERT_EQ(run.status, cli::kSuccess) << run.err;
        EXPECT_EQ(extra, c.jobs - 1);
    }
}

TEST(BatchThreads, CountFollowsJobsAndFiles) {
    const struct Case {
        int jobs;
        size_t files;
        int threads;
    } cases[] = {{1, 10, 1}, {4, 10, 4}, {4, 2, 2}, {3, 0, 1}, {64, 29, 29}};
    for (const Case& c : cases) EXPECT_EQ(BatchThreadCount(c.jobs, c.files), c.threads) << c.jobs << " " << c.files;
    EXPECT_GE(BatchThreadCount(0, 100), 1);
}

}  // namespace
}  // namespace quillot

// How long the batch exports take on the demo cartridge, and how that time
// splits between composing the pictures (decoding rooms and graphics,
// assembly) and PNG compression.
//
//   AllPlanes           quillot-export all-planes: compose + write every plane
//   AllPlanesJobs       the same on N threads, in wall time
//   AllPlanesAnimated   all-planes with and without --animated (bytes written
//                       as a counter)
//   WritePlanesWith     writing composed planes with given PNG filters and
//                       zlib settings, with the total bytes
//   ComposeAllPlanes    composing every plane's picture on one model, nothing written
//   ComposeOnePlanePrivately  plane 0 on a private model, as "This Plane" does
//   WriteAllPlanes      writing pictures composed beforehand: compression alone
//   BuildMinimaps       BuildPlaneMinimaps on a freshly attached model (what
//                       the window does at every load)
//   MinimapsCommand     quillot-export minimaps: build + write every minimap
//
// The cartridge is the demo one, built in memory as make-demo-rom builds it;
// where a benchmark takes the argument realSize, 1 stands for the demo with
// overworlds as dense as a real game's (make-demo-rom --real-size).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <utility>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/LentWalker.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "export/png/PngWriter.h"
#include "model/GameData.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"
#include "tools/demo/RealSizeCartridge.h"

namespace quillot {
namespace {

const Bytes& DemoCartridge() {
    static const Bytes image = [] {
        cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
        if (!built.Ok()) throw std::runtime_error("cannot build the demo cartridge: " + built.error);
        return std::move(built.image);
    }();
    return image;
}

const Bytes& RealSizeCartridge() {
    static const Bytes image = [] {
        cart::BuildResult built = cart::BuildCartridge(demo::MakeRealSizeDescription());
        if (!built.Ok()) throw std::runtime_error("cannot build the real-size cartridge: " + built.error);
        return std::move(built.image);
    }();
    return image;
}

const Bytes& Cartridge(const benchmark::State& state) {
    return state.range(0) == 0 ? DemoCartridge() : RealSizeCartridge();
}

// A scratch folder for the written files, removed at exit.
const std::string& ScratchBase() {
    static const std::string base = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillot-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(ScratchBase()).parent_path()); });
        return pattern + "/out";
    }();
    return base;
}

void AllPlanes(benchmark::State& state) {
    for (auto _ : state) {
        GameData game;
        game.Attach(DemoCartridge());
        if (!ExportAllPlanes(game, ScratchBase())) state.SkipWithError("write failed");
    }
}

// quillot-export all-planes --jobs N, in wall time.
void AllPlanesJobs(benchmark::State& state) {
    BatchOptions options;
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameData game;
        game.Attach(DemoCartridge());
        if (!ExportAllPlanes(game, ScratchBase(), options)) state.SkipWithError("write failed");
    }
}

// all-planes with and without --animated on one thread, demo or real-size:
// the time, and the bytes written as a counter.
void AllPlanesAnimated(benchmark::State& state) {
    BatchOptions options;
    options.jobs = 1;
    options.animated = state.range(1) != 0;
    uint64_t bytes = 0;
    options.written = [&](const std::string& path) { bytes += std::filesystem::file_size(path); };
    for (auto _ : state) {
        bytes = 0;
        GameData game;
        game.Attach(Cartridge(state));
        if (!ExportAllPlanes(game, ScratchBase(), options)) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void ComposeAllPlanes(benchmark::State& state) {
    for (auto _ : state) {
        GameData game;
        game.Attach(Cartridge(state));
        for (int p = 0; p < game.PlaneCount(); ++p) benchmark::DoNotOptimize(ComposePlaneWith(game, p));
    }
}

// One plane as the window's "This Plane" export makes it: on a private
// model over the image, from cold caches.
void ComposeOnePlanePrivately(benchmark::State& state) {
    GameData game;
    game.Attach(Cartridge(state));
    for (auto _ : state) benchmark::DoNotOptimize(ComposePlane(game, 0));
}

void WriteAllPlanes(benchmark::State& state) {
    GameData game;
    game.Attach(DemoCartridge());
    std::vector<RgbImage> planes;
    for (int p = 0; p < game.PlaneCount(); ++p) planes.push_back(ComposePlane(game, p));
    for (auto _ : state)
        for (size_t p = 0; p < planes.size(); ++p)
            if (!WriteRgbPng(PlaneFileName(ScratchBase(), static_cast<int>(p)), planes[p]))
                state.SkipWithError("write failed");
}

// The plane pictures written with the row filters, zlib level and strategy
// of the arguments; reports the total bytes written.
void WritePlanesWith(benchmark::State& state) {
    GameData game;
    game.Attach(DemoCartridge());
    std::vector<RgbImage> planes;
    for (int p = 0; p < game.PlaneCount(); ++p) planes.push_back(ComposePlane(game, p));
    const PngCompression compression{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    uintmax_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (size_t p = 0; p < planes.size(); ++p) {
            const std::string path = PlaneFileName(ScratchBase(), static_cast<int>(p));
            if (!WriteRgbPng(path, planes[p], compression)) state.SkipWithError("write failed");
            bytes += std::filesystem::file_size(path);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BuildMinimaps(benchmark::State& state) {
    for (auto _ : state) {
        GameData game;
        game.Attach(Cartridge(state));
        std::vector<RgbImage> minimaps;
        minimaps = BuildPlaneMinimaps(game);
        benchmark::DoNotOptimize(minimaps.data());
    }
}

void MinimapsCommand(benchmark::State& state) {
    for (auto _ : state) {
        GameData game;
        game.Attach(DemoCartridge());
        std::vector<RgbImage> minimaps;
        minimaps = BuildPlaneMinimaps(game);
        for (size_t p = 0; p < minimaps.size(); ++p)
            if (!WriteRgbPng(PlaneFileName(ScratchBase(), static_cast<int>(p)), minimaps[p]))
                state.SkipWithError("write failed");
    }
}

BENCHMARK(AllPlanes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AllPlanesJobs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->ArgName("jobs")->Arg(1)->Arg(2);
BENCHMARK(AllPlanesAnimated)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ArgNames({"realSize", "animated"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1});
BENCHMARK(ComposeAllPlanes)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(ComposeOnePlanePrivately)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(WriteAllPlanes)->Unit(benchmark::kMillisecond)->Iterations(3);
// filters (PNG_FILTER_* bits: 0x08 none, 0x10 sub, 0x20 up, 0xF8 all), level, strategy (0 default, 1 filtered, 3 RLE)
BENCHMARK(WritePlanesWith)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ArgNames({"filters", "level", "strategy"})
    ->Args({0xF8, 6, 1})
    ->Args({0x08, 6, 0})
    ->Args({0x10, 6, 1})
    ->Args({0x20, 6, 1})
    ->Args({0x20, 1, 1})
    ->Args({0x20, 3, 1})
    ->Args({0x20, 9, 1})
    ->Args({0xF8, 1, 1})
    ->Args({0xF8, 3, 1})
    ->Args({0x08, 3, 0})
    ->Args({0x08, 4, 0})
    ->Args({0x08, 5, 0})
    ->Args({0x08, 7, 0})
    ->Args({0x08, 6, 1})
    ->Args({0x08, 9, 0})
    ->Args({0x20, 6, 3});
BENCHMARK(BuildMinimaps)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(MinimapsCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillot

BENCHMARK_MAIN();

// How long the batch exports take on the demo cartridge, and how that time
// splits between composing the pictures (decoding rooms and graphics,
// assembly) and PNG compression.
//
//   AllPlanes           quillot-export all-planes: compose + write every plane
//   AllPlanesJobs       the same on N threads, in wall time
//   WritePlanesWith     writing composed planes with a given PNG row filter
//                       and libdeflate level, with the total bytes
//   WritePalettePlanesWith  the same for the planes as palette pictures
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
#include "export/png/CompactPng.h"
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

// Writes pictures 0 to count - 1 with write(path, index, compression) at
// the row filter and libdeflate level of arguments 1 and 2; reports the
// total bytes written.
template <class Write>
void WriteEachWith(benchmark::State& state, size_t count, Write write) {
    const PngCompression compression{static_cast<PngFilter>(state.range(1)), static_cast<int>(state.range(2))};
    uintmax_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (size_t p = 0; p < count; ++p) {
            const std::string path = PlaneFileName(ScratchBase(), static_cast<int>(p));
            if (!write(path, p, compression)) state.SkipWithError("write failed");
            bytes += std::filesystem::file_size(path);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The plane pictures in true colour.
void WritePlanesWith(benchmark::State& state) {
    GameData game;
    game.Attach(Cartridge(state));
    std::vector<RgbImage> planes;
    for (int p = 0; p < game.PlaneCount(); ++p) planes.push_back(ComposePlane(game, p));
    WriteEachWith(state, planes.size(), [&](const std::string& path, size_t p, const PngCompression& compression) {
        return WriteRgbPng(path, planes[p], compression);
    });
}

// The same as palette pictures at the fewest bits per pixel (--indexed),
// converted beforehand: compression alone.
void WritePalettePlanesWith(benchmark::State& state) {
    GameData game;
    game.Attach(Cartridge(state));
    std::vector<std::pair<IndexedImage, RgbPalette>> planes;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        planes.emplace_back();
        if (!ToPalettePicture(ComposePlane(game, p), planes.back().first, planes.back().second))
            planes.pop_back();  // more than 256 colours: written in true colour
    }
    WriteEachWith(state, planes.size(), [&](const std::string& path, size_t p, const PngCompression& compression) {
        return WritePackedIndexedPng(path, planes[p].first, planes[p].second, compression);
    });
    state.counters["planes"] = static_cast<double>(planes.size());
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
BENCHMARK(ComposeAllPlanes)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(ComposeOnePlanePrivately)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(WriteAllPlanes)->Unit(benchmark::kMillisecond)->Iterations(3);
// realSize, filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth), libdeflate level (1-12)
void CompressionSettings(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"realSize", "filter", "level"});
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) bench->Args({1, 0, level});
    for (int filter : {1, 2, 4}) bench->Args({1, filter, 6});
    bench->Args({0, 0, 6});
}
BENCHMARK(WritePlanesWith)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(CompressionSettings);
BENCHMARK(WritePalettePlanesWith)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(CompressionSettings);
BENCHMARK(BuildMinimaps)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(MinimapsCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillot

BENCHMARK_MAIN();

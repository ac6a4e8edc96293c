#pragma once
// The main of a benchmark over in-memory cartridges: with
// `--write-images DIR` it writes each cartridge to DIR (for timing the
// exporter on the same bytes) instead of running the benchmarks.

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "model/GameData.h"

namespace quillot::bench {

// `imageOf(game)` gives the cartridge written as `names.first` (Ages) and
// `names.second` (Seasons).
template <typename ImageOf>
int RunOrWriteImages(int argc, char** argv, ImageOf imageOf, std::pair<const char*, const char*> names) {
    if (argc == 3 && std::strcmp(argv[1], "--write-images") == 0) {
        for (const auto& [game, name] : {std::pair{Ages, names.first}, std::pair{Seasons, names.second}}) {
            const Bytes& image = imageOf(game);
            std::ofstream(std::string(argv[2]) + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace quillot::bench

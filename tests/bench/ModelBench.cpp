// How fast the model does what the window and the plane export ask of it,
// on the demo cartridge (an Ages image built in memory):
//
//   LoadAreaCold        Attach, then LoadArea + DecodeTiles + BuildMetatiles +
//                       ConvertPalette: everything a first look at an area costs
//   Attach              the reset alone, to subtract from the above
//   SelectRoomPlane     every room of a 16 x 16 plane in the plane export's
//                       order (by area, then row, then column), from cold
//                       caches, with the metatiles and colours the export draws
//   SelectRoomOnly      the same walk without the pictures
//   DecodeAllTiles      all 1 024 tiles of video RAM into the tile cache
//   BuildAllMetatiles   all 256 metatiles from the cached tiles

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "model/GameData.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/GameDataTestAccess.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

const Bytes& DemoImage() {
    static const Bytes image = [] {
        cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
        if (!built.Ok()) {
            std::fprintf(stderr, "model_bench: demo cartridge: %s\n", built.error.c_str());
            std::exit(1);
        }
        return built.image;
    }();
    return image;
}

constexpr int kOverworldPlane = 0;  // a 16 x 16 plane of the Ages list

struct Room {
    int area, y, x;
    bool operator<(const Room& o) const { return std::tie(area, y, x) < std::tie(o.area, o.y, o.x); }
};

std::vector<Room> ExportOrder(const GameData& game, int plane) {
    std::vector<Room> rooms;
    for (int y = 0; y < game.PlaneGridHeight(plane); ++y)
        for (int x = 0; x < game.PlaneGridWidth(plane); ++x) rooms.push_back({game.RoomAreaAt(x, y, plane), y, x});
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

void Attach(benchmark::State& state) {
    GameData game;
    for (auto _ : state) {
        game.Attach(DemoImage());
        benchmark::DoNotOptimize(game.Memory().vram.data());
    }
}
BENCHMARK(Attach);

void LoadAreaCold(benchmark::State& state) {
    GameData game;
    game.Attach(DemoImage());
    const int area = game.RoomAreaAt(0, 0, kOverworldPlane);
    for (auto _ : state) {
        game.Attach(DemoImage());
        game.LoadArea(area, 0);
        game.Metatiles();  // decodes the tiles first
        game.Colours();
        benchmark::DoNotOptimize(game.Metatiles().data());
    }
}
BENCHMARK(LoadAreaCold)->Unit(benchmark::kMicrosecond);

void WalkPlane(benchmark::State& state, bool pictures) {
    GameData game;
    game.Attach(DemoImage());
    const std::vector<Room> rooms = ExportOrder(game, kOverworldPlane);
    int areas = 0;
    for (size_t i = 0; i < rooms.size(); ++i) areas += i == 0 || rooms[i].area != rooms[i - 1].area;
    for (auto _ : state) {
        game.Attach(DemoImage());
        for (const Room& room : rooms) {
            game.SelectRoom({kOverworldPlane, room.x, room.y, false});
            if (pictures) {
                game.Metatiles();
                game.Colours();
            }
        }
        benchmark::DoNotOptimize(game.RoomLayout().Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rooms.size()));
    state.counters["areas"] = areas;
}

void SelectRoomPlane(benchmark::State& state) { WalkPlane(state, true); }
void SelectRoomOnly(benchmark::State& state) { WalkPlane(state, false); }
BENCHMARK(SelectRoomPlane)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectRoomOnly)->Unit(benchmark::kMicrosecond);

void DecodeAllTiles(benchmark::State& state) {
    GameData game;
    game.Attach(DemoImage());
    game.LoadArea(game.RoomAreaAt(0, 0, kOverworldPlane), 0);
    for (auto _ : state) {
        GameDataTestAccess::DropTileCache(game);
        benchmark::DoNotOptimize(game.Tiles().data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(DecodeAllTiles)->Unit(benchmark::kMicrosecond);

void BuildAllMetatiles(benchmark::State& state) {
    GameData game;
    game.Attach(DemoImage());
    game.LoadArea(game.RoomAreaAt(0, 0, kOverworldPlane), 0);
    game.Tiles();
    for (auto _ : state) {
        GameDataTestAccess::DropMetatileCache(game);
        benchmark::DoNotOptimize(game.Metatiles().data());
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BuildAllMetatiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillot

BENCHMARK_MAIN();

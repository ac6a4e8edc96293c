// How long reading every room's contents and writing `contents --json`
// take, on synthetic cartridges with about as many chests, warps and
// objects as the games have (some 130 chests, 580 warp records and 4 000
// objects over 1 250 rooms).
//
//   ReadAllRoomContents   the model: every group and room read
//   ContentsJson          the same and the JSON document (the command's work
//                         without the process start and the output)
//   PlaneMarkers          markers for every room of the overworld plane
//                         drawn over a blank plane picture
//   RoomContentsStep      what a room step in the window adds with the
//                         contents shown: one room read, marked and listed
//   PlaceIndex            what opening Go > Place costs: the names read and
//                         every room's contents indexed by name
//   PlaceSearch           one search of that index as a letter is typed
//
// `contents_bench --write-images DIR` writes the two cartridges instead
// (contents-ages.gbc, contents-seasons.gbc), to time the command itself:
//   /usr/bin/time -f "%U+%S s" quillot-export contents --json DIR/contents-ages.gbc > /dev/null

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "document/ContentWords.h"
#include "document/PlaceSearch.h"
#include "export/contents/ContentsListing.h"
#include "export/pictures/ContentMarkers.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"
#include "tests/bench/export/BenchMain.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot {
namespace {

using cart::Go;
using cart::ObjectOpDesc;
using cart::Op;

cart::ContentsDesc GameSizedContents(GameId game) {
    const bool ages = game == Ages;
    cart::ContentsDesc c;
    // Chests: 17 per group.
    for (int g = 0; g < 8; ++g) {
        cart::ChestListDesc list;
        for (int k = 0; k < 17; ++k)
            list.chests.push_back({static_cast<uint8_t>(0x11 + k), static_cast<uint8_t>(k * 13), 0x28,
                                   static_cast<uint8_t>(k % 6)});
        c.chestLists.push_back(list);
        c.chestListOfGroup[static_cast<size_t>(g)] = g;
    }
    c.treasures[0x28].collectionMode = 0xE;
    for (uint8_t p = 0; p < 6; ++p) c.treasures[0x28].bySubid.push_back(cart::TreasureRecordDesc{3, true, 0, p, 0xFF, 0});
    // Warps: per group 25 whole-screen, 25 edge and 6 pointers to lists of 3.
    for (int g = 0; g < 8; ++g) {
        for (int d = 0; d < 64; ++d)
            c.destinations[static_cast<size_t>(g)].push_back({static_cast<uint8_t>(d * 3), 0x45, 0, 1});
        cart::MainListDesc main;
        for (int k = 0; k < 25; ++k) {
            main.warps.push_back({cart::MainWarpDesc::Screen, static_cast<uint8_t>(k * 9), 0,
                                  {static_cast<uint8_t>((g + 1) % 8), static_cast<uint8_t>(k), 2}, 0});
            main.warps.push_back({cart::MainWarpDesc::Edge, static_cast<uint8_t>(k * 9 + 1), 3,
                                  {static_cast<uint8_t>(g), static_cast<uint8_t>(k + 1), 3}, 0});
        }
        for (int k = 0; k < 6; ++k) {
            main.warps.push_back({cart::MainWarpDesc::Pointer, static_cast<uint8_t>(k * 9 + 2), 0, {},
                                  static_cast<int>(c.positionLists.size())});
            c.positionLists.push_back({{{0x21, {4, 1, 0}}, {0x33, {4, 2, 0}}, {0x55, {5, 3, 0}}}, cart::WarpEnd::Default});
        }
        main.end = ages ? cart::WarpEnd::NoDefault : cart::WarpEnd::Default;
        c.mainLists.push_back(main);
        c.mainListOfGroup[static_cast<size_t>(g)] = g;
    }
    // Objects: 20 shared sub-lists, then 134 rooms in each of six tables.
    for (int s = 0; s < 20; ++s)
        c.objectStreams.push_back({{Op(0xF2, {}, {{0x30, static_cast<uint8_t>(s), 0x48, 0x48}}),
                                    Op(0xF7, {0x00}, {{0x48, 0x01, 0x58, 0x58}})},
                                   0xFE});
    // 300 distinct room streams (a bank holds no more), shared by 804 rooms.
    constexpr int kStreams = 300;
    for (int r = 0; r < kStreams; ++r) {
        std::vector<ObjectOpDesc> ops{Op(0xF2, {}, {{0x3A, 0x00, 0x38, 0x28}, {0x3B, 0x01, 0x48, 0x68}}),
                                      Op(0xF7, {0x00}, {{0x2D, 0x00, 0x58, 0x78}})};
        if (r % 3 == 0) ops.push_back(Op(0xF8, {}, {{0x10, 0x00, 0x26}}));
        if (ages && r % 2 == 0) ops.push_back(Op(0xFA, {0x01}, {{0x01, 0x52}}));
        if (r % 2 == 1) ops.push_back(Op(0xF6, {0x60, 0x18, 0x00}));
        ops.push_back(Go(0xF3, r % 20));
        c.objectStreams.push_back({ops, 0xFF});
    }
    for (int t = 0; t < 6; ++t) {
        std::map<int, int> rooms;
        for (int r = 0; r < 134; ++r) rooms[(r * 7) % 256] = 20 + (t * 134 + r) % kStreams;
        c.objectTables.push_back(rooms);
    }
    c.objectTableOfGroup = {0, 1, 2, 3, 4, 5, 4, 5};
    return c;
}

const Bytes& Image(GameId game) {
    static std::map<GameId, Bytes> images;
    auto it = images.find(game);
    if (it == images.end()) {
        cart::CartridgeDescription desc;
        desc.game = game;
        desc.contents = GameSizedContents(game);
        cart::BuildResult built = cart::BuildCartridge(desc);
        if (!built.Ok()) {
            std::fprintf(stderr, "contents_bench: %s\n", built.error.c_str());
            std::exit(1);
        }
        it = images.emplace(game, built.image).first;
    }
    return it->second;
}

GameId GameOf(const benchmark::State& state) { return state.range(0) == 0 ? Ages : Seasons; }

void ReadAll(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    size_t entries = 0;
    for (auto _ : state) {
        const std::vector<RoomContents> all = ReadAllRoomContents(game);
        entries = 0;
        for (const RoomContents& r : all) entries += r.chests.size() + r.warps.size() + r.objects.objects.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(ReadAll)->Name("ReadAllRoomContents")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Json(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = ContentsJson(game, ReadAllRoomContents(game));
        bytes = json.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Json)->Name("ContentsJson")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Markers(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    const PlaneSize size = game.PlaneDimensions(0);
    RgbImage picture(size.roomsAcross * size.metatilesAcross * 16, size.roomsDown * size.metatilesDown * 16);
    for (auto _ : state) DrawPlaneContentMarkers(picture, game, 0);
}
BENCHMARK(Markers)->Name("PlaneMarkers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the window adds to a room step with View > Room Contents on: the
// room's contents read, its markers drawn over the room view's picture in
// colour, and the room information's lines; rooms in turn over group 0.
void RoomStep(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    const IndexedImage view(256, 176);
    int room = 0;
    for (auto _ : state) {
        const RoomContents contents = ReadRoomContents(game, 0, room);
        const std::optional<int> condition = RoomConditionState(game, 0, room, 0);
        const RgbImage picture = MarkedPicture(view, game.Colours(), MarkerRoomFor(game, false), contents, condition);
        const std::string info = ContentsInfoText(game.Game(), contents, condition);
        benchmark::DoNotOptimize(picture.Width() + info.size());
        room = (room + 13) & 0xFF;
    }
}
BENCHMARK(RoomStep)->Name("RoomContentsStep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Index(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    size_t entries = 0;
    for (auto _ : state) {
        const PlaceNames names(game);
        const PlaceIndex index(game, names);
        entries = index.Entries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(Index)->Name("PlaceIndex")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    const PlaceNames names(game);
    const PlaceIndex index(game, names);
    for (auto _ : state) benchmark::DoNotOptimize(index.Find("en 0:").size());
}
BENCHMARK(Search)->Name("PlaceSearch")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillot

int main(int argc, char** argv) {
    return quillot::bench::RunOrWriteImages(
        argc, argv, [](quillot::GameId game) -> const quillot::Bytes& { return quillot::Image(game); },
        {"contents-ages.gbc", "contents-seasons.gbc"});
}

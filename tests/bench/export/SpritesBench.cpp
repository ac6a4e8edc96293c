// How long the objects' sprites take, on the real-size demo cartridge with
// room contents and object tables of a real game's size (every interaction,
// enemy and part id with a record, sub-tables, 192 graphics headers in all
// four formats, some 1 300 distinct objects over the rooms):
//
//   AllObjectPictures   every (kind, id, subid) the rooms hold and every chest
//                       treasure: frame, tiles and picture, on a fresh book
//   Planes              every plane composed, as all-planes draws them
//   PlanesWithSprites   the same with every room's sprites (all-planes --sprites)
//
// `sprites_bench --write-images DIR` writes the cartridges instead
// (sprites-ages.gbc, sprites-seasons.gbc), to time the exporter on them:
//   /usr/bin/time -f "%U+%S s" quillot-export all-planes --sprites DIR/sprites-ages.gbc OUT/p

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "export/pictures/ContentSprites.h"
#include "export/pictures/PictureAssembly.h"
#include "export/sprites/SpriteExport.h"
#include "model/objects/SpriteTables.h"
#include "tests/bench/export/BenchMain.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/RealSizeCartridge.h"

namespace quillot {
namespace {

using cart::Op;

Bytes HeaderTiles(int seed) {
    Bytes tiles;
    for (int i = 0; i < 512; ++i) tiles.push_back(static_cast<uint8_t>((i / 16 % 3 == 0) ? 0 : (i * 7 + seed * 13) ^ (i >> 3)));
    return tiles;
}

cart::OamFrameDesc Frame(int sprites) {
    cart::OamFrameDesc f;
    for (int s = 0; s < sprites; ++s)
        f.push_back({static_cast<int8_t>(8 - 16 * (s / 4)), static_cast<int8_t>(8 * (s % 4) - 8), static_cast<uint8_t>(2 * s),
                     static_cast<uint8_t>(s % 3 == 2 ? 0x20 : 0)});
    return f;
}

void AddKind(cart::KindSpritesDesc& k, int ids, int subids, bool enemy) {
    for (int id = 0; id < ids; ++id) {
        cart::ObjectDataDesc data;
        data.subTable = subids > 1;
        const uint8_t gfx = static_cast<uint8_t>(1 + id % 192);
        for (int s = 0; s < subids; ++s)
            data.bySubid.push_back({gfx, static_cast<uint8_t>(enemy ? 2 * s : 4 * s), static_cast<uint8_t>(s % 6),
                                    static_cast<uint8_t>(enemy ? 0 : s % 2)});
        k.records[id] = data;
        k.animations[id] = {cart::AnimationDesc{{{0x10, 0}, {0x10, 1}}}, cart::AnimationDesc{{{0x7F, 1}}}};
        k.frames[id] = {Frame(2 + id % 6), Frame(1 + id % 4)};
    }
}

cart::SpritesDesc GameSizedSprites(GameId game) {
    const SpriteTables& t = SpriteTablesFor(game);
    cart::SpritesDesc s;
    for (int h = 1; h <= 192; ++h)
        s.gfxHeaders[h] = {static_cast<cart::GfxMode>(h % 4), HeaderTiles(h), h % 5 == 0};
    for (auto& p : s.standardPalettes) p = {0x7FFF, 0x0000, 0x22A2, 0x475F};
    AddKind(s.interactions, t.interactions.Ids(), 4, false);
    AddKind(s.enemies, kEnemyIds, 2, true);
    AddKind(s.parts, t.parts.Ids(), 1, false);
    return s;
}

// Every room of the groups the planes show holds three interactions, an
// enemy and a part of ids that change from room to room.
cart::ContentsDesc GameSizedContents() {
    cart::ContentsDesc c;
    c.chestLists.push_back({});
    for (int r = 0; r < 300; ++r) {
        const auto b = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
        c.objectStreams.push_back(
            {{Op(0xF2, {}, {{b(r % 0xE7), b(r / 0xE7), 0x38, 0x28}, {b((r * 7) % 0xE7), b(r % 4), 0x48, 0x68},
                            {b((r * 13) % 0xE7), b(r % 3), 0x28, 0x88}}),
              Op(0xF7, {0x00}, {{b(r % 0x80 == 0x59 ? 0x58 : r % 0x80), b(r % 2), 0x58, 0x78}}),
              Op(0xF8, {}, {{b(r % 0x50), 0x00, 0x26}})},
             0xFF});
    }
    for (int t = 0; t < 8; ++t) {
        std::map<int, int> rooms;
        for (int r = 0; r < 256; ++r) rooms[r] = (t * 256 + r) % 300;
        c.objectTables.push_back(rooms);
        c.objectTableOfGroup[static_cast<size_t>(t)] = t;
    }
    cart::MainListDesc warps;
    warps.warps.push_back({cart::MainWarpDesc::Screen, 0xFF, 0, {0, 0, 0}, 0});
    c.mainLists.push_back(warps);
    c.destinations[0].push_back({0, 0x55, 0, 0});
    return c;
}

const Bytes& Image(GameId game) {
    static std::map<GameId, Bytes> images;
    auto it = images.find(game);
    if (it == images.end()) {
        cart::CartridgeDescription desc = demo::MakeRealSizeDescription();
        desc.game = game;
        desc.contents = GameSizedContents();
        desc.sprites = GameSizedSprites(game);
        cart::BuildResult built = cart::BuildCartridge(desc);
        if (!built.Ok()) {
            std::fprintf(stderr, "sprites_bench: %s\n", built.error.c_str());
            std::exit(1);
        }
        it = images.emplace(game, built.image).first;
    }
    return it->second;
}

GameId GameOf(const benchmark::State& state) { return state.range(0) == 0 ? Ages : Seasons; }

void AllObjectPictures(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    const std::vector<SpriteCensusEntry> census = RoomSpriteCensus(game);
    int drawable = 0;
    for (auto _ : state) {
        ObjectSpriteBook book(game.Image());
        drawable = 0;
        for (const SpriteCensusEntry& e : census)
            drawable += !book.Picture(e.ref.kind, e.ref.id, e.ref.subid, kStandardSpritePalettes).pixels.Empty();
        benchmark::DoNotOptimize(drawable);
    }
    state.counters["objects"] = static_cast<double>(census.size());
    state.counters["drawable"] = drawable;
}
BENCHMARK(AllObjectPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Planes(benchmark::State& state, bool sprites) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    for (auto _ : state) {
        ObjectSpriteBook book(game.Image());  // one per batch, as all-planes has
        size_t pixels = 0;
        for (int p = 0; p < game.PlaneCount(); ++p) {
            const RgbImage picture =
                sprites ? ComposePlaneLayers(game, p, ContentLayers{false, true}, &book) : ComposePlane(game, p);
            pixels += picture.Pixels().size();
        }
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK_CAPTURE(Planes, Planes, false)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Planes, PlanesWithSprites, true)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillot

int main(int argc, char** argv) {
    return quillot::bench::RunOrWriteImages(argc, argv, quillot::Image, {"sprites-ages.gbc", "sprites-seasons.gbc"});
}

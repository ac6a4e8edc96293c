// How long the texts and place names take, on synthetic cartridges with
// about as many texts as the games have (2 832 texts for Ages, 1 872 for
// Seasons, of some 30-40 stored bytes with dictionary references, names
// and line breaks), full map cell tables with special cells, and signs.
//
//   DecodeAllTexts     the text table read and every text decoded
//   ResolveAllNames    every room's name, the dungeons and the signs (the
//                      model's PlaceNames, as `info --json` makes it)
//   TextLines          every text as `quillot-export text` prints it, without
//                      the process start and the output
//
// `names_bench --write-images DIR` writes the two cartridges instead
// (names-ages.gbc, names-seasons.gbc), to time the command itself:
//   /usr/bin/time -f "%U+%S s" quillot-export text DIR/names-ages.gbc > /dev/null

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "model/PlaceNames.h"
#include "tests/bench/export/BenchMain.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot {
namespace {

using cart::Chars;
using cart::TextDesc;

cart::TextsDesc GameSizedTexts(GameId game) {
    const bool ages = game == Ages;
    cart::TextsDesc t;
    for (int d = 0; d < 4; ++d)
        for (int n = 0; n < 200; ++n) t.dictionaries[static_cast<size_t>(d)].push_back({{Chars(" w" + std::to_string(n % 97))}});
    // Base 1 ends before Seasons' base 2 begins: fewer texts there.
    const int first = ages ? 50 : 30, second = ages ? 68 : 48;
    for (int g = 0; g < 48; ++g) {
        const int group = g < 24 ? g : 0x28 + (g - 24);
        std::vector<TextDesc>& texts = t.groups[group];
        for (int i = 0; i < (g < 24 ? first : second); ++i)
            texts.push_back({{Chars("Text " + std::to_string(i)), cart::Dict(i & 3, (i * 7) % 200), cart::LineBreak(),
                              Chars("of the "), cart::Dict((i + 1) & 3, (i * 11) % 200), Chars(" group"),
                              cart::Ctl(0x0A, 0, "{player}"), Chars(".")}});
    }
    const int width = ages ? 14 : 16;
    for (int m = 0; m < 2; ++m) {
        Bytes& cells = t.mapCells[static_cast<size_t>(m)];
        cells.resize(static_cast<size_t>(m == 1 && !ages ? 88 : width * width));
        for (size_t c = 0; c < cells.size(); ++c) cells[c] = static_cast<uint8_t>(c % 7 == 6 ? 0x80 + (c / 7) % 5 : c % 48);
    }
    t.entrances = Bytes(32, 0x05);
    for (int d = 0; d < 16; ++d) t.dungeonTextIndices.push_back(static_cast<uint8_t>(d));
    for (int g = 0; g < 8; ++g) {
        std::vector<cart::SignDesc> signs;
        for (int k = 0; k < 6; ++k) signs.push_back({static_cast<uint8_t>(0x11 + k), static_cast<uint8_t>(k * 5), static_cast<uint8_t>(k)});
        t.signLists.push_back(signs);
        t.signListOfGroup[static_cast<size_t>(g)] = g;
    }
    return t;
}

const Bytes& Image(GameId game) {
    static std::map<GameId, Bytes> images;
    auto it = images.find(game);
    if (it == images.end()) {
        cart::CartridgeDescription desc;
        desc.game = game;
        for (auto& areas : desc.roomAreas) areas = Bytes(256, 1);
        desc.areas[1].record.flags2 = 0x01;  // outdoors
        desc.texts = GameSizedTexts(game);
        cart::BuildResult built = cart::BuildCartridge(desc);
        if (!built.Ok()) {
            std::fprintf(stderr, "names_bench: %s\n", built.error.c_str());
            std::exit(1);
        }
        it = images.emplace(game, built.image).first;
    }
    return it->second;
}

GameId GameOf(const benchmark::State& state) { return state.range(0) == 0 ? Ages : Seasons; }

void DecodeAll(benchmark::State& state) {
    const Bytes& image = Image(GameOf(state));
    size_t texts = 0;
    for (auto _ : state) {
        const TextReader reader(image, GameOf(state));
        size_t bytes = 0;
        for (uint16_t id : reader.AllIds()) bytes += reader.Decode(id).size();
        texts = reader.AllIds().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(DecodeAll)->Name("DecodeAllTexts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ResolveAll(benchmark::State& state) {
    GameData game;
    game.Attach(Image(GameOf(state)));
    size_t named = 0;
    for (auto _ : state) {
        const PlaceNames names(game);
        named = 0;
        for (int g = 0; g < 8; ++g)
            for (int r = 0; r < 256; ++r) named += names.Of(g, r).Has();
        benchmark::DoNotOptimize(named);
    }
    state.counters["named rooms"] = static_cast<double>(named);
}
BENCHMARK(ResolveAll)->Name("ResolveAllNames")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Lines(benchmark::State& state) {
    const Bytes& image = Image(GameOf(state));
    for (auto _ : state) {
        const TextReader reader(image, GameOf(state));
        std::string out;
        for (uint16_t id : reader.AllIds()) out += TextIdName(id) + "\t" + reader.Decode(id) + "\n";
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(Lines)->Name("TextLines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillot

int main(int argc, char** argv) {
    return quillot::bench::RunOrWriteImages(
        argc, argv, [](quillot::GameId game) -> const quillot::Bytes& { return quillot::Image(game); },
        {"names-ages.gbc", "names-seasons.gbc"});
}

// Reading and encoding speed of the plug-ins, through the same dlopen host
// as the tests.
#include <benchmark/benchmark.h>

#include <random>

#include "guarded_image.h"
#include "host_strings.h"
#include "plugin_host.h"

namespace {

// A long text of bytes that are neither zero, control bytes nor the first
// byte of an end code,
// ended by FF 00.
Bytes LongText(size_t length) {
  std::mt19937 engine(7);
  Bytes text(length, '\0');
  // The bytes stop at F0, below F7, the lowest first byte of the end codes, so a read has to scan
  // the whole text.
  for (char &c : text) c = static_cast<char>(std::uniform_int_distribution<int>(0x20, 0xF0)(engine));
  // The length must be at least 2, or the index wraps around. Standard ends at FF 00, the other
  // two at the 00.
  text[length - 2] = static_cast<char>(0xFF);
  text[length - 1] = 0;
  return text;
}

void ReadLongString(benchmark::State &state, const char *plugin, bool withEndCodes) {
  const PluginApi &api = Plugin(plugin);
  GuardedImage image(LongText(static_cast<size_t>(state.range(0))));
  EndCodeTable codes({Hex("FF 00"), Hex("FE FE FE"), Hex("FD"), Hex("FC FB"), Hex("FA"),
                      Hex("F9 F9"), Hex("F8"), Hex("F7 F6 F5")});
  // 3 is the length of the longest codes in the table, and step 1 tries them at every byte.
  api.SetVariables(image.data(), image.size(), withEndCodes ? codes.first() : nullptr, 3, 1);
  for (auto _ : state) {
    HostTextStringList *list = api.GetStrings(0, 0);
    benchmark::DoNotOptimize(list);
    // Disposing is part of the measured time; without it every pass would leave a list behind.
    api.DisposeStrings(list);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  api.SetVariables(nullptr, 0, nullptr, 0, 1);
}

void BM_StandardEightEndCodes(benchmark::State &state) { ReadLongString(state, "Standard", true); }
void BM_NullRead(benchmark::State &state) { ReadLongString(state, "NULL", false); }
void BM_SagatextRead(benchmark::State &state) { ReadLongString(state, "Sagatext", false); }

void BM_GetData(benchmark::State &state, const char *plugin) {
  const PluginApi &api = Plugin(plugin);
  // Of these 400 bytes Lenbyte stores 255 after its length byte, while Twinlen stores both texts
  // whole.
  ListPtr list = BuildList(api, {Bytes(200, 'a'), Bytes(200, 'b')});
  HostVar out;
  // The variable is reused, so from the second pass on GetData stores over an earlier result.
  for (auto _ : state) api.GetData(&out, list.get());
}

BENCHMARK(BM_StandardEightEndCodes)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_NullRead)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_SagatextRead)->Arg(64)->Arg(64 << 10);
BENCHMARK_CAPTURE(BM_GetData, Standard, "Standard");
BENCHMARK_CAPTURE(BM_GetData, Lenbyte, "Lenbyte");
BENCHMARK_CAPTURE(BM_GetData, Twinlen, "Twinlen");

}  // namespace

BENCHMARK_MAIN();

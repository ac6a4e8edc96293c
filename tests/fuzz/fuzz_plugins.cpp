// The six string plug-ins through the host's interface: an image, end
// codes and the numbers of a GetStrings call, then GetData of the list it
// gave and of a list the host builds. What they read and write must be what
// the plain model of their layouts says, the host's records must be intact,
// and every block of the shared allocator must be given back.
//
//   byte     plug-in (modulo six)
//   4 bytes  offset, 4 bytes count (big-endian, signed)
//   byte     longest end code - 1, byte  step - 1
//   byte     end codes (0-4), each a length byte (0-3) and its bytes
//   byte     texts of the host's list (0-3; 4 and up: a null list), each a
//            2-byte length (0-299) and its bytes
//   rest     the image, ending right before an inaccessible page

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzInput.h"
#include "tests/plugins/layout_model.h"
#include "tests/plugins/plugin_test.h"

namespace quillot::fuzz {
namespace {

constexpr int kLongestText = 300;

Bytes TakeText(FuzzInput& input, size_t length) {
    const uint8_t* bytes = input.Take(length);
    return Bytes(reinterpret_cast<const char*>(bytes), length);
}

[[noreturn]] void Fail(const std::string& plugin, const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s: %s\n", plugin.c_str(), what.c_str());
    std::abort();
}

void Check(const std::string& plugin, bool holds, const std::string& what) {
    // The host's record checks report through the test framework.
    if (!holds || ::testing::Test::HasFailure()) Fail(plugin, what);
}

}  // namespace
}  // namespace quillot::fuzz

// The plug-ins are loaded before the first input, so that the fuzzer sees
// their code as part of the program from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const std::string& name : kPluginNames) (void)Plugin(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillot::fuzz;
    FuzzInput input(data, size);
    const std::string& plugin = kPluginNames[input.Byte() % kPluginNames.size()];
    Setting s;
    s.offset = static_cast<int32_t>(input.Number(4));
    s.count = static_cast<int32_t>(input.Number(4));
    s.maxLength = static_cast<int32_t>(input.Byte()) - 1;
    s.step = static_cast<int32_t>(input.Byte()) - 1;
    for (int codes = input.Byte() % 5; codes > 0; --codes)
        s.codes.push_back(TakeText(input, input.Byte() % 4));
    const int texts = input.Byte();
    std::optional<Texts> hostList;
    if (texts < 4) {
        hostList.emplace();
        for (int i = 0; i < texts; ++i) hostList->push_back(TakeText(input, input.Between(0, kLongestText - 1)));
    }
    size_t imageSize = 0;
    const uint8_t* imageBytes = input.Rest(imageSize);
    s.image.assign(reinterpret_cast<const char*>(imageBytes), imageSize);

    const PluginApi& api = Plugin(plugin);
    const int64_t blocksBefore = Memory().LiveBlocks();
    {
        GuardedImage image(s.image);
        EndCodeTable table(s.codes);
        api.SetVariables(image.data(), image.size(), table.first(), s.maxLength, s.step);
        ListPtr list(api.GetStrings(static_cast<int32_t>(s.offset), s.count), ListDisposer{&api});
        const auto read = list ? std::optional<Texts>(TextsOf(list.get())) : std::nullopt;
        const auto expected = ModelRead(plugin, s);
        Check(plugin, read == expected, "read " + Show(read) + ", not " + Show(expected));

        HostVar fromRead;
        api.GetData(&fromRead, list.get());
        Check(plugin, fromRead.bytes() == ModelData(plugin, expected), "GetData of the list it read");
        {
            HostVar fromHost;
            if (hostList) {
                ListPtr built = BuildList(api, *hostList);
                api.GetData(&fromHost, built.get());
            } else {
                api.GetData(&fromHost, nullptr);
            }
            Check(plugin, fromHost.bytes() == ModelData(plugin, hostList),
                  "GetData of " + Show(hostList));
        }
        Check(plugin, table.Untouched(), "the host's end codes changed");
        api.SetVariables(nullptr, 0, nullptr, 0, 1);
    }
    Check(plugin, Memory().LiveBlocks() == blocksBefore, "blocks of the shared allocator leaked");
    return 0;
}

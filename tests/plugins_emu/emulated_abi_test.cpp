// What only the emulated 32-bit host checks: the records' 32-bit layout,
// the register convention of the borlndmm binding, the descriptions as the
// DLLs' own string resources in code page 1251, and the checks the host
// makes on every call and every load, shown to fail when they should.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "code_page_1251.h"
#include "emulated_host.h"
#include "emulated_process.h"
#include "guest_machine.h"
#include "pe_image.h"
#include "borlndmm_checks.h"
#include "plugin_test.h"
#include "string_resources.h"

static_assert(sizeof(HostTextStringList) == 12 && sizeof(HostTextString) == 8 &&
                  sizeof(HostEndCode) == 16,
              "the records as a 32-bit host lays them out");

namespace {

using ::testing::HasSubstr;

// The message of the GuestFault or runtime_error f throws; empty if none.
template <typename F>
std::string FailureOf(F f) {
  try {
    f();
  } catch (const std::exception &e) {
    return e.what();
  }
  return "";
}

class EmulatedPlugin : public PluginTest, public ::testing::WithParamInterface<std::string> {
 protected:
  uint32_t Export(const char *name) { return PluginImage(GetParam()).Export(name); }
};

TEST_P(EmulatedPlugin, AsksBorlndmmForExactSizes) {
  // The size travels in EAX; a block of another size means it went astray.
  ExpectExactBlockSizes(Plugin(GetParam()));
}

TEST_P(EmulatedPlugin, DescribesItselfWithItsStringResource) {
  const std::u16string resource = LoadStringResource(PluginImage(GetParam()), 65520);
  HostVar description;
  Plugin(GetParam()).Description(&description);
  if (GetParam() == "Sagatext") {
    EXPECT_TRUE(resource.empty()) << "Sagatext's text is a constant, not a resource";
    EXPECT_EQ(description.bytes(), "Sagatext");
    return;
  }
  ASSERT_FALSE(resource.empty()) << "no string resource 65520";
  bool usedDefault = true;
  const std::string expected = To1251(resource, &usedDefault);
  EXPECT_FALSE(usedDefault) << "the text has characters code page 1251 lacks";
  EXPECT_EQ(description.bytes(), expected);
}

TEST_P(EmulatedPlugin, ACallWithOtherArgumentBytesFails) {
  // What a wrong size in a .def entry would look like from the host.
  GuestMachine &m = GuestMachine::Instance();
  EXPECT_THAT(FailureOf([&] { m.CallStdcall(Export("NeedEnd"), {0}, "NeedEnd"); }),
              HasSubstr("NeedEnd removed 0 bytes of arguments from the stack, not 4"));
  EXPECT_THAT(FailureOf([&] { m.CallStdcall(Export("GetStrings"), {0}, "GetStrings"); }),
              HasSubstr("GetStrings removed 8 bytes of arguments from the stack, not 4"));
  EXPECT_EQ(FailureOf([&] { m.CallStdcall(Export("GetMethod"), {}, "GetMethod"); }), "");
}

INSTANTIATE_TEST_SUITE_P(Plugins, EmulatedPlugin, ::testing::ValuesIn(kPluginNames),
                         [](const auto &info) { return info.param; });

// The Windows form of the Linux shared-allocator case: every plug-in bound
// the host's borlndmm.dll.
TEST(SharedAllocator, IsTheBorlndmmTheHostLoaded) {
  ExpectEveryPluginUsesTheHostsManager();
}

struct Clobber {
  const char *reg;
  std::vector<uint8_t> code;
};

class CalleeSavedRegister : public ::testing::TestWithParam<Clobber> {};

TEST_P(CalleeSavedRegister, ChangedFailsTheCall) {
  GuestMachine &m = GuestMachine::Instance();
  const uint32_t fn = m.AddCode(GetParam().code);
  EXPECT_THAT(FailureOf([&] { m.CallStdcall(fn, {}, "clobber"); }),
              HasSubstr(std::string("clobber did not preserve ") + GetParam().reg));
}

// mov reg, 1; ret
const Clobber kClobbers[] = {{"EBX", {0xBB, 1, 0, 0, 0, 0xC3}},
                             {"ESI", {0xBE, 1, 0, 0, 0, 0xC3}},
                             {"EDI", {0xBF, 1, 0, 0, 0, 0xC3}},
                             {"EBP", {0xBD, 1, 0, 0, 0, 0xC3}}};
INSTANTIATE_TEST_SUITE_P(Registers, CalleeSavedRegister, ::testing::ValuesIn(kClobbers),
                         [](const auto &info) { return std::string(info.param.reg); });

TEST(GuestCall, ReadingUnmappedMemoryFailsTheCall) {
  GuestMachine &m = GuestMachine::Instance();
  const uint32_t fn = m.AddCode({0xA1, 0x10, 0, 0, 0, 0xC3});  // mov eax, [0x10]; ret
  EXPECT_THAT(FailureOf([&] { m.CallStdcall(fn, {}, "reader"); }),
              HasSubstr("read unmapped memory at 0x00000010"));
}

TEST(MemoryManager, AForeignFreeFailsTheCall) {
  // A list the host made with its own malloc, given to DisposeStrings.
  Plugin("Standard");
  auto *list = static_cast<HostTextStringList *>(std::calloc(1, sizeof(HostTextStringList)));
  const uint32_t dispose = PluginImage("Standard").Export("DisposeStrings");
  EXPECT_THAT(FailureOf([&] {
                GuestMachine::Instance().CallStdcall(dispose, {GuestAddress(list)},
                                                     "DisposeStrings");
              }),
              HasSubstr("not a live block of this memory manager"));
  std::free(list);
}

TEST(MemoryManager, ADoubleFreeFails) {
  void *block = Memory().SysGetMem(8);
  EXPECT_EQ(Memory().SysFreeMem(block), 0);
  EXPECT_THAT(FailureOf([&] { Memory().SysFreeMem(block); }), HasSubstr("freed twice"));
}

// A copy of a plug-in with some bytes changed, loaded as a DLL.
std::string LoadDamaged(size_t keep, size_t at = 0, const std::string &bytes = "") {
  std::ifstream in(PluginPath("Standard"), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  std::string file = content.str().substr(0, keep);
  if (!bytes.empty()) file.replace(at, bytes.size(), bytes);
  const std::string path = ::testing::TempDir() + "damaged-" + std::to_string(getpid()) + ".qsx";
  std::ofstream(path, std::ios::binary) << file;
  const std::string failure = FailureOf([&] { EmulatedProcess::Instance().Load(path); });
  std::remove(path.c_str());
  return failure;
}

TEST(Loader, RejectsMalformedFiles) {
  EXPECT_THAT(LoadDamaged(0), HasSubstr("truncated"));
  EXPECT_THAT(LoadDamaged(200), HasSubstr("truncated"));
  EXPECT_THAT(LoadDamaged(1000000, 0, "XX"), HasSubstr("not an MZ file"));
  EXPECT_THAT(LoadDamaged(1000000, 0x3C, std::string("\x10\0\0\0", 4)), HasSubstr("no PE header"));
  EXPECT_THAT(LoadDamaged(1000000, 0x84, "\x64\x86"), HasSubstr("not a 32-bit x86 image"));
}

TEST(Loader, NamesTheImportsItLacks) {
  ImportTable lacking = WindowsImports();
  lacking.erase("kernel32.dll!WideCharToMultiByte");
  lacking.erase("msvcrt.dll!memcpy");
  const std::string failure =
      FailureOf([&] { EmulatedProcess::Instance().Load(PluginPath("Standard"), lacking); });
  EXPECT_THAT(failure, HasSubstr("kernel32.dll!WideCharToMultiByte"));
  EXPECT_THAT(failure, HasSubstr("msvcrt.dll!memcpy"));
}

}  // namespace

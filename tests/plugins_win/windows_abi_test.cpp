// What only the Windows build has: the standard calling convention seen on
// the stack, the binding to borlndmm.dll by its mangled names, and the
// description as string resource 65520 in the system's 8-bit code page.
#include <string>

#include "borlndmm_checks.h"
#include "plugin_test.h"
#include "windows_host.h"

#if defined(__i386__)
// The records as the 32-bit host lays them out.
static_assert(sizeof(HostTextStringList) == 12 && sizeof(HostTextString) == 8 &&
              sizeof(HostEndCode) == 16, "32-bit record sizes");

// Calls fn with count 32-bit arguments pushed right to left; leftOnStack
// receives the bytes of arguments the callee did not remove. Returns EAX.
extern "C" uint32_t ProbeCall(const void *fn, const uint32_t *args, int32_t count,
                              int32_t *leftOnStack);
asm(R"(
    .text
    .globl _ProbeCall
_ProbeCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl %edi, %ecx
    subl %esp, %ecx
    movl %edi, %esp
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
#endif

namespace {

class WindowsPlugin : public PluginTest, public ::testing::WithParamInterface<std::string> {
 protected:
#if defined(__i386__)
  // Calls an export by its plain name; fails the test unless the export
  // removed exactly its arguments, as the standard convention has it.
  uint32_t Call(const char *name, std::vector<uint32_t> args) {
    const void *fn = reinterpret_cast<const void *>(GetProcAddress(PluginModule(GetParam()), name));
    EXPECT_NE(fn, nullptr) << name;
    if (fn == nullptr) return 0;
    int32_t left = -1;
    const uint32_t result = ProbeCall(fn, args.data(), static_cast<int32_t>(args.size()), &left);
    EXPECT_EQ(left, 0) << name << " left arguments on the stack";
    return result;
  }
  static uint32_t Arg(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
#endif
};

#if defined(__i386__)  // 64-bit Windows has one convention, with arguments in registers

TEST_P(WindowsPlugin, EveryExportRemovesItsArguments) {
  const PluginApi &api = Plugin(GetParam());
  EXPECT_EQ(Call("NeedEnd", {}) & 0xFF, api.NeedEnd());
  EXPECT_EQ(Call("GetMethod", {}) & 0xFF, api.GetMethod());
  GuardedImage image(Hex("02 41 42 00 FF"));
  EndCodeTable codes({Hex("FF")});
  Call("SetVariables", {Arg(image.data()), static_cast<uint32_t>(image.size()), Arg(codes.first()), 1, 1});
  auto *list = reinterpret_cast<HostTextStringList *>(Call("GetStrings", {0, 0}));
  ASSERT_NE(list, nullptr);
  HostVar data, description;
  Call("GetData", {Arg(&data), Arg(list)});
  EXPECT_NE(data.get(), nullptr);
  Call("DisposeStrings", {Arg(list)});
  Call("Description", {Arg(&description)});
  EXPECT_NE(description.get(), nullptr);
  api.SetVariables(nullptr, 0, nullptr, 0, 1);
}
#endif

TEST_P(WindowsPlugin, AsksBorlndmmForExactSizes) {
  // The size travels in EAX; a block of another size means it went astray.
  ExpectExactBlockSizes(Plugin(GetParam()));
}

// The five resource texts, in UTF-16, straight from the DLL.
std::wstring ResourceText(HMODULE module) {
  wchar_t buffer[512];
  const int length = LoadStringW(module, 65520, buffer, 512);
  return std::wstring(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

TEST_P(WindowsPlugin, DescribesItselfInTheSystemCodePage) {
  const bool fromResource = GetParam() != "Sagatext";
  const std::wstring resource = ResourceText(PluginModule(GetParam()));
  HostVar description;
  Plugin(GetParam()).Description(&description);
  if (!fromResource) {
    EXPECT_TRUE(resource.empty()) << "Sagatext's text is a constant, not a resource";
    EXPECT_EQ(description.bytes(), "Sagatext");
    return;
  }
  ASSERT_FALSE(resource.empty()) << "no string resource 65520";
  std::string expected(resource.size() * 2, '\0');
  expected.resize(static_cast<size_t>(WideCharToMultiByte(
      CP_ACP, 0, resource.data(), static_cast<int>(resource.size()), &expected[0],
      static_cast<int>(expected.size()), nullptr, nullptr)));
  EXPECT_EQ(description.bytes(), expected) << "code page " << GetACP();
}

INSTANTIATE_TEST_SUITE_P(Plugins, WindowsPlugin, ::testing::ValuesIn(kPluginNames),
                         [](const auto &info) { return info.param; });

// The Windows form of the Linux shared-allocator case: every plug-in found
// borlndmm.dll, the copy the host loaded, by its mangled names.
TEST(SharedAllocator, IsTheBorlndmmTheHostLoaded) {
  ExpectEveryPluginUsesTheHostsManager();
  EXPECT_EQ(GetModuleHandleW(L"borlndmm.dll"), MemoryModule());
}

}  // namespace

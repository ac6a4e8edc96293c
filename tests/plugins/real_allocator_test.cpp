// A host that brings no allocator of its own: each plug-in finds the
// libqsxmm.so built next to it, and host and plug-ins share that one copy.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using GetMem = void *(*)(int32_t);
using FreeMem = int32_t (*)(void *);
using ReallocMem = void *(*)(void *, int32_t);
using Describe = void (*)(char **);

// The build's plug-in folder, or an installed one (the package test sets
// QSX_PLUGIN_DIR to the folder the package put them in).
const char *const kChosenDir = std::getenv("QSX_PLUGIN_DIR");
const std::string kDir = kChosenDir ? kChosenDir : QSX_PLUGIN_DIR;

std::string PathOf(void *handle) {
  link_map *map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return "";
  return map->l_name;
}

TEST(RealAllocator, PluginsFindItNextToThemselves) {
  ASSERT_EQ(dlopen("libqsxmm.so", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded too early";
  void *standard = dlopen((kDir + "/Standard.qsx").c_str(), RTLD_NOW | RTLD_NODELETE);
  ASSERT_NE(standard, nullptr) << dlerror();
  void *mm = dlopen("libqsxmm.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(mm, nullptr);
  EXPECT_EQ(std::filesystem::canonical(PathOf(mm)),
            std::filesystem::canonical(kDir + "/libqsxmm.so"));

  // Every other plug-in shares it.
  for (const char *name : {"NULL", "Sagatext", "Lenbyte", "Lenbyteplus", "Twinlen"}) {
    void *plugin = dlopen((kDir + "/" + name + ".qsx").c_str(), RTLD_NOW | RTLD_NODELETE);
    ASSERT_NE(plugin, nullptr) << dlerror();
    void *again = dlopen("libqsxmm.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(again, mm) << name;
    dlclose(again);
  }

  // A text a plug-in made goes back through the host's copy.
  auto describe = reinterpret_cast<Describe>(dlsym(standard, "Description"));
  auto freeMem = reinterpret_cast<FreeMem>(dlsym(mm, "SysFreeMem"));
  ASSERT_TRUE(describe && freeMem);
  char *text = nullptr;
  describe(&text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(freeMem(text - 8), 0);
  dlclose(mm);
}

TEST(RealAllocator, KeepsItsSmallContract) {
  void *mm = dlopen((kDir + "/libqsxmm.so").c_str(), RTLD_NOW);
  ASSERT_NE(mm, nullptr) << dlerror();
  auto getMem = reinterpret_cast<GetMem>(dlsym(mm, "SysGetMem"));
  auto freeMem = reinterpret_cast<FreeMem>(dlsym(mm, "SysFreeMem"));
  auto reallocMem = reinterpret_cast<ReallocMem>(dlsym(mm, "SysReallocMem"));
  ASSERT_TRUE(getMem && freeMem && reallocMem);

  EXPECT_EQ(getMem(0), nullptr);
  EXPECT_EQ(getMem(-5), nullptr);
  EXPECT_EQ(freeMem(nullptr), 0);

  auto *block = static_cast<char *>(getMem(4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abcd", 4);
  auto *grown = static_cast<char *>(reallocMem(block, 4096));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0);
  EXPECT_EQ(reallocMem(grown, 0), nullptr) << "a size of 0 fails and keeps the block";
  EXPECT_EQ(grown[3], 'd');
  EXPECT_EQ(freeMem(grown), 0);

  void *fresh = reallocMem(nullptr, 8);
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(freeMem(fresh), 0);
  dlclose(mm);
}

}  // namespace

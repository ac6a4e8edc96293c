// The Linux host's own check of the shared allocator: every plug-in binds
// libqsxmm.so by its soname, so they all resolve to the copy the host
// loaded first. (The Windows host checks its borlndmm.dll binding instead.)
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "plugin_host.h"

namespace {

TEST(SharedAllocator, IsTheOneTheHostLoaded) {
  Memory();
  for (const std::string &name : kPluginNames) Plugin(name);
  void *mm = dlopen("libqsxmm.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(mm, nullptr) << "no library with the soname libqsxmm.so is loaded";
  EXPECT_EQ(dlsym(mm, "SysGetMem"), reinterpret_cast<void *>(Memory().SysGetMem));
  EXPECT_NE(dlsym(mm, "QsxmmLiveBlocks"), nullptr) << "not the host's counting build";
  dlclose(mm);
}

}  // namespace

// unbound_host.h on the emulated CPU: this program never loads the stand-in
// memory manager, so a plug-in's LoadLibrary("borlndmm.dll") finds nothing.
#include <gtest/gtest.h>

#include "emulated_host.h"
#include "emulated_process.h"
#include "unbound_host.h"

void LoadUnbound(const std::string &name, UnboundPlugin *plugin) {
  try {
    const uint32_t module = EmulatedProcess::Instance().Load(PluginPath(name));
    plugin->module = reinterpret_cast<void *>(uintptr_t{module});
    plugin->api = ResolveExports(plugin->module, PluginPath(name));
  } catch (const std::exception &e) {
    FAIL() << e.what();
  }
}

// A loaded module stays for the run; every test loads a fresh one.
void UnloadUnbound(UnboundPlugin *) {}

bool MemoryManagerLoaded() { return EmulatedProcess::Instance().memoryManagerLoaded(); }

// A host without borlndmm.dll, for the cases of unbound_test.cpp: each
// host (the Windows test program, the emulated one) loads plug-ins its own
// way and tells whether a memory manager is loaded.
#pragma once

#include <string>

#include "plugin_host.h"

struct UnboundPlugin {
  PluginApi api{};
  void *module = nullptr;
};

// Loads a fresh instance of <name>.qsx; a failure fails the test.
void LoadUnbound(const std::string &name, UnboundPlugin *plugin);
void UnloadUnbound(UnboundPlugin *plugin);
// Whether borlndmm.dll is loaded in the process.
bool MemoryManagerLoaded();

// unbound_host.h on Windows: the plug-ins come from the folder above this
// program's, which has no borlndmm.dll, through LoadLibrary.
#include <gtest/gtest.h>

#include "unbound_host.h"
#include "windows_host.h"

void LoadUnbound(const std::string &name, UnboundPlugin *plugin) {
  const std::wstring path =
      PluginFolder() + L"\\" + std::wstring(name.begin(), name.end()) + L".qsx";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr) << name << ": error " << GetLastError();
  plugin->module = module;
  plugin->api = ResolveExports(module, name);
}

void UnloadUnbound(UnboundPlugin *plugin) {
  if (plugin->module != nullptr) FreeLibrary(static_cast<HMODULE>(plugin->module));
}

bool MemoryManagerLoaded() { return GetModuleHandleW(L"borlndmm.dll") != nullptr; }

// <dlfcn.h> is included by the shared interface test for its Linux-only
// shared-allocator case, which the Windows run leaves out (the Windows ABI
// test checks the binding to borlndmm.dll instead). These let it compile.
#pragma once

#include <windows.h>

#define RTLD_NOW 0
#define RTLD_NOLOAD 0

inline void *dlopen(const char *name, int) { return GetModuleHandleA(name); }
inline void *dlsym(void *module, const char *name) {
  return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module), name));
}
inline int dlclose(void *) { return 0; }

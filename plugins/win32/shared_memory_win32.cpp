// The shared allocator on Windows: the three functions of borlndmm.dll, the
// memory manager the host uses as well, bound when the plug-in is loaded.
// They use the Borland register convention (arguments in EAX, EDX, ECX,
// result in EAX), which is GCC's regparm(3) on i386.
#include <windows.h>

#include "shared_memory.h"

namespace qsx {
namespace {

#define QSX_BORLAND_REGISTER __attribute__((regparm(3)))
using SysGetMemFn = void *(QSX_BORLAND_REGISTER *)(int32_t size);
using SysFreeMemFn = int32_t(QSX_BORLAND_REGISTER *)(void *block);
using SysReallocMemFn = void *(QSX_BORLAND_REGISTER *)(void *block, int32_t size);

struct MemoryManager {
  SysGetMemFn getMem = nullptr;
  SysFreeMemFn freeMem = nullptr;
  SysReallocMemFn reallocMem = nullptr;
};

MemoryManager manager;  // all null: not bound

template <typename F>
F Function(HMODULE library, const char *name) {
  return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}

void BindSharedMemory() {
  // The host has normally loaded it already; otherwise the usual DLL search
  // finds it next to the host. The reference is never given back: the
  // blocks handed to the host must stay freeable after this plug-in goes.
  HMODULE library = GetModuleHandleW(L"borlndmm.dll");
  if (library == nullptr) library = LoadLibraryW(L"borlndmm.dll");
  if (library == nullptr) return;
  MemoryManager bound;
  bound.getMem = Function<SysGetMemFn>(library, "@Borlndmm@SysGetMem$qqri");
  bound.freeMem = Function<SysFreeMemFn>(library, "@Borlndmm@SysFreeMem$qqrpv");
  bound.reallocMem = Function<SysReallocMemFn>(library, "@Borlndmm@SysReallocMem$qqrpvi");
  if (bound.getMem != nullptr && bound.freeMem != nullptr && bound.reallocMem != nullptr)
    manager = bound;
}

}  // namespace

bool SharedMemoryReady() { return manager.getMem != nullptr; }

// Unbound, nothing is ever allocated, so there is nothing to free either.
void *GetShared(int32_t size) {
  return size > 0 && manager.getMem != nullptr ? manager.getMem(size) : nullptr;
}

void FreeShared(void *block) {
  if (block != nullptr && manager.freeMem != nullptr) manager.freeMem(block);
}

void *ReallocShared(void *block, int32_t size) {
  return size > 0 && manager.reallocMem != nullptr ? manager.reallocMem(block, size) : nullptr;
}

}  // namespace qsx

// A plug-in without the memory manager still loads; it then hands out
// nothing and leaves the host's variables alone (SharedMemoryReady).
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) qsx::BindSharedMemory();
  return TRUE;
}

// Binds the shared allocator to libqsxmm.so, which the host loads too: the
// dynamic linker then resolves it to one copy for the host and every plug-in.
#include "shared_memory.h"

#include "qsxmm.h"

namespace qsx {

void *GetShared(int32_t size) { return size > 0 ? SysGetMem(size) : nullptr; }

void FreeShared(void *block) {
  if (block != nullptr) SysFreeMem(block);
}

void *ReallocShared(void *block, int32_t size) { return SysReallocMem(block, size); }

// libqsxmm.so is a link-time dependency: a plug-in that loaded has it.
bool SharedMemoryReady() { return true; }

}  // namespace qsx

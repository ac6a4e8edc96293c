// The allocator shared with the host. Every block handed to the host comes
// from here, so the host can free what a plug-in made and the other way
// round. Each platform supplies these three in one file of its own.
#pragma once

#include <stdint.h>

namespace qsx {

// A new block of size bytes, or null when size is not positive or the
// memory manager has none.
void *GetShared(int32_t size);
// Returns a block from GetShared or ReallocShared; null is ignored.
void FreeShared(void *block);
// Resizes a block, keeping its leading bytes; null when that fails, in
// which case the old block is untouched.
void *ReallocShared(void *block, int32_t size);
// False when the platform could not reach the memory manager it shares
// with the host: the exports then hand out nothing and leave the host's
// variables and lists as they are.
bool SharedMemoryReady();

}  // namespace qsx

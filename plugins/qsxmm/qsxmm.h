/* libqsxmm.so: the memory manager a host shares with its string plug-ins.
 * A host that loads this library before the plug-ins, and every plug-in,
 * which depends on it by soname, all use the same heap. */
#ifndef QSXMM_H
#define QSXMM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QSXMM_EXPORT __attribute__((visibility("default")))

/* A new block of size bytes; null when size is not positive or no memory. */
QSXMM_EXPORT void *SysGetMem(int32_t size);
/* Returns a block to the heap; null is accepted. 0 on success. */
QSXMM_EXPORT int32_t SysFreeMem(void *p);
/* Resizes a block (a null block is allocated). Null when size is not
 * positive or no memory; the old block is then left as it was. */
QSXMM_EXPORT void *SysReallocMem(void *p, int32_t size);

#ifdef __cplusplus
}
#endif

#endif

/* The shared heap is the C library's: blocks stay valid across every
 * library that resolves these three functions to this one copy. */
#include "qsxmm.h"

#include <stdlib.h>

void *SysGetMem(int32_t size) { return size > 0 ? malloc((size_t)size) : NULL; }

int32_t SysFreeMem(void *p) {
  free(p);
  return 0;
}

void *SysReallocMem(void *p, int32_t size) {
  if (size <= 0) return NULL;
  return realloc(p, (size_t)size);
}

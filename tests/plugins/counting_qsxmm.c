/* A test build of libqsxmm.so: the same three functions and soname, plus
 * counters of live blocks and a switch that makes allocations fail, so the
 * tests can see every block the plug-ins take and give back. */
#include <stdint.h>
#include <stdlib.h>

#define EXPORT __attribute__((visibility("default")))

static int64_t live_blocks;
static int64_t allocations;
static int64_t frees;
static int64_t allocations_left = -1; /* negative: never fail */

static int take_allocation(void) {
  if (allocations_left == 0) return 0;
  if (allocations_left > 0) --allocations_left;
  return 1;
}

EXPORT void *SysGetMem(int32_t size) {
  if (size <= 0 || !take_allocation()) return NULL;
  void *p = malloc((size_t)size);
  if (p != NULL) {
    ++live_blocks;
    ++allocations;
  }
  return p;
}

EXPORT int32_t SysFreeMem(void *p) {
  if (p != NULL) {
    --live_blocks;
    ++frees;
  }
  free(p);
  return 0;
}

EXPORT void *SysReallocMem(void *p, int32_t size) {
  if (size <= 0 || !take_allocation()) return NULL;
  void *q = realloc(p, (size_t)size);
  if (q != NULL && p == NULL) {
    ++live_blocks;
    ++allocations;
  }
  return q;
}

/* Test controls, not part of the memory manager's interface. */
EXPORT int64_t QsxmmLiveBlocks(void) { return live_blocks; }
EXPORT int64_t QsxmmAllocations(void) { return allocations; }
EXPORT int64_t QsxmmFrees(void) { return frees; }
/* After n more successful allocations every allocation fails; n < 0 lifts it. */
EXPORT void QsxmmFailAfter(int64_t n) { allocations_left = n; }

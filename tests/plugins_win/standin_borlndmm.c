/* A stand-in for borlndmm.dll, the memory manager a Windows host shares with
 * its plug-ins: the three functions under the names the real library
 * exports, with the Borland register convention (EAX, EDX, ECX), plus test
 * controls. Every block carries a header, so a block that did not come from
 * here, or is freed twice, stops the test at once instead of corrupting it. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define BORLAND_REGISTER __attribute__((regparm(3)))
#define CONTROL __declspec(dllexport)

enum { kLiveTag = 0x4C4D4D42, kFreedTag = 0x44454546 };

/* 16 bytes keep the caller's block as aligned as malloc's. */
typedef struct {
  uint32_t tag;
  int32_t size;
  uint32_t pad[2];
} Header;

static int64_t live_blocks;
static int64_t allocations;
static int64_t frees;
static int64_t allocations_left = -1; /* negative: never fail */

static int take_allocation(void) {
  if (allocations_left == 0) return 0;
  if (allocations_left > 0) --allocations_left;
  return 1;
}

static Header *header_of(void *p, const char *what) {
  Header *h = (Header *)p - 1;
  if (h->tag != kLiveTag) {
    fprintf(stderr, "borlndmm stand-in: %s of %p, not a live block of this manager\n", what, p);
    fflush(stderr);
    abort();
  }
  return h;
}

BORLAND_REGISTER void *StandInGetMem(int32_t size) {
  if (size <= 0 || !take_allocation()) return NULL;
  Header *h = (Header *)malloc(sizeof(Header) + (size_t)size);
  if (h == NULL) return NULL;
  h->tag = kLiveTag;
  h->size = size;
  ++live_blocks;
  ++allocations;
  return h + 1;
}

BORLAND_REGISTER int32_t StandInFreeMem(void *p) {
  if (p == NULL) return 1;
  Header *h = header_of(p, "SysFreeMem");
  h->tag = kFreedTag;
  free(h);
  --live_blocks;
  ++frees;
  return 0;
}

BORLAND_REGISTER void *StandInReallocMem(void *p, int32_t size) {
  if (p == NULL) return StandInGetMem(size);
  Header *h = header_of(p, "SysReallocMem");
  if (size <= 0 || !take_allocation()) return NULL;
  Header *moved = (Header *)realloc(h, sizeof(Header) + (size_t)size);
  if (moved == NULL) return NULL;
  moved->size = size;
  return moved + 1;
}

/* Test controls, not part of the memory manager's interface. */
CONTROL int64_t QsxmmLiveBlocks(void) { return live_blocks; }
CONTROL int64_t QsxmmAllocations(void) { return allocations; }
CONTROL int64_t QsxmmFrees(void) { return frees; }
/* After n more successful allocations every allocation fails; n < 0 lifts it. */
CONTROL void QsxmmFailAfter(int64_t n) { allocations_left = n; }
/* The size asked for a live block: shows the size argument arrived in EAX. */
CONTROL int32_t QsxmmBlockSize(void *p) { return header_of(p, "QsxmmBlockSize")->size; }

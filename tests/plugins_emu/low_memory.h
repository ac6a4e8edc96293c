// Host memory below 4 GiB. The emulated 32-bit guest sees the host's memory
// at the same addresses, so everything the host hands to a plug-in (heap
// blocks, images, stacks) has to live there.
#pragma once

#include <cstddef>
#include <cstdint>

// Keeps malloc on the heap right after the program (built without PIE, so
// that is low): no mmap for large blocks, one arena, no trimming that would
// take pages from under the guest.
void KeepHeapLow();

// Address space below 0x7FFF0000 where it fits (where a 32-bit Windows
// process has its memory), otherwise below 4 GiB; above the heap's room to
// grow either way.
// Inaccessible until opened with mprotect; throws when nothing fits.
void *ReserveLow(size_t size);
// As ReserveLow, readable and writable, zeroed.
void *AllocateLow(size_t size);

// The host mapping holding address, from /proc/self/maps: its bounds and
// protection (PROT_* bits). False when nothing is mapped there.
struct HostMapping {
  uint64_t start, end;
  int protection;
};
bool FindHostMapping(uint64_t address, HostMapping *found);

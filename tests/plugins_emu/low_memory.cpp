/*
 * Finds and claims address space that a 32-bit guest can reach. The process's mappings are read
 * afresh from /proc/self/maps for each search or lookup, since they change as the host runs.
 * ReserveLow picks a gap in them and claims it without access, and AllocateLow then opens it for
 * reading and writing.
 */
#include "low_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kPage = 4096;
// Room left above the heap's end for it to grow into.
constexpr uint64_t kHeapRoom = 0x10000000;

struct Range {
  uint64_t start, end;
  int protection;
};

// The kernel lists mappings by ascending address, and FindGap depends on that order.
std::vector<Range> HostMappings() {
  std::vector<Range> ranges;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    Range r{};
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &r.start, &r.end, perms) != 3) continue;
    r.protection = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                   (perms[2] == 'x' ? PROT_EXEC : 0);
    ranges.push_back(r);
  }
  return ranges;
}

// The highest free stretch of size bytes between floor and limit.
uint64_t FindGap(const std::vector<Range> &taken, uint64_t size, uint64_t floor, uint64_t limit) {
  uint64_t top = limit;
  // Walks down from limit. With 0x1000-0x2000 and 0x5000-0x6000 taken and limit 0x8000, size
  // 0x2000 gives 0x6000; size 0x3000 does not fit there and gives 0x2000.
  for (auto r = taken.rbegin(); r != taken.rend(); ++r) {
    if (r->start >= top) continue;
    if (r->end <= top && top - r->end >= size && top - size >= floor) return top - size;
    top = std::min(top, r->start);
  }
  return top >= floor + size ? top - size : 0;
}

}  // namespace

void KeepHeapLow() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, -1);
}

void *ReserveLow(size_t size) {
  const uint64_t rounded = (size + kPage - 1) / kPage * kPage;
  const uint64_t floor = reinterpret_cast<uintptr_t>(sbrk(0)) + kHeapRoom;
  // First where a 32-bit Windows process has its memory (below 0x7FFF0000);
  // above that only what cannot fit (the largest images).
  for (uint64_t limit : {uint64_t{0x7FFF0000}, uint64_t{0x100000000}}) {
    // Another mapping may take the gap between reading the list and claiming it, so the search is
    // repeated with a fresh list.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const uint64_t at = FindGap(HostMappings(), rounded, floor, limit);
      if (at == 0) break;
      void *p = mmap(reinterpret_cast<void *>(at), rounded, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
      if (p == reinterpret_cast<void *>(at)) return p;
      // Kernels that do not know MAP_FIXED_NOREPLACE treat the address as a hint and may map
      // elsewhere; such a mapping is given back.
      if (p != MAP_FAILED) munmap(p, rounded);
    }
  }
  throw std::runtime_error("no room below 4 GiB for " + std::to_string(size) + " bytes");
}

void *AllocateLow(size_t size) {
  void *p = ReserveLow(size);
  if (mprotect(p, size, PROT_READ | PROT_WRITE) != 0) throw std::runtime_error("mprotect failed");
  return p;
}

bool FindHostMapping(uint64_t address, HostMapping *found) {
  for (const Range &r : HostMappings()) {
    if (address >= r.start && address < r.end) {
      *found = HostMapping{r.start, r.end, r.protection};
      return true;
    }
  }
  return false;
}

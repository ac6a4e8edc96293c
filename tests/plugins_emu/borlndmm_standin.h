// The host's memory manager, standing in for borlndmm.dll: blocks from the
// (low) host heap, every one counted, and a free or resize of a block that
// is not live here throws, which fails the guest call that asked for it.
// The plug-ins reach it through GetProcAddress with the register
// convention (EAX, EDX, ECX); the host's test code calls it directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class BorlndmmStandIn {
 public:
  static BorlndmmStandIn &Instance();

  void *GetMem(int32_t size);
  int32_t FreeMem(void *block);  // 0: freed
  void *ReallocMem(void *block, int32_t size);

  int64_t LiveBlocks() const { return static_cast<int64_t>(live_.size()); }
  int64_t Allocations() const { return allocations_; }
  int64_t Frees() const { return frees_; }
  // After n more successful allocations every allocation fails; n < 0 lifts it.
  void FailAfter(int64_t n) { allocationsLeft_ = n; }
  // The size a live block was asked with; throws for any other pointer.
  int32_t BlockSize(const void *block) const;

  // Binds the three functions to guest stubs, by borlndmm's export names.
  // Returns the stub for name, or 0 when borlndmm exports no such name.
  static uint32_t GuestFunction(const std::string &name);

 private:
  bool TakeAllocation();

  std::map<uintptr_t, int32_t> live_;  // block -> size asked
  int64_t allocations_ = 0, frees_ = 0, allocationsLeft_ = -1;
};

/*
 * Hands out malloc blocks and records each one's address and requested size in live_, which
 * decides whether a pointer may be freed, resized or measured. GetMem and ReallocMem draw on one
 * allowance through TakeAllocation, so a test can make either fail. GuestFunction wraps the three
 * operations in stubs that take their arguments from registers and call the singleton.
 */
#include "borlndmm_standin.h"

#include <unicorn/x86.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "guest_machine.h"

namespace {

std::string Describe(const void *block) {
  char text[64];
  std::snprintf(text, sizeof text, "%p", block);
  return text;
}

// Far beyond any text of a cartridge image: a size like this is a pointer
// or other garbage where the register convention puts the size.
constexpr int32_t kLargestBlock = 256 << 20;

void *GuestPointer(uint32_t address) { return reinterpret_cast<void *>(uintptr_t{address}); }
uint32_t GuestAddress(const void *p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace

BorlndmmStandIn &BorlndmmStandIn::Instance() {
  static BorlndmmStandIn manager;
  return manager;
}

// A negative count means no limit and stays as it is. After FailAfter(1), the first call lowers 1
// to 0 and succeeds, and the next returns false.
bool BorlndmmStandIn::TakeAllocation() {
  if (allocationsLeft_ == 0) return false;
  if (allocationsLeft_ > 0) --allocationsLeft_;
  return true;
}

void *BorlndmmStandIn::GetMem(int32_t size) {
  if (size > kLargestBlock)
    throw std::runtime_error("asked for a block of " + std::to_string(size) +
                             " bytes, more than any plug-in needs");
  // The size test comes first, so a zero or negative request uses up none of the allowance.
  if (size <= 0 || !TakeAllocation()) return nullptr;
  void *block = std::malloc(static_cast<size_t>(size));
  if (block == nullptr) return nullptr;
  // The end must fit in 32 bits too: 0xFFFFFFF0 plus 16 gives 0x100000000 and is rejected. The
  // block is not in live_ yet, so it is freed here before the throw.
  if (reinterpret_cast<uintptr_t>(block) + static_cast<uint32_t>(size) > 0xFFFFFFFFu) {
    std::free(block);
    throw std::runtime_error("the host heap is above 4 GiB");
  }
  live_[reinterpret_cast<uintptr_t>(block)] = size;
  ++allocations_;
  return block;
}

int32_t BorlndmmStandIn::FreeMem(void *block) {
  if (block == nullptr) return 1;
  // Erasing doubles as the lookup: a count of 0 means the address was not recorded, and the throw
  // keeps it from reaching std::free.
  if (live_.erase(reinterpret_cast<uintptr_t>(block)) == 0)
    throw std::runtime_error("SysFreeMem of " + Describe(block) +
                             ", not a live block of this memory manager (foreign or freed twice)");
  std::free(block);
  ++frees_;
  return 0;
}

void *BorlndmmStandIn::ReallocMem(void *block, int32_t size) {
  if (block == nullptr) return GetMem(size);
  auto found = live_.find(reinterpret_cast<uintptr_t>(block));
  if (found == live_.end())
    throw std::runtime_error("SysReallocMem of " + Describe(block) +
                             ", not a live block of this memory manager");
  if (size > kLargestBlock)
    throw std::runtime_error("asked to resize a block to " + std::to_string(size) +
                             " bytes, more than any plug-in needs");
  // A null result leaves the old block live with its old size, still the caller's to free.
  if (size <= 0 || !TakeAllocation()) return nullptr;
  void *moved = std::realloc(block, static_cast<size_t>(size));
  if (moved == nullptr) return nullptr;
  // The old entry goes first: if realloc resized in place, both keys are equal, and erasing last
  // would drop the new entry.
  live_.erase(found);
  live_[reinterpret_cast<uintptr_t>(moved)] = size;
  return moved;
}

int32_t BorlndmmStandIn::BlockSize(const void *block) const {
  auto found = live_.find(reinterpret_cast<uintptr_t>(block));
  if (found == live_.end()) throw std::runtime_error(Describe(block) + " is not a live block");
  return found->second;
}

uint32_t BorlndmmStandIn::GuestFunction(const std::string &name) {
  // Register convention: arguments in EAX, EDX, ECX, result in EAX, and the
  // stack untouched (a plain ret).
  static const std::map<std::string, uint32_t> stubs = [] {
    GuestMachine &m = GuestMachine::Instance();
    BorlndmmStandIn &mm = Instance();
    const int ret = GuestMachine::kCallerPops;
    std::map<std::string, uint32_t> s;
    s["@Borlndmm@SysGetMem$qqri"] =
        m.AddStub("borlndmm.dll!SysGetMem", ret, [&mm](GuestMachine &g) {
          return GuestAddress(mm.GetMem(static_cast<int32_t>(g.Reg(UC_X86_REG_EAX))));
        });
    s["@Borlndmm@SysFreeMem$qqrpv"] =
        m.AddStub("borlndmm.dll!SysFreeMem", ret, [&mm](GuestMachine &g) {
          return static_cast<uint32_t>(mm.FreeMem(GuestPointer(g.Reg(UC_X86_REG_EAX))));
        });
    s["@Borlndmm@SysReallocMem$qqrpvi"] =
        m.AddStub("borlndmm.dll!SysReallocMem", ret, [&mm](GuestMachine &g) {
          return GuestAddress(mm.ReallocMem(GuestPointer(g.Reg(UC_X86_REG_EAX)),
                                            static_cast<int32_t>(g.Reg(UC_X86_REG_EDX))));
        });
    return s;
  }();
  auto found = stubs.find(name);
  return found != stubs.end() ? found->second : 0;
}

// GuestMachine's view of memory: host memory below 4 GiB shared with the
// guest at the same addresses, whole host mappings at a time as the guest
// first touches them, and reads and writes with the guest's rights.
#include <sys/mman.h>

#include <iterator>

#include "guest_machine.h"
#include "guest_machine_internal.h"
#include "low_memory.h"

using guest::Check;
using guest::HexAddress;
using guest::kPage;
using guest::PageDown;
using guest::PageUp;

void GuestMachine::Map(uint64_t address, uint64_t size, uint32_t protection) {
  size = PageUp(size);
  Check(uc_mem_map_ptr(uc_, address, size, protection, reinterpret_cast<void *>(address)),
        ("mapping " + HexAddress(address)).c_str());
  mapped_[address] = address + size;
}

void GuestMachine::Protect(uint64_t address, uint64_t size, uint32_t protection) {
  const uint64_t start = PageDown(address);
  Check(uc_mem_protect(uc_, start, PageUp(address + size) - start, protection),
        ("protecting " + HexAddress(address)).c_str());
}

uint32_t GuestMachine::ProtectionAt(uint64_t address) const {
  uc_mem_region *regions = nullptr;
  uint32_t count = 0;
  uint32_t protection = 0;
  if (uc_mem_regions(uc_, &regions, &count) != UC_ERR_OK) return 0;
  for (uint32_t i = 0; i < count; ++i)
    if (address >= regions[i].begin && address <= regions[i].end) protection = regions[i].perms;
  uc_free(regions);
  return protection;
}

void GuestMachine::Forget(uint64_t address, uint64_t size) {
  const uint64_t end = address + size;
  auto it = mapped_.lower_bound(address);
  if (it != mapped_.begin() && std::prev(it)->second > address) --it;
  while (it != mapped_.end() && it->first < end) {
    uc_mem_unmap(uc_, it->first, it->second - it->first);
    it = mapped_.erase(it);
  }
}

bool GuestMachine::ShareHostPages(uint64_t address, uint64_t size) {
  uint64_t page = PageDown(address);
  while (page < address + size) {
    auto next = mapped_.upper_bound(page);
    if (next != mapped_.begin() && std::prev(next)->second > page) {  // already shared
      page = std::prev(next)->second;
      continue;
    }
    // The whole host mapping around the page, up to what is shared already:
    // few, large regions keep Unicorn fast.
    HostMapping host;
    if (page >= 0x100000000 || !FindHostMapping(page, &host) || !(host.protection & PROT_READ))
      return false;
    uint64_t start = host.start, end = std::min<uint64_t>(host.end, 0x100000000);
    if (next != mapped_.end()) end = std::min(end, next->first);
    if (next != mapped_.begin()) start = std::max(start, std::prev(next)->second);
    Map(start, end - start, UC_PROT_READ | ((host.protection & PROT_WRITE) ? UC_PROT_WRITE : 0));
    page = end;
  }
  return true;
}

bool GuestMachine::OnUnmapped(uc_engine *, uc_mem_type type, uint64_t address, int size, int64_t,
                              void *self) {
  auto *m = static_cast<GuestMachine *>(self);
  if (type != UC_MEM_FETCH_UNMAPPED && m->ShareHostPages(address, size > 0 ? size : 1)) return true;
  // Host memory is never run, and what the host has not mapped stays out.
  m->failure_ = std::string(type == UC_MEM_FETCH_UNMAPPED   ? "ran"
                            : type == UC_MEM_WRITE_UNMAPPED ? "wrote"
                                                            : "read") +
                " unmapped memory at " + HexAddress(address);
  return false;
}

void GuestMachine::Read(uint32_t address, void *out, size_t size) {
  if (size == 0) return;
  if (uc_mem_read(uc_, address, out, size) == UC_ERR_OK) return;
  if (ShareHostPages(address, size) && uc_mem_read(uc_, address, out, size) == UC_ERR_OK) return;
  throw GuestFault("cannot read " + std::to_string(size) + " bytes at " + HexAddress(address));
}

void GuestMachine::Write(uint32_t address, const void *in, size_t size) {
  if (size == 0) return;
  ShareHostPages(address, size);
  // uc_mem_write ignores the guest's rights; a host function must not.
  for (uint64_t page = PageDown(address); page < uint64_t{address} + size; page += kPage)
    if (!(ProtectionAt(page) & UC_PROT_WRITE))
      throw GuestFault("cannot write " + std::to_string(size) + " bytes at " + HexAddress(address));
  if (uc_mem_write(uc_, address, in, size) != UC_ERR_OK)
    throw GuestFault("cannot write " + std::to_string(size) + " bytes at " + HexAddress(address));
}

uint32_t GuestMachine::ReadDword(uint32_t address) {
  uint32_t value;
  Read(address, &value, sizeof value);
  return value;
}

void GuestMachine::WriteDword(uint32_t address, uint32_t value) {
  Write(address, &value, sizeof value);
}

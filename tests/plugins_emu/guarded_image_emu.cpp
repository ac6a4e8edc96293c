// guarded_image.h for the emulated host: the image lies below 4 GiB, where
// the guest sees it, and ends right before an inaccessible page, so a read
// at or beyond its size faults in the guest.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "guarded_image.h"
#include "guest_machine.h"
#include "low_memory.h"

GuardedImage::GuardedImage(const std::string &bytes) {
  Map(static_cast<int64_t>(bytes.size()), bytes);
}

GuardedImage::GuardedImage(int64_t size, const std::string &tail) { Map(size, tail); }

void GuardedImage::Map(int64_t size, const std::string &tail) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t body = (static_cast<size_t>(size) + page - 1) / page * page;
  mappingSize_ = body + page;
  mapping_ = ReserveLow(mappingSize_);
  auto *base = static_cast<uint8_t *>(mapping_);
  size_ = size;
  data_ = base + body - size;
  const size_t open = (tail.size() + page - 1) / page * page;
  if (open > 0 && mprotect(base + body - open, open, PROT_READ | PROT_WRITE) != 0)
    throw std::runtime_error("mprotect failed");
  std::memcpy(base + body - tail.size(), tail.data(), tail.size());
  if (open > 0) mprotect(base + body - open, open, PROT_READ);  // images are read-only
}

GuardedImage::~GuardedImage() {
  GuestMachine::Instance().Forget(reinterpret_cast<uintptr_t>(mapping_), mappingSize_);
  munmap(mapping_, mappingSize_);
}

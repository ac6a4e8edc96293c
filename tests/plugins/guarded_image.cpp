/*
 * Maps whole pages plus one page that stays inaccessible, and places the image so that its last
 * byte touches that page. Both constructors go through Map, which opens the pages holding the
 * tail, copies it in and makes them read-only again.
 */
#include "guarded_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

GuardedImage::GuardedImage(const std::string &bytes) {
  Map(static_cast<int64_t>(bytes.size()), bytes);
}

GuardedImage::GuardedImage(int64_t size, const std::string &tail) { Map(size, tail); }

void GuardedImage::Map(int64_t size, const std::string &tail) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Rounded up to whole pages: with 4096-byte pages, 9 bytes give a body of 4096 and data_ at base
  // + 4087.
  const size_t body = (static_cast<size_t>(size) + page - 1) / page * page;
  mappingSize_ = body + page;
  // Everything starts inaccessible; only the pages holding the tail open up.
  mapping_ = mmap(nullptr, mappingSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                  -1, 0);
  if (mapping_ == MAP_FAILED) throw std::runtime_error("mmap failed");
  auto *base = static_cast<uint8_t *>(mapping_);
  size_ = size;
  data_ = base + body - size;
  uint8_t *tailStart = base + body - tail.size();
  const size_t open = (tail.size() + page - 1) / page * page;
  if (open > 0 && mprotect(base + body - open, open, PROT_READ | PROT_WRITE) != 0)
    throw std::runtime_error("mprotect failed");
  std::memcpy(tailStart, tail.data(), tail.size());
  if (open > 0) mprotect(base + body - open, open, PROT_READ);  // images are read-only
}

GuardedImage::~GuardedImage() { munmap(mapping_, mappingSize_); }

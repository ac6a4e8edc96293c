// guarded_image.h on Windows: the image ends right before a page that is
// reserved but never committed, so a read at or beyond its size faults.
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "guarded_image.h"

GuardedImage::GuardedImage(const std::string &bytes) {
  Map(static_cast<int64_t>(bytes.size()), bytes);
}

GuardedImage::GuardedImage(int64_t size, const std::string &tail) { Map(size, tail); }

void GuardedImage::Map(int64_t size, const std::string &tail) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  const size_t body = (static_cast<size_t>(size) + page - 1) / page * page;
  mappingSize_ = body + page;
  mapping_ = VirtualAlloc(nullptr, mappingSize_, MEM_RESERVE, PAGE_NOACCESS);
  if (mapping_ == nullptr) throw std::runtime_error("cannot reserve the image's address space");
  auto *base = static_cast<uint8_t *>(mapping_);
  size_ = size;
  data_ = base + body - size;
  const size_t open = (tail.size() + page - 1) / page * page;
  if (open == 0) return;
  uint8_t *first = base + body - open;
  if (VirtualAlloc(first, open, MEM_COMMIT, PAGE_READWRITE) == nullptr)
    throw std::runtime_error("cannot commit the image");
  std::memcpy(base + body - tail.size(), tail.data(), tail.size());
  DWORD old;
  VirtualProtect(first, open, PAGE_READONLY, &old);  // images are read-only
}

GuardedImage::~GuardedImage() { VirtualFree(mapping_, 0, MEM_RELEASE); }

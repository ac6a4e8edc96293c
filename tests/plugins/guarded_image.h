// An image of bytes that ends right before an inaccessible page, so that a
// plug-in reading one byte at or beyond its size faults at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class GuardedImage {
 public:
  explicit GuardedImage(const std::string &bytes);
  // An image of size bytes of which only the last tail.size() can be read
  // (the rest is reserved address space): for offsets near the largest size.
  GuardedImage(int64_t size, const std::string &tail);
  ~GuardedImage();
  GuardedImage(const GuardedImage &) = delete;
  GuardedImage &operator=(const GuardedImage &) = delete;

  const uint8_t *data() const { return data_; }
  int32_t size() const { return static_cast<int32_t>(size_); }

 private:
  void Map(int64_t size, const std::string &tail);

  void *mapping_ = nullptr;
  size_t mappingSize_ = 0;
  const uint8_t *data_ = nullptr;
  int64_t size_ = 0;
};

// Host strings: a variable is a char * that is null (the empty string) or
// points 8 bytes into one block of the shared allocator laid out as
//   int32 reference count (-1: a constant, never counted or freed)
//   int32 length
//   the bytes (any values), then one zero byte.
#pragma once

#include <stdint.h>

namespace qsx {

// Length of the text a variable holds; 0 for the empty string.
int32_t HostStringLength(const char *text);

// Releases the variable's value (an atomic decrement of its count, freeing
// the block at zero; constants are left alone) and makes it empty.
void ReleaseHostString(char **var);

// Makes one new counted string, fills it and then stores it into a
// variable. Writes beyond the length given at construction are dropped.
class HostStringBuilder {
 public:
  // Reserves a string of exactly length bytes; a length the interface
  // cannot carry, or a failed allocation, leaves the builder not ok().
  explicit HostStringBuilder(int64_t length);
  ~HostStringBuilder();
  HostStringBuilder(const HostStringBuilder &) = delete;
  HostStringBuilder &operator=(const HostStringBuilder &) = delete;

  bool ok() const { return ok_; }
  void Put(const char *bytes, int32_t count);
  void PutByte(uint8_t byte);
  // Releases the variable's old value and hands the string over to it
  // (reference count 1). A builder that is not ok() stores the empty string.
  // Returns ok().
  bool StoreInto(char **var);

 private:
  char *text_ = nullptr;  // null for a zero-length string
  int32_t length_ = 0;
  int32_t written_ = 0;
  bool ok_ = false;
};

// Stores a counted copy of length bytes into a variable (releasing its old
// value); false when no memory, leaving the variable empty.
bool StoreHostBytes(char **var, const uint8_t *bytes, int32_t length);

}  // namespace qsx

/*
 * Makes, fills and frees the counted text blocks that host variables point into. StoreHostBytes
 * shows the whole path: the builder reserves the block, Put copies bytes in, and StoreInto hands
 * it to the variable. Until that hand-over the builder owns the block, and its destructor frees
 * it.
 */
#include "host_string.h"

#include <string.h>

#include "shared_memory.h"

namespace qsx {
namespace {

constexpr int32_t kHeaderSize = 8;  // reference count and length
// Leaves room for the header and the closing zero, so the block size still fits in an int32_t.
constexpr int64_t kMaxLength = INT32_MAX - kHeaderSize - 1;

int32_t *RefCountOf(char *text) { return reinterpret_cast<int32_t *>(text - kHeaderSize); }

}  // namespace

int32_t HostStringLength(const char *text) {
  if (text == nullptr) return 0;
  int32_t length;  // a host's constant need not be aligned for plain reads
  memcpy(&length, text - 4, sizeof length);
  return length > 0 ? length : 0;
}

void ReleaseHostString(char **var) {
  char *text = *var;
  *var = nullptr;
  if (text == nullptr) return;
  int32_t *count = RefCountOf(text);
  // Tested before the decrement, so a constant's count is never written.
  if (__atomic_load_n(count, __ATOMIC_RELAXED) < 0) return;  // a constant
  if (__atomic_sub_fetch(count, 1, __ATOMIC_ACQ_REL) == 0) FreeShared(count);
}

HostStringBuilder::HostStringBuilder(int64_t length) {
  if (length < 0 || length > kMaxLength) return;
  ok_ = true;
  // An empty string is a success without a block: text_ stays null, which is also how a variable
  // holds it.
  if (length == 0) return;
  auto *block = static_cast<char *>(GetShared(static_cast<int32_t>(length + kHeaderSize + 1)));
  if (block == nullptr) {
    ok_ = false;
    return;
  }
  length_ = static_cast<int32_t>(length);
  const int32_t header[2] = {1, length_};
  memcpy(block, header, sizeof header);
  text_ = block + kHeaderSize;
  text_[length_] = '\0';
}

HostStringBuilder::~HostStringBuilder() {
  if (text_ != nullptr) FreeShared(text_ - kHeaderSize);
}

void HostStringBuilder::Put(const char *bytes, int32_t count) {
  if (text_ == nullptr || count <= 0) return;
  const int32_t room = length_ - written_;
  // With length 5 and 3 bytes written, a Put of 4 copies only 2.
  if (count > room) count = room;
  memcpy(text_ + written_, bytes, static_cast<size_t>(count));
  written_ += count;
}

void HostStringBuilder::PutByte(uint8_t byte) {
  if (text_ == nullptr || written_ >= length_) return;
  text_[written_++] = static_cast<char>(byte);
}

bool HostStringBuilder::StoreInto(char **var) {
  // The old value may be one of the texts just copied: release it last.
  if (text_ != nullptr) memset(text_ + written_, 0, static_cast<size_t>(length_ - written_));
  char *old = *var;
  *var = text_;
  // Gives up ownership, or the destructor would free the block the variable now holds.
  text_ = nullptr;
  ReleaseHostString(&old);
  return ok_;
}

bool StoreHostBytes(char **var, const uint8_t *bytes, int32_t length) {
  // A negative length makes the builder not ok, so the variable ends up empty and the result is
  // false.
  HostStringBuilder builder(length);
  builder.Put(reinterpret_cast<const char *>(bytes), length);
  return builder.StoreInto(var);
}

}  // namespace qsx

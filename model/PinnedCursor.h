#pragma once
// A cursor for the inner loops of the decoders, which write video RAM and
// work RAM a byte at a time. It reads its buffer's address and size once,
// when it is made: through a MemoryCursor the compiler must fetch them again
// after every byte stored, since a byte store could be changing them. The
// rules are MemoryCursor's: reads outside give 0xFF, writes outside are
// dropped, and one made from a reading cursor (or a const one) only reads.
// Its buffer must keep its size while it is in use.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot {

class PinnedCursor {
public:
    // Reads only.
    explicit PinnedCursor(const MemoryCursor& cursor)
        : read_(cursor.buffer != nullptr ? cursor.buffer->data() : nullptr),
          size_(cursor.buffer != nullptr ? static_cast<int64_t>(cursor.buffer->size()) : 0),
          offset_(cursor.offset) {}
    // Writes too, when the cursor may.
    explicit PinnedCursor(MemoryCursor& cursor) : PinnedCursor(static_cast<const MemoryCursor&>(cursor)) {
        if (cursor.writable != nullptr) write_ = cursor.writable->data();
    }

    int32_t Offset() const { return offset_; }

    uint8_t Byte(int32_t k) const {
        const int64_t p = int64_t{offset_} + k;
        return Inside(p) ? read_[p] : 0xFF;
    }
    uint8_t NextByte() {
        const uint8_t b = Byte(0);
        offset_ = AdvanceOffset(offset_, 1);
        return b;
    }
    uint16_t NextWordBE() {
        const uint16_t hi = NextByte();
        const uint16_t lo = NextByte();
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    uint16_t NextWordLE() {
        const uint16_t lo = NextByte();
        const uint16_t hi = NextByte();
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    void Store(int32_t k, uint8_t value) {
        const int64_t p = int64_t{offset_} + k;
        if (write_ != nullptr && Inside(p)) write_[p] = value;
    }
    void StoreNext(uint8_t value) {
        Store(0, value);
        offset_ = AdvanceOffset(offset_, 1);
    }
    void Skip(int32_t n) { offset_ = AdvanceOffset(offset_, n); }

    // Whether bytes k to k + count - 1 are all inside: then a run of them can
    // be reached through ReadAt / WriteAt with no check per byte.
    bool Holds(int32_t k, int32_t count) const {
        const int64_t p = int64_t{offset_} + k;
        return count >= 0 && p >= 0 && p + count <= size_;
    }
    bool CanWrite(int32_t k, int32_t count) const { return write_ != nullptr && Holds(k, count); }
    // Whether a store to any of bytes 0 to count - 1 would be kept.
    bool CanWriteAnyOf(int32_t count) const {
        return write_ != nullptr && count > 0 && int64_t{offset_} + count > 0 && offset_ < size_;
    }
    bool SameBuffer(const PinnedCursor& other) const { return read_ == other.read_; }
    // Only for runs that Holds / CanWrite allowed.
    const uint8_t* ReadAt(int32_t k) const { return read_ + (int64_t{offset_} + k); }
    uint8_t* WriteAt(int32_t k) const { return write_ + (int64_t{offset_} + k); }

private:
    bool Inside(int64_t p) const { return static_cast<uint64_t>(p) < static_cast<uint64_t>(size_); }

    const uint8_t* read_;
    uint8_t* write_ = nullptr;
    int64_t size_;
    int32_t offset_;
};

}  // namespace quillot

#pragma once
// A position in one of the model's byte strings. Every read and write of the
// model goes through a cursor, so bad pointers and counts coming from a
// cartridge can never leave a buffer: reads outside give 0xFF, writes outside
// are dropped. A cursor made over const bytes only reads: its writes are
// dropped too.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillot {

using Bytes = std::vector<uint8_t>;

// Offsets advance with wrap-around rather than signed overflow, so a cursor
// sent to an absurd position by bad data stays a harmless outside position.
inline int32_t AdvanceOffset(int32_t offset, int32_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(n));
}

struct MemoryCursor {
    int32_t offset = 0;
    const Bytes* buffer = nullptr;  // not owned; what the cursor reads
    Bytes* writable = nullptr;      // the same bytes when the cursor may write them

    MemoryCursor() = default;
    MemoryCursor(const Bytes* buf, int32_t off) : offset(off), buffer(buf) {}
    MemoryCursor(Bytes* buf, int32_t off) : offset(off), buffer(buf), writable(buf) {}

    bool Inside(int64_t position) const {
        return buffer != nullptr && position >= 0 &&
               position < static_cast<int64_t>(buffer->size());
    }
    uint8_t Byte(int32_t k) const {
        const int64_t p = static_cast<int64_t>(offset) + k;
        return Inside(p) ? (*buffer)[static_cast<size_t>(p)] : 0xFF;
    }
    void Store(int32_t k, uint8_t value) {
        const int64_t p = static_cast<int64_t>(offset) + k;
        if (writable != nullptr && Inside(p)) (*writable)[static_cast<size_t>(p)] = value;
    }
    uint8_t NextByte() {
        const uint8_t b = Byte(0);
        offset = AdvanceOffset(offset, 1);
        return b;
    }
    uint16_t NextWordLE() {
        const uint16_t lo = NextByte();
        const uint16_t hi = NextByte();
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    uint16_t NextWordBE() {
        const uint16_t hi = NextByte();
        const uint16_t lo = NextByte();
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    void StoreNext(uint8_t value) {
        Store(0, value);
        offset = AdvanceOffset(offset, 1);
    }
    MemoryCursor Plus(int32_t n) const {
        MemoryCursor moved = *this;
        moved.offset = AdvanceOffset(offset, n);
        return moved;
    }
};

}  // namespace quillot

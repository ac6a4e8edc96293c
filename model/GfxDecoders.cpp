// The three graphics transfer formats: plain copy (mode 0), back-references
// into the output (modes 1 and 3) and masked fill (mode 2).

#include <cstring>

#include "Decoders.h"

namespace quillot {

namespace {

bool Holds(const MemoryCursor& cursor, int count) {
    return cursor.buffer != nullptr && cursor.offset >= 0 &&
           static_cast<int64_t>(cursor.offset) + count <= static_cast<int64_t>(cursor.buffer->size());
}

bool Misses(const MemoryCursor& cursor, int count) {
    return cursor.buffer == nullptr || static_cast<int64_t>(cursor.offset) + count <= 0 ||
           cursor.offset >= static_cast<int64_t>(cursor.buffer->size());
}

// Control bits taken most significant first, eight per control byte.
class MsbControl {
public:
    bool Next(MemoryCursor& src) {
        if (left_ == 0) {
            bits_ = src.NextByte();
            left_ = 8;
        }
        --left_;
        const bool bit = bits_ & 0x80;
        bits_ = static_cast<uint8_t>(bits_ << 1);
        return bit;
    }

private:
    uint8_t bits_ = 0;
    int left_ = 0;
};

}  // namespace

void GfxCopy(MemoryCursor& src, MemoryCursor& dst, int count) {
    if (count <= 0) return;
    // Whole-buffer copies between different buffers are the common case;
    // copies that land wholly outside their destination only move on.
    if (!Misses(dst, count)) {
        if (dst.writable != nullptr && src.buffer != dst.buffer && Holds(src, count) && Holds(dst, count)) {
            std::memcpy(dst.writable->data() + dst.offset, src.buffer->data() + src.offset,
                        static_cast<size_t>(count));
        } else {
            MemoryCursor from = src;
            MemoryCursor to = dst;
            for (int i = 0; i < count; ++i) to.StoreNext(from.NextByte());
        }
    }
    src = src.Plus(count);
    dst = dst.Plus(count);
}

void GfxLzDecode(MemoryCursor& src, MemoryCursor& dst, int count, bool longForm) {
    MsbControl control;
    int remaining = count;
    while (remaining > 0) {
        if (!control.Next(src)) {
            dst.StoreNext(src.NextByte());
            --remaining;
            continue;
        }
        int distance;
        int length;
        if (longForm) {
            const int u = src.NextByte();
            const int v = src.NextByte();
            distance = ((v & 7) << 8 | u) + 1;
            length = v >= 8 ? (v >> 3) + 2 : 0;
        } else {
            const int v = src.NextByte();
            distance = (v & 0x1F) + 1;
            length = v >= 0x20 ? (v >> 5) + 1 : 0;
        }
        if (length == 0) {
            const int n = src.NextByte();
            length = n == 0 ? 256 : n;
        }
        // Byte by byte from the output itself, so an overlapping copy repeats.
        for (int i = 0; i < length; ++i) {
            dst.StoreNext(dst.Byte(-distance));
            if (--remaining == 0) return;
        }
    }
}

void GfxMaskDecode(MemoryCursor& src, MemoryCursor& dst, int count) {
    int remaining = count;
    while (remaining > 0) {
        const uint16_t mask = src.NextWordBE();
        const int block = remaining < 16 ? remaining : 16;
        if (mask == 0) {
            GfxCopy(src, dst, block);
        } else {
            const uint8_t fill = src.NextByte();
            for (int i = 0; i < block; ++i)
                dst.StoreNext((mask & (0x8000 >> i)) ? fill : src.NextByte());
        }
        remaining -= 16;
    }
}

}  // namespace quillot

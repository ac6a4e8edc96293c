// The three graphics transfer formats: plain copy (mode 0), back-references
// into the output (modes 1 and 3) and masked fill (mode 2).

#include <algorithm>
#include <cstring>

#include "model/Decoders.h"

namespace quillot {

namespace {

// Control bits taken most significant first, eight per control byte.
class MsbControl {
public:
    bool Next(PinnedCursor& src) {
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

void LzDecode(PinnedCursor& src, PinnedCursor& dst, int count, bool longForm) {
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
        const int run = std::min(length, remaining);
        if (dst.CanWrite(-distance, distance + run)) {
            uint8_t* to = dst.WriteAt(0);
            for (int i = 0; i < run; ++i) to[i] = to[i - distance];
            dst.Skip(run);
        } else {
            for (int i = 0; i < run; ++i) dst.StoreNext(dst.Byte(-distance));
        }
        remaining -= run;
    }
}

void MaskDecode(PinnedCursor& src, PinnedCursor& dst, int count) {
    int remaining = count;
    while (remaining > 0) {
        const uint16_t mask = src.NextWordBE();
        const int block = remaining < 16 ? remaining : 16;
        if (mask == 0) {
            CopyRun(src, dst, block);
        } else {
            const uint8_t fill = src.NextByte();
            for (int i = 0; i < block; ++i)
                dst.StoreNext((mask & (0x8000 >> i)) ? fill : src.NextByte());
        }
        remaining -= 16;
    }
}

// Runs a decoder over pinned forms of the two cursors, then moves the
// cursors on as far as it went.
template <class Decode>
void Pinned(MemoryCursor& src, MemoryCursor& dst, Decode decode) {
    PinnedCursor in(src);
    PinnedCursor out(dst);
    decode(in, out);
    src.offset = in.Offset();
    dst.offset = out.Offset();
}

}  // namespace

void CopyRun(PinnedCursor& src, PinnedCursor& dst, int count) {
    if (count <= 0) return;
    if (dst.CanWrite(0, count) && src.Holds(0, count)) {
        if (!src.SameBuffer(dst)) {
            std::memcpy(dst.WriteAt(0), src.ReadAt(0), static_cast<size_t>(count));
        } else {
            // Forwards, byte by byte, as the engine copies within a buffer.
            const uint8_t* from = src.ReadAt(0);
            uint8_t* to = dst.WriteAt(0);
            for (int i = 0; i < count; ++i) to[i] = from[i];
        }
    } else if (dst.CanWriteAnyOf(count)) {
        // Partly outside: byte by byte, dropping what falls outside.
        PinnedCursor from = src;
        PinnedCursor to = dst;
        for (int i = 0; i < count; ++i) to.StoreNext(from.NextByte());
    }
    src.Skip(count);
    dst.Skip(count);
}

void GfxCopy(MemoryCursor& src, MemoryCursor& dst, int count) {
    Pinned(src, dst, [count](PinnedCursor& in, PinnedCursor& out) { CopyRun(in, out, count); });
}

void GfxLzDecode(MemoryCursor& src, MemoryCursor& dst, int count, bool longForm) {
    Pinned(src, dst, [&](PinnedCursor& in, PinnedCursor& out) { LzDecode(in, out, count, longForm); });
}

void GfxMaskDecode(MemoryCursor& src, MemoryCursor& dst, int count) {
    Pinned(src, dst, [count](PinnedCursor& in, PinnedCursor& out) { MaskDecode(in, out, count); });
}

}  // namespace quillot

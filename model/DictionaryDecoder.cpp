// Tileset layout streams: literals and references into a dictionary in the
// cartridge, control bits least significant first.

#include "model/Decoders.h"
#include "model/GameData.h"

namespace quillot {

namespace {

bool Decode(const GameData& game, PinnedCursor& src, PinnedCursor& dst, int size, int dictBank,
            int dictBase, bool longForm) {
    int remaining = size;
    uint8_t control = 0;
    int left = 0;
    while (remaining > 0) {
        if (left == 0) {
            control = src.NextByte();
            left = 8;
        }
        const bool reference = control & 1;
        control = static_cast<uint8_t>(control >> 1);
        --left;
        // A clear bit is one literal byte, a set bit a reference.
        if (!reference) {
            dst.StoreNext(src.NextByte());
            if (--remaining == 0) return true;
            continue;
        }
        int length;
        int offset;
        if (longForm) {
            length = src.NextByte();
            offset = src.NextWordLE();
        } else {
            // The short form packs both into one word: 0x3012 means length 3, offset 0x012.
            const uint16_t w = src.NextWordLE();
            length = w >> 12;
            offset = w & 0x0FFF;
        }
        const int64_t start = int64_t{dictBase} + offset;
        // The engine reads the dictionary through the switchable window only.
        if (start + length > 0x8000) return false;
        PinnedCursor from(game.At(static_cast<unsigned>(dictBank), start));
        // The last reference may be longer than the space left, so it is cut to keep within size.
        const int copied = length < remaining ? length : remaining;
        CopyRun(from, dst, copied);
        remaining -= copied;
    }
    return true;
}

}  // namespace

bool DictionaryDecode(const GameData& game, MemoryCursor& src, MemoryCursor& dst, int size,
                      int dictBank, int dictBase, bool longForm) {
    PinnedCursor in(src);
    PinnedCursor out(dst);
    const bool whole = Decode(game, in, out, size, dictBank, dictBase, longForm);
    // The decoding advanced only the pinned cursors, so both positions are handed back, after a
    // failure too.
    src.offset = in.Offset();
    dst.offset = out.Offset();
    return whole;
}

}  // namespace quillot

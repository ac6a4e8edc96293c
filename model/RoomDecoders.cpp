// Room layout streams: raw and masked fill for small rooms, a dictionary
// coder for large rooms. Each fills every cell of the layout in row order.

#include "model/Decoders.h"

namespace quillot {

namespace {

size_t CellCount(const IndexedImage& layout) {
    return static_cast<size_t>(layout.Width()) * static_cast<size_t>(layout.Height());
}

// The layout's pixels are one row-major block.
uint8_t* Cells(IndexedImage& layout) { return layout.Empty() ? nullptr : layout.Row(0); }

}  // namespace

void RoomRawDecode(MemoryCursor& src, IndexedImage& layout) {
    uint8_t* cells = Cells(layout);
    const size_t count = CellCount(layout);
    for (size_t i = 0; i < count; ++i) cells[i] = src.NextByte();
}

void RoomMaskDecode(MemoryCursor& src, IndexedImage& layout, bool wordControl) {
    uint8_t* cells = Cells(layout);
    const size_t count = CellCount(layout);
    uint8_t fill = 0;  // kept across all-literal control units, which read none
    unsigned control = 0;
    int left = 0;
    for (size_t i = 0; i < count; ++i) {
        if (left == 0) {
            control = wordControl ? src.NextWordLE() : src.NextByte();
            left = wordControl ? 16 : 8;
            if (control != 0) fill = src.NextByte();
        }
        const bool filled = control & 1;
        control >>= 1;
        --left;
        cells[i] = filled ? fill : src.NextByte();
    }
}

void RoomDictionaryDecode(MemoryCursor& src, const MemoryCursor& dictionary, IndexedImage& layout) {
    uint8_t* cells = Cells(layout);
    const size_t count = CellCount(layout);
    uint8_t control = 0;
    int left = 0;
    size_t i = 0;
    while (i < count) {
        if (left == 0) {
            control = src.NextByte();
            left = 8;
        }
        const bool reference = control & 1;
        control = static_cast<uint8_t>(control >> 1);
        --left;
        if (!reference) {
            cells[i++] = src.NextByte();
            continue;
        }
        const uint16_t w = src.NextWordLE();
        const int length = (w >> 12) + 3;
        const int offset = w & 0x0FFF;
        for (int k = 0; k < length && i < count; ++k) cells[i++] = dictionary.Byte(offset + k);
    }
}

}  // namespace quillot

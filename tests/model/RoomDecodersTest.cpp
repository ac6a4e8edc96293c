// Room layout streams: raw, masked fill with byte or word control, and the
// large-room dictionary coder.

#include <gtest/gtest.h>

#include "model/Decoders.h"

namespace quillot {
namespace {

// Feeds small hand-made streams to the room layout decoders and compares the cells they write with
// values worked out in advance. A test wraps its bytes in a MemoryCursor at offset 0, decodes into
// an IndexedImage and reads the cells back row by row; some also check the cursor's offset, to see
// how much was consumed. Sequence makes rising bytes that wrap at 256, so a cell's value shows
// which byte it came from.
Bytes Cells(const IndexedImage& layout) { return layout.Pixels(); }

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Sequence(size_t length, int start) {
    Bytes out(length);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(start + i);
    return out;
}

TEST(RoomDecoders, RawFillsRowsLeftToRight) {
    Bytes stream = Sequence(80, 1);
    MemoryCursor src(&stream, 0);
    IndexedImage layout(10, 8);
    RoomRawDecode(src, layout);
    EXPECT_EQ(layout.At(0, 0), 1);
    EXPECT_EQ(layout.At(9, 0), 10);
    EXPECT_EQ(layout.At(0, 1), 11);
    EXPECT_EQ(layout.At(9, 7), 80);
    EXPECT_EQ(src.offset, 80);
}

struct MaskCase {
    std::string name;
    bool wordControl;
    Bytes stream;
    Bytes expectedStart;  // the first cells
};

// A set control bit writes the fill byte and a clear bit takes the next literal: with control 03
// and fill 55, bits 0 and 1 give two 55s and the other six take 1 to 6.
TEST(RoomDecoders, MaskedFill) {
    const MaskCase cases[] = {
        {"byte control 0: eight literals, no fill byte", false, Concat({{0x00}, Sequence(8, 1), {0x00}, Sequence(8, 9)}),
         Sequence(16, 1)},
        {"byte control FF then 12: eight fills", false, {0xFF, 0x12, 0x00, 7}, Concat({Bytes(8, 0x12), {7}})},
        {"byte control least significant bit first", false, {0x03, 0x55, 1, 2, 3, 4, 5, 6},
         {0x55, 0x55, 1, 2, 3, 4, 5, 6}},
        {"word control 0003, little-endian, low bit first: two fills, fourteen literals", true,
         Concat({{0x03, 0x00, 0x77}, Sequence(14, 1)}), Concat({{0x77, 0x77}, Sequence(14, 1)})},
        {"word control 0: sixteen literals", true, Concat({{0x00, 0x00}, Sequence(16, 0x30)}), Sequence(16, 0x30)},
        {"stream cut short reads FF", true, {}, Bytes(16, 0xFF)},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = c.stream;
        MemoryCursor src(&stream, 0);
        IndexedImage layout(10, 8);
        // No stream here holds EE and reads past the end give FF, so an EE left over is a cell the
        // decoder skipped.
        layout.Fill(0xEE);
        RoomMaskDecode(src, layout, c.wordControl);
        const Bytes cells = Cells(layout);
        EXPECT_EQ(Bytes(cells.begin(), cells.begin() + static_cast<long>(c.expectedStart.size())), c.expectedStart);
        for (uint8_t cell : cells) EXPECT_NE(cell, 0xEE) << "cell left unwritten";
    }
}

// A reference word has the offset in its low twelve bits and the length less 3 in its top four, so
// F000 copies 15 + 3 = 18 bytes. Word 0FFE reads FFE, FFF and 1000, the last past the dictionary's
// end and so FF.
TEST(RoomDecoders, LargeRoomReferencesCopyFromTheDictionary) {
    Bytes dictionaryBytes = Sequence(0x1000, 0);
    const MemoryCursor dictionary(&dictionaryBytes, 0);
    struct Case {
        std::string name;
        Bytes stream;
        Bytes expectedStart;
    } cases[] = {
        {"word 0005: 3 bytes from offset 5", {0x01, 0x05, 0x00, 0x99}, {5, 6, 7, 0x99}},
        {"word F000: 18 bytes from offset 0", {0x01, 0x00, 0xF0, 0x42}, Concat({Sequence(18, 0), {0x42}})},
        {"offsets are 12 bits and read on past the offset", {0x01, 0xFE, 0x0F}, {0xFE, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = c.stream;
        MemoryCursor src(&stream, 0);
        IndexedImage layout(16, 11);
        RoomDictionaryDecode(src, dictionary, layout);
        const Bytes cells = Cells(layout);
        EXPECT_EQ(Bytes(cells.begin(), cells.begin() + static_cast<long>(c.expectedStart.size())), c.expectedStart);
    }
}

TEST(RoomDecoders, LargeRoomStopsAtTheLastCell) {
    // Ten references of 18 cells each would write 180 cells; only 176 exist,
    // and the stream is read no further than the tenth reference.
    Bytes dictionaryBytes(0x1000, 0x21);
    const MemoryCursor dictionary(&dictionaryBytes, 0);
    Bytes stream{0xFF, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0,
                 0x00, 0xF0, 0xFF, 0x00, 0xF0, 0x00, 0xF0, 0xAB};
    MemoryCursor src(&stream, 0);
    IndexedImage layout(16, 11);
    RoomDictionaryDecode(src, dictionary, layout);
    EXPECT_EQ(Cells(layout), Bytes(176, 0x21));
    // Nine references fill 162 cells and the tenth the last 14. That takes 1 + 8 * 2 bytes, then 1
    // + 2 * 2, which is 22 and leaves AB unread.
    EXPECT_EQ(src.offset, 22);
}

TEST(RoomDecoders, EmptyLayoutsReadNothing) {
    Bytes stream{1, 2, 3};
    MemoryCursor src(&stream, 0);
    IndexedImage empty;
    RoomRawDecode(src, empty);
    RoomMaskDecode(src, empty, true);
    // The stream doubles as the dictionary, since with no cells to fill neither may be read.
    RoomDictionaryDecode(src, src, empty);
    EXPECT_EQ(src.offset, 0);
}

}  // namespace
}  // namespace quillot

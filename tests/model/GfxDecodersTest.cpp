// The graphics stream formats against hand-written streams: plain copy,
// back-references in both forms and masked fill.

#include <gtest/gtest.h>

#include <string>

#include "model/Decoders.h"

namespace quillot {
namespace {

// Runs the plain copy, the two back-reference forms and the masked fill over short streams whose
// output can be worked out by hand. Each test lays a source cursor over the stream and a
// destination cursor over a prepared buffer, decodes a given count of bytes, and compares the
// whole result. Bytes of 0xEE mark what must stay untouched. Most tests also check that the
// destination cursor moved by the full count, even where bytes were dropped.
enum class Mode { Copy, LzShort, Mask, LzLong };

struct GfxCase {
    std::string name;
    Mode mode;
    Bytes stream;
    Bytes before;  // destination bytes ahead of the output position
    // Bytes of output to produce, not bytes of stream to read; decoding may stop in the middle of
    // a reference.
    int count;
    Bytes expected;
};

// Cycles through the pattern, which is what a back-reference as far back as the pattern is long
// produces. The pattern must not be empty, since its size is the divisor.
Bytes Repeat(const Bytes& pattern, size_t length) {
    Bytes out;
    for (size_t i = 0; i < length; ++i) out.push_back(pattern[i % pattern.size()]);
    return out;
}

// Values wrap at 256, so Sequence(2048, 3) begins with 3 and repeats every 256 bytes.
Bytes Sequence(size_t length, int start = 0) {
    Bytes out(length);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(start + i);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

const Bytes kSixLiterals{1, 2, 3, 4, 5, 6};

// A control byte is read from its high bit down, 0 for a literal and 1 for a reference, so 0x02
// means six literals and then a reference. In the short form the low five bits are the distance
// less 1 and the top three the length less 1: 0xE5 gives distance 6, length 8. If the top three
// are zero, the next byte is the length, and 0 there means 256.
std::vector<GfxCase> Cases() {
    // In the long form the distance less 1 has its low eight bits in the first byte and three more
    // in the low bits of the second: 10 0B gives 0x310 + 1 = 785. The top five bits are the length
    // less 2, or zero when a third byte holds the length. A mask covers 16 bytes; set bits take
    // the fill byte, which is in the stream only when the mask is not zero.
    return {
        {"copy", Mode::Copy, {9, 8, 7, 6}, {}, 3, {9, 8, 7}},
        {"copy past the stream's end reads FF", Mode::Copy, {9}, {}, 3, {9, 0xFF, 0xFF}},
        {"short: literals only", Mode::LzShort, Concat({{0x00}, Sequence(8, 1)}), {}, 8, Sequence(8, 1)},
        {"short: E5 is distance 6, length 8", Mode::LzShort, Concat({{0x02}, kSixLiterals, {0xE5}}), {}, 14,
         Repeat(kSixLiterals, 14)},
        {"short: 05 00 is distance 6, length 256", Mode::LzShort, Concat({{0x02}, kSixLiterals, {0x05, 0x00}}),
         {}, 262, Repeat(kSixLiterals, 262)},
        {"short: 05 03 is distance 6, length 3", Mode::LzShort,
         Concat({{0x02}, kSixLiterals, {0x05, 0x03, 0x77}}), {}, 10,
         Concat({kSixLiterals, {1, 2, 3}, {0x77}})},
        {"short: distance 1 repeats the last byte", Mode::LzShort, {0x40, 0xAA, 0x80}, {}, 6, Bytes(6, 0xAA)},
        {"count ends inside a reference", Mode::LzShort, Concat({{0x02}, kSixLiterals, {0xE5}}), {}, 9,
         Repeat(kSixLiterals, 9)},
        {"reference reaches into earlier output and before the buffer", Mode::LzShort, {0x80, 0xE5},
         {0x11, 0x22}, 8, {0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x22, 0xFF, 0xFF}},
        {"long: 10 0B is distance 785, length 3", Mode::LzLong, {0x80, 0x10, 0x0B}, Sequence(800), 3,
         {15, 16, 17}},
        {"long: FF 07 00 is distance 2048, length 256", Mode::LzLong, {0x80, 0xFF, 0x07, 0x00}, Sequence(2048, 3),
         256, Sequence(256, 3)},
        {"long: 00 F8 is distance 1, length 33", Mode::LzLong, {0x40, 0x5A, 0x00, 0xF8}, {}, 34, Bytes(34, 0x5A)},
        {"stream cut short decodes FF items", Mode::LzShort, {}, {}, 16, Bytes(16, 0xFF)},
        {"mask C000, big-endian, high bit first: two fills of 00", Mode::Mask,
         Concat({{0xC0, 0x00, 0x00}, Sequence(14, 1)}), {}, 16, Concat({{0x00, 0x00}, Sequence(14, 1)})},
        {"mask 0 copies sixteen bytes and reads no fill", Mode::Mask, Concat({{0x00, 0x00}, Sequence(16, 0x40)}),
         {}, 16, Sequence(16, 0x40)},
        {"mask over two blocks", Mode::Mask,
         Concat({{0xFF, 0xFF, 0x99}, {0x00, 0x00}, Sequence(16, 0x20)}), {}, 32,
         Concat({Bytes(16, 0x99), Sequence(16, 0x20)})},
    };
}

TEST(GfxDecoders, HandWrittenStreams) {
    constexpr uint8_t kUntouched = 0xEE;
    for (const GfxCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Bytes stream = c.stream;
        Bytes destination = c.before;
        // Four bytes beyond the expected output make a write past the count visible.
        destination.resize(c.before.size() + c.expected.size() + 4, kUntouched);
        MemoryCursor src(&stream, 0);
        MemoryCursor dst(&destination, static_cast<int32_t>(c.before.size()));
        switch (c.mode) {
            case Mode::Copy: GfxCopy(src, dst, c.count); break;
            case Mode::LzShort: GfxLzDecode(src, dst, c.count, false); break;
            case Mode::Mask: GfxMaskDecode(src, dst, c.count); break;
            case Mode::LzLong: GfxLzDecode(src, dst, c.count, true); break;
        }
        const Bytes written(destination.begin() + static_cast<long>(c.before.size()),
                            destination.begin() + static_cast<long>(c.before.size() + c.expected.size()));
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(destination[c.before.size() + c.expected.size()], kUntouched) << "wrote past its count";
        EXPECT_EQ(dst.offset, static_cast<int32_t>(c.before.size()) + c.count);
    }
}

TEST(GfxDecoders, OutputBeyondTheDestinationIsDropped) {
    Bytes stream(64, 0x00);  // all literals, all zero
    Bytes destination(8, 0xEE);
    for (Mode mode : {Mode::Copy, Mode::LzShort, Mode::Mask, Mode::LzLong}) {
        MemoryCursor src(&stream, 0);
        // Starting at 4 in a buffer of 8, only the first four of the 32 bytes fit.
        MemoryCursor dst(&destination, 4);
        switch (mode) {
            case Mode::Copy: GfxCopy(src, dst, 32); break;
            case Mode::LzShort: GfxLzDecode(src, dst, 32, false); break;
            case Mode::Mask: GfxMaskDecode(src, dst, 32); break;
            case Mode::LzLong: GfxLzDecode(src, dst, 32, true); break;
        }
        EXPECT_EQ(destination.size(), 8u);
        EXPECT_EQ(destination[3], 0xEE);
    }
}

// Both cursors are taken by reference so that the caller can check how far the destination moved.
void Decode(Mode mode, MemoryCursor& src, MemoryCursor& dst, int count) {
    switch (mode) {
        case Mode::Copy: GfxCopy(src, dst, count); break;
        case Mode::LzShort: GfxLzDecode(src, dst, count, false); break;
        case Mode::Mask: GfxMaskDecode(src, dst, count); break;
        case Mode::LzLong: GfxLzDecode(src, dst, count, true); break;
    }
}

// Runs (copies, back-references, mask blocks) that start before the
// destination or end after it keep just the bytes that fall inside; a
// back-reference reading from outside reads FF.
TEST(GfxDecoders, RunsAcrossTheDestinationsEdgesKeepWhatFallsInside) {
    constexpr uint8_t E = 0xEE;
    // A dropped byte is lost to later references. From offset -2 the literal 0xAA falls outside,
    // the reference at distance 1 then reads 0xFF from there, and that value carries on into
    // offsets 0 to 3.
    const struct Case {
        const char* name;
        Mode mode;
        Bytes stream;
        int offset, count;
        Bytes expected;  // the eight destination bytes afterwards
    } cases[] = {
        {"copy from before the start", Mode::Copy, Sequence(8, 1), -3, 6, {4, 5, 6, E, E, E, E, E}},
        {"copy past the end", Mode::Copy, Sequence(8, 1), 6, 6, {E, E, E, E, E, E, 1, 2}},
        {"copy wholly before", Mode::Copy, Sequence(8, 1), -6, 6, Bytes(8, E)},
        {"copy wholly after", Mode::Copy, Sequence(8, 1), 8, 6, Bytes(8, E)},
        {"reference past the end", Mode::LzShort, {0x40, 0xAA, 0x80}, 5, 6, {E, E, E, E, E, 0xAA, 0xAA, 0xAA}},
        {"reference from before the start", Mode::LzShort, {0x40, 0xAA, 0x80}, -2, 6,
         {0xFF, 0xFF, 0xFF, 0xFF, E, E, E, E}},
        {"long reference past the end", Mode::LzLong, {0x40, 0x5A, 0x00, 0xF8}, 3, 34,
         {E, E, E, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}},
        {"mask block copy past the end", Mode::Mask, Concat({{0x00, 0x00}, Sequence(16, 0x40)}), 4, 16,
         {E, E, E, E, 0x40, 0x41, 0x42, 0x43}},
        {"mask fill from before the start", Mode::Mask, Concat({{0xFF, 0xFF, 0x99}}), -12, 16,
         {0x99, 0x99, 0x99, 0x99, E, E, E, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = c.stream;
        Bytes destination(8, E);
        MemoryCursor src(&stream, 0);
        MemoryCursor dst(&destination, c.offset);
        Decode(c.mode, src, dst, c.count);
        EXPECT_EQ(destination, c.expected);
        EXPECT_EQ(dst.offset, c.offset + c.count);
    }
}

// A destination made over const bytes is only read: every decoder moves on
// as far as its count and writes nothing, back-references included.
TEST(GfxDecoders, AReadingDestinationIsNeverWritten) {
    const Bytes stream = Concat({{0x02}, kSixLiterals, {0xE5}, Sequence(40, 0x30)});
    const Bytes original = Sequence(64, 0x80);
    for (Mode mode : {Mode::Copy, Mode::LzShort, Mode::Mask, Mode::LzLong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Bytes source = stream;
        const Bytes destination = original;
        MemoryCursor src(&source, 0);
        // The 32 bytes from offset 8 lie wholly inside the 64, so a write would be seen and not
        // merely dropped at an edge.
        MemoryCursor dst(&destination, 8);
        Decode(mode, src, dst, 32);
        EXPECT_EQ(destination, original);
        EXPECT_EQ(dst.offset, 8 + 32);
    }
}

TEST(GfxDecoders, CopyWithinOneBufferRepeatsLikeTheEngine) {
    // Source and destination overlapping in one buffer copy byte by byte.
    Bytes buffer{1, 2, 0, 0, 0, 0};
    MemoryCursor src(&buffer, 0);
    MemoryCursor dst(&buffer, 2);
    // Bytes 4 and 5 are read from offsets 2 and 3, which this same copy has just written. A copy
    // that saved the source first would leave them 0.
    GfxCopy(src, dst, 4);
    EXPECT_EQ(buffer, (Bytes{1, 2, 1, 2, 1, 2}));
}

TEST(GfxDecoders, CountsOfZeroOrLessWriteNothing) {
    Bytes stream{0x00, 0x12};
    Bytes destination(4, 0xEE);
    // The negative count guards against a loop that ends only when the remaining count is exactly
    // zero.
    for (int count : {0, -16}) {
        MemoryCursor src(&stream, 0);
        MemoryCursor dst(&destination, 0);
        GfxCopy(src, dst, count);
        GfxLzDecode(src, dst, count, false);
        GfxLzDecode(src, dst, count, true);
        GfxMaskDecode(src, dst, count);
        EXPECT_EQ(destination, Bytes(4, 0xEE));
    }
}

}  // namespace
}  // namespace quillot

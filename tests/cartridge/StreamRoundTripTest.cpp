// Every stream the builder writes decodes, through the model's own decoders,
// to exactly the data it was made from; and the encoders really compress.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "model/Decoders.h"
#include "model/GameData.h"
#include "tests/cartbuilder/DictionaryEncoder.h"
#include "tests/cartbuilder/GfxEncoders.h"
#include "tests/cartbuilder/RoomEncoders.h"
#include "tests/support/TestData.h"

namespace quillot::cart {
namespace {

using test::RandomBytes;
using test::StructuredBytes;

// Encodes known bytes with a test-side encoder, decodes the stream with the model's decoder into a
// zeroed buffer or image, and compares the result with the input. Graphics streams go through
// DecodeGfx, dictionary streams through DictionaryBench, and room streams straight into an
// IndexedImage. Comparing bytes alone would not show which branches ran, so the encoders also fill
// in statistics, and the tests check these for the item forms a case must or must not contain.
// Several tests also check where the source cursor stops, or that the stream stays below a size
// limit.
Bytes DecodeGfx(const Bytes& stream, int count, GfxMode mode) {
    // One cursor type serves for both reading and writing, so the const stream is copied into a
    // local buffer the cursor can point at.
    Bytes source = stream;
    // Sized up front, because the decoders write through a cursor. A byte that is never written
    // stays 0 and fails the comparison wherever the data is not 0.
    Bytes out(static_cast<size_t>(count), 0);
    MemoryCursor src(&source, 0), dst(&out, 0);
    switch (mode) {
        case GfxMode::Copy: GfxCopy(src, dst, count); break;
        case GfxMode::ShortLz: GfxLzDecode(src, dst, count, false); break;
        case GfxMode::LongLz: GfxLzDecode(src, dst, count, true); break;
        case GfxMode::Mask: GfxMaskDecode(src, dst, count); break;
    }
    // Catches a decoder that stops early or reads too far even when its output is right. It is an
    // EXPECT, so the output is still returned and compared.
    EXPECT_EQ(src.offset, static_cast<int32_t>(stream.size())) << "decoder did not consume the whole stream";
    return out;
}

struct LzCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    std::string name;
    // Called inside the test body, so listing the cases builds no data.
    std::function<Bytes()> data;
    bool longForm;
    // Filled by position in the cases: {false, true, 256} must give no compact references, {true,
    // false, 256} nothing but literals, and {false, false, 20} no explicit references.
    LzOptions options;
    std::function<void(const LzStats&)> check;  // which item forms must appear
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LzCase's namespace.
// Failures then show the case's name instead of the struct's raw bytes.
void PrintTo(const LzCase& c, std::ostream* os) { *os << c.name; }

class GfxLzRoundTrip : public ::testing::TestWithParam<LzCase> {};

// The flag given to the encoder also picks the decoder's mode, so the two cannot disagree about
// the form. The statistics are checked after the comparison, and a failure in one does not hide
// the other.
TEST_P(GfxLzRoundTrip, DecodesToTheSourceData) {
    const LzCase& c = GetParam();
    const Bytes data = c.data();
    LzStats stats;
    const Bytes stream = EncodeGfxLz(data, c.longForm, c.options, &stats);
    EXPECT_EQ(DecodeGfx(stream, static_cast<int>(data.size()), c.longForm ? GfxMode::LongLz : GfxMode::ShortLz),
              data);
    c.check(stats);
}

// For cases that promise nothing about the item forms, since matches in random bytes are a matter
// of chance.
const auto kAnyStats = [](const LzStats&) {};

// The two run cases follow from arithmetic: after one literal, 2047 of the 2048 equal bytes
// remain, which is seven references of 256 and one of 255, hence at least 7 of full length.
INSTANTIATE_TEST_SUITE_P(
    Forms, GfxLzRoundTrip,
    ::testing::Values(
        LzCase{"ShortRandom", [] { return RandomBytes(2048, 1); }, false, {}, kAnyStats},
        LzCase{"LongRandom", [] { return RandomBytes(2048, 2); }, true, {}, kAnyStats},
        LzCase{"ShortRandomFewValues", [] { return RandomBytes(2048, 3, 3); }, false, {},
               [](const LzStats& s) { EXPECT_GT(s.compactReferences, 0); }},
        LzCase{"ShortStructured", [] { return StructuredBytes(2048, 4); }, false, {},
               [](const LzStats& s) {
                   // Requiring all three item kinds makes this one stream pass through each of the
                   // decoder's branches.
                   EXPECT_GT(s.literals, 0);
                   EXPECT_GT(s.compactReferences, 0);
                   EXPECT_GT(s.explicitReferences, 0);
               }},
        LzCase{"LongStructured", [] { return StructuredBytes(2048, 5); }, true, {},
               [](const LzStats& s) {
                   EXPECT_GT(s.literals, 0);
                   EXPECT_GT(s.compactReferences, 0);
                   EXPECT_GT(s.explicitReferences, 0);
               }},
        LzCase{"ShortExplicitLengthsOnly", [] { return StructuredBytes(2048, 6); }, false,
               LzOptions{false, true, 256},
               [](const LzStats& s) {
                   // With explicit lengths forced, even a match short enough for the compact form
                   // has to carry its length separately.
                   EXPECT_EQ(s.compactReferences, 0);
                   EXPECT_GT(s.explicitReferences, 0);
               }},
        LzCase{"LongExplicitLengthsOnly", [] { return StructuredBytes(2048, 7); }, true,
               LzOptions{false, true, 256},
               [](const LzStats& s) {
                   EXPECT_EQ(s.compactReferences, 0);
                   EXPECT_GT(s.explicitReferences, 0);
               }},
        LzCase{"ShortRunOf2048GivesLength256", [] { return Bytes(2048, 0x5A); }, false, {},
               [](const LzStats& s) { EXPECT_GE(s.fullLengthReferences, 7); }},
        LzCase{"LongRunOf2048GivesLength256", [] { return Bytes(2048, 0xA5); }, true, {},
               [](const LzStats& s) { EXPECT_GE(s.fullLengthReferences, 7); }},
        LzCase{"LongFarDistance",
               [] {
                   // In random bytes the 48 repeated at the end are the one long match to expect.
                   // An explicit count of exactly 1 shows that the encoder took them whole instead
                   // of in pieces.
                   Bytes d = RandomBytes(2000, 8);
                   d.insert(d.end(), d.begin(), d.begin() + 48);  // 2000 back: beyond 1024, within 2048
                   return d;
               },
               true, {}, [](const LzStats& s) { EXPECT_EQ(s.explicitReferences, 1); }},
        LzCase{"ShortLiteralsOnly", [] { return StructuredBytes(512, 9); }, false, LzOptions{true, false, 256},
               [](const LzStats& s) {
                   // One literal per source byte, so 512 bytes give 512.
                   EXPECT_EQ(s.literals, 512);
                   EXPECT_EQ(s.compactReferences + s.explicitReferences, 0);
               }},
        LzCase{"LongCappedLengths", [] { return Bytes(1024, 1); }, true, LzOptions{false, false, 20},
               [](const LzStats& s) { EXPECT_EQ(s.explicitReferences, 0); }},
        LzCase{"ShortSixteenBytes", [] { return RandomBytes(16, 10); }, false, {}, kAnyStats}),
    [](const auto& info) { return info.param.name; });

// Encodes data against a known history, then decodes it once with that history in front of the
// output and once with zeros there. Only the first may give the data back, which proves that the
// decoder really reads what the destination held. The parameterised tests run as
// Forms/GfxLzRoundTrip, so this plain TEST does not clash with them.
TEST(GfxLzRoundTrip, ReferencesReachIntoWhatTheDestinationHeld) {
    for (bool longForm : {false, true}) {
        SCOPED_TRACE(longForm ? "long form" : "short form");
        const Bytes before = StructuredBytes(3000, 17);
        // The first 20 bytes can therefore be copied from 20 back, before the output has any bytes
        // of its own.
        Bytes data(before.end() - 20, before.end());  // repeats the bytes just before the output
        const Bytes tail = StructuredBytes(500, 18);
        data.insert(data.end(), tail.begin(), tail.end());
        LzStats stats;
        const Bytes stream = EncodeGfxLzAfter(before, data, longForm, {}, &stats);
        // The second pass depends on this: without a reference into the history, the zeroed buffer
        // would decode to the same data.
        EXPECT_GT(stats.priorReferences, 0);
        for (bool sameHistory : {true, false}) {
            Bytes source = stream;
            Bytes out = before;
            // Clears the history but keeps its 3000 bytes, so the output starts at the same offset
            // in both passes.
            if (!sameHistory) std::fill(out.begin(), out.end(), 0);
            out.resize(before.size() + data.size(), 0);
            // Starts at 3000, not 0, which leaves room for references to step back into the
            // history.
            MemoryCursor src(&source, 0), dst(&out, static_cast<int32_t>(before.size()));
            GfxLzDecode(src, dst, static_cast<int>(data.size()), longForm);
            const Bytes got(out.begin() + static_cast<std::ptrdiff_t>(before.size()), out.end());
            // Compares two bools: the data must match with the true history and must differ with
            // the zeroed one.
            EXPECT_EQ(got == data, sameHistory);
        }
    }
}

// A stream of nothing but literals would also survive a round trip, so size is tested separately.
// For 2048 bytes the short form must stay under 1536 and the long form under 1024.
TEST(GfxLzEncoder, CompressesTileLikeData) {
    const Bytes data = StructuredBytes(2048, 11);
    EXPECT_LT(EncodeGfxLz(data, false).size(), data.size() * 3 / 4);
    EXPECT_LT(EncodeGfxLz(data, true).size(), data.size() / 2);
}

TEST(GfxMaskRoundTrip, RandomAndStructuredDataInBothBlockForms) {
    struct Case {
        const char* name;
        Bytes data;
        MaskOptions options;
        // 1 demands at least one raw block and 0 forbids them.
        int wantRaw;  // -1: either
        // Exact in both directions: false means that no fill block may appear.
        bool wantFill;
    };
    // Together the cases cover streams with both kinds of block, with raw blocks alone, and with
    // fill blocks alone, as for the flat data.
    const Case cases[] = {
        {"random", RandomBytes(2048, 12), {}, 1, true},
        {"few values", RandomBytes(2048, 13, 4), {}, 0, true},
        {"structured", StructuredBytes(2048, 14), {}, -1, true},
        {"raw only", StructuredBytes(512, 15), MaskOptions{true}, 1, false},
        {"flat", Bytes(256, 0), {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskStats stats;
        const Bytes stream = EncodeGfxMask(c.data, c.options, &stats);
        EXPECT_EQ(DecodeGfx(stream, static_cast<int>(c.data.size()), GfxMode::Mask), c.data);
        if (c.wantRaw >= 0) {
EXPECT_EQ(stats.rawBlocks > 0, c.wantRaw == 1);
}
        EXPECT_EQ(stats.fillBlocks > 0, c.wantFill);
    }
}

TEST(GfxCopyRoundTrip, CopiesTheData) {
    const Bytes data = RandomBytes(2048, 16);
    EXPECT_EQ(DecodeGfx(EncodeGfx(GfxMode::Copy, data), 2048, GfxMode::Copy), data);
}

// The dictionary lives in the image at bank 2 from `base`; the stream and
// the output are buffers of their own.
struct DictionaryBench {
    // Three banks of 0x4000 bytes, so bank 2 is the last and ends where the image ends. Declared
    // before the GameData attached to it, and so destroyed after it.
    Bytes image = Bytes(0x4000 * 3, 0);
    GameData game;
    // The base is an address in the window 0x4000 to 0x7FFF; taking off 0x4000 gives the offset
    // within the bank. Base 0x5000 lands at 0x8000 + 0x1000 = 0x9000 in the image. The dictionary
    // may hold at most 0x8000 - base bytes, and the caller trims it to that.
    DictionaryBench(const Bytes& dictionary, int base) {
        std::copy(dictionary.begin(), dictionary.end(), image.begin() + 2 * 0x4000 + (base - 0x4000));
        game.Attach(image);
    }
    // Takes the base again, and it must be the one given to the constructor. The result is the
    // decoder's own success flag; the output is resized and cleared first, so earlier contents do
    // not matter.
    bool Decode(const Bytes& stream, Bytes& out, int size, int base, bool longForm) {
        Bytes source = stream;
        out.assign(static_cast<size_t>(size), 0);
        MemoryCursor src(&source, 0), dst(&out, 0);
        return DictionaryDecode(game, src, dst, size, 2, base, longForm);
    }
};

TEST(DictionaryRoundTrip, BothFormsOnRandomAndStructuredData) {
    struct Case {
        const char* name;
        Bytes dictionary;
        Bytes data;
        bool longForm;
        int base;
        DictionaryOptions options;
        bool wantReferences;
    };
    const Bytes dict = StructuredBytes(0x3000, 20);
    // Six pieces of 200 bytes make 1200 bytes of data.
    Bytes fromDict;  // pieces of the dictionary, some beyond the short form's reach
    for (int at : {0x10, 0x800, 0xFF0, 0x1800, 0x2F00, 0x40})
        fromDict.insert(fromDict.end(), dict.begin() + at, dict.begin() + at + 200);
    const Case cases[] = {
        {"short, random data", dict, RandomBytes(700, 21), false, 0x4000, {}, false},
        {"long, random data", dict, RandomBytes(700, 22), true, 0x4000, {}, false},
        {"short, dictionary pieces", dict, fromDict, false, 0x4000, {}, true},
        {"long, dictionary pieces", dict, fromDict, true, 0x4000, {}, true},
        {"long, near the window end", dict, fromDict, true, 0x5000, {}, true},
        {"short, literals only", dict, fromDict, false, 0x4000, DictionaryOptions{true, 0}, false},
        {"long, empty references", dict, fromDict, true, 0x4000, DictionaryOptions{false, 5}, true},
        {"short, empty references", dict, fromDict, false, 0x4000, DictionaryOptions{false, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What is left of the window after the base: 0x4000 bytes from 0x4000, and 0x3000 from
        // 0x5000, which is exactly the dictionary's size. The encoder gets the same limit, so it
        // can't refer past the window's end.
        const int room = 0x8000 - c.base;
        DictionaryStats stats;
        const Bytes stream = EncodeDictionaryStream(c.data, c.dictionary, c.longForm, room, c.options, &stats);
        DictionaryBench bench(Bytes(c.dictionary.begin(), c.dictionary.begin() + std::min<size_t>(room, c.dictionary.size())),
                              c.base);
        Bytes out;
        EXPECT_TRUE(bench.Decode(stream, out, static_cast<int>(c.data.size()), c.base, c.longForm));
        EXPECT_EQ(out, c.data);
        EXPECT_EQ(stats.references > 0, c.wantReferences);
        // Zero means that no empty references were asked for, so there is nothing to count.
        if (c.options.emptyReferenceEvery > 0) {
EXPECT_GT(stats.emptyReferences, 0);
}
        // The 1200 bytes of pieces must shrink below 300. The short form is not held to this, as
        // its references stop at 15 bytes and can't reach all the pieces.
        if (c.wantReferences && c.longForm) {
EXPECT_LT(stream.size(), c.data.size() / 4);
}
        EXPECT_LE(stats.longestReference, c.longForm ? 255 : 15);
    }
}

// Takes 255 bytes, the longest reference the long form may use, from 0x2000 into the dictionary.
// The long form must cover them with a single reference and the short form must find none. Random
// bytes make a second copy at a lower offset, which the short form could use, very unlikely.
TEST(DictionaryRoundTrip, LongFormReachesPastTheShortFormsOffsets) {
    const Bytes dict = RandomBytes(0x3000, 23);
    const Bytes data(dict.begin() + 0x2000, dict.begin() + 0x2000 + 255);
    DictionaryStats shortStats, longStats;
    // Run for its statistics; the stream itself is not needed.
    EncodeDictionaryStream(data, dict, false, 0x4000, {}, &shortStats);
    const Bytes stream = EncodeDictionaryStream(data, dict, true, 0x4000, {}, &longStats);
    EXPECT_EQ(shortStats.references, 0);
    EXPECT_EQ(longStats.references, 1);
    EXPECT_EQ(longStats.longestReference, 255);
    DictionaryBench bench(dict, 0x4000);
    Bytes out;
    EXPECT_TRUE(bench.Decode(stream, out, 255, 0x4000, true));
    EXPECT_EQ(out, data);
}

TEST(SmallRoomRoundTrip, EveryModeOnRandomAndStructuredRooms) {
    Bytes framed(80, 0x11);  // a grass room with a border and a sign
    // Cells 0 to 9 are the top row and 70 to 79 the bottom row of the 10 by 8 room.
    for (int x = 0; x < 10; ++x) framed[x] = framed[70 + x] = 0x20;
    framed[33] = 0x40;
    const Bytes rooms[] = {RandomBytes(80, 30), RandomBytes(80, 31, 3), framed, Bytes(80, 7)};
    struct Mode {
        SmallRoomMode mode;
        // Has to agree with the mode, because the decoder is told only the unit's width. Both word
        // modes share one decoding path.
        bool word;
        RoomMaskOptions options;
    };
    const Mode modes[] = {{SmallRoomMode::ByteMask, false, {}},
                          {SmallRoomMode::WordMask, true, {}},
                          {SmallRoomMode::WordMaskAlt, true, {}},
                          {SmallRoomMode::ByteMask, false, RoomMaskOptions{true}},
                          {SmallRoomMode::WordMask, true, RoomMaskOptions{true}}};
    for (const Bytes& cells : rooms) {
        // Raw rooms have a decoder of their own, so they are checked apart from the mask modes
        // below.
        Bytes raw = EncodeSmallRoom(cells, SmallRoomMode::Raw);
        IndexedImage layout(10, 8);
        MemoryCursor rawSrc(&raw, 0);
        RoomRawDecode(rawSrc, layout);
        EXPECT_EQ(layout.Pixels(), std::vector<uint8_t>(cells.begin(), cells.end()));
        for (const Mode& m : modes) {
            RoomMaskStats stats;
            Bytes stream = EncodeSmallRoom(cells, m.mode, m.options, &stats);
            IndexedImage decoded(10, 8);
            MemoryCursor src(&stream, 0);
            RoomMaskDecode(src, decoded, m.word);
            EXPECT_EQ(decoded.Pixels(), std::vector<uint8_t>(cells.begin(), cells.end()));
            // Shows that no mask, fill or cell byte was left over or read twice.
            EXPECT_EQ(src.offset, static_cast<int32_t>(stream.size()));
            if (m.options.literalsOnly) {
EXPECT_EQ(stats.fillUnits, 0);
}
        }
    }
    RoomMaskStats stats;
    EXPECT_LT(EncodeSmallRoom(framed, SmallRoomMode::ByteMask, {}, &stats).size(), 40u);
    // A byte mask covers 8 cells, so 80 cells make 10 units. Each unit repeats a border or grass
    // value, even the one from 32 to 39 that holds the sign, so all ten use a fill.
    EXPECT_EQ(stats.fillUnits, 10);
}

TEST(SmallRoomRoundTrip, MixedUnitsKeepTheirOrder) {
    // Units with and without a fill byte alternate: the decoder must fetch
    // a fill byte only after a non-zero unit.
    Bytes cells = RandomBytes(80, 32);
    // Sixteen equal cells from 16 to 31 are one whole word unit, or two byte units.
    for (int i = 16; i < 32; ++i) cells[static_cast<size_t>(i)] = 9;
    // Cells 48 to 55 are one byte unit but just half of the word unit from 48 to 63. In word form
    // that unit has to mix a fill with literal cells.
    for (int i = 48; i < 56; ++i) cells[static_cast<size_t>(i)] = 4;
    for (bool word : {false, true}) {
        RoomMaskStats stats;
        Bytes stream = EncodeSmallRoom(cells, word ? SmallRoomMode::WordMask : SmallRoomMode::ByteMask, {}, &stats);
        EXPECT_GT(stats.fillUnits, 0);
        EXPECT_GT(stats.literalUnits, 0);
        IndexedImage decoded(10, 8);
        MemoryCursor src(&stream, 0);
        RoomMaskDecode(src, decoded, word);
        EXPECT_EQ(decoded.Pixels(), std::vector<uint8_t>(cells.begin(), cells.end()));
    }
}

TEST(LargeRoomRoundTrip, RandomAndStructuredRooms) {
    Bytes dictionary = RandomBytes(kRoomDictionarySize, 40, 8);
    Bytes structured;
    for (int row = 0; row < 11; ++row) {
        // Row 1 comes from 592 and row 6 from 16 * (222 % 200) = 352; the remainder keeps each row
        // within the first 3200 bytes. Neighbouring rows come from places far apart, so a match
        // does not simply run on into the next row.
        const int at = 16 * ((row * 37) % 200);
        structured.insert(structured.end(), dictionary.begin() + at, dictionary.begin() + at + 16);
    }
    struct Case {
        const char* name;
        Bytes cells;
        LargeRoomOptions options;
        bool wantReferences;
    };
    const Case cases[] = {
        {"random", RandomBytes(176, 41), {}, false},
        {"rows from the dictionary", structured, {}, true},
        {"few values", RandomBytes(176, 42, 2), {}, true},
        {"literals only", structured, LargeRoomOptions{true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LargeRoomStats stats;
        Bytes stream = EncodeLargeRoom(c.cells, dictionary, c.options, &stats);
        IndexedImage decoded(16, 11);
        // The decoder must get the dictionary the encoder used, from its start, because references
        // are resolved against it.
        MemoryCursor src(&stream, 0), dict(&dictionary, 0);
        RoomDictionaryDecode(src, dict, decoded);
        EXPECT_EQ(decoded.Pixels(), std::vector<uint8_t>(c.cells.begin(), c.cells.end()));
        EXPECT_EQ(stats.references > 0, c.wantReferences);
        EXPECT_LE(stats.longestReference, 18);
        // Few values do give matches, but no promise about size. The name is turned into a
        // std::string because comparing two char pointers would compare addresses.
        if (c.wantReferences && std::string(c.name) != "few values") {
EXPECT_LT(stream.size(), 60u);
}
    }
}

}  // namespace
}  // namespace quillot::cart

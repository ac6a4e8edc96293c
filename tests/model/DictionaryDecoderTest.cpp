// Tileset layout streams: literals and dictionary references in the short
// and long forms, and the bound that ends a transfer list.

#include <gtest/gtest.h>

#include "model/Decoders.h"
#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

constexpr unsigned kDictBank = 2;

struct DictionaryCase {
    std::string name;
    Bytes stream;
    int size;
    int dictBase;
    bool longForm;
    bool result;
    Bytes expected;  // everything written
};

class DictionaryDecoderTest : public testing::Test {
protected:
    void SetUp() override {
        // Dictionary bytes: 0x40 + (position AND 0x3F) across the whole bank.
        for (int a = 0x4000; a < 0x8000; ++a) fixture_.Put(kDictBank, a, {0x40 + (a & 0x3F)});
        game_.Attach(fixture_.bytes);
    }
    static uint8_t Dict(int address) { return static_cast<uint8_t>(0x40 + (address & 0x3F)); }

    ImageFixture fixture_;
    GameData game_;
};

TEST_F(DictionaryDecoderTest, HandWrittenStreams) {
    const DictionaryCase cases[] = {
        {"literals", {0x00, 1, 2, 3}, 3, 0x4000, false, true, {1, 2, 3}},
        {"short reference: length 3, offset 5", {0x02, 0xAA, 0x05, 0x30}, 4, 0x4000, false, true,
         {0xAA, Dict(0x4005), Dict(0x4006), Dict(0x4007)}},
        {"short reference of length 0 copies nothing", {0x05, 0x05, 0x00, 0xBB}, 1, 0x4000, false, true, {0xBB}},
        {"long reference: length 4, offset 0x0102", {0x01, 0x04, 0x02, 0x01}, 4, 0x4000, true, true,
         {Dict(0x4102), Dict(0x4103), Dict(0x4104), Dict(0x4105)}},
        {"size ends inside a reference", {0x01, 0x0A, 0x00, 0x00}, 2, 0x4010, true, true, {Dict(0x4010), Dict(0x4011)}},
        {"reference ending exactly at 0x8000 is copied", {0x01, 0xF0, 0xFF}, 15, 0x7001, false, true,
         [] {
             Bytes out;
             for (int a = 0x7FF1; a < 0x8000; ++a) out.push_back(Dict(a));
             return out;
         }()},
        {"reference one past 0x8000 ends the list", {0x02, 0x77, 0xF0, 0xFF}, 16, 0x7002, false, false, {0x77}},
        {"long offsets beyond the window end the list", {0x01, 0x01, 0xFF, 0xFF}, 1, 0x4000, true, false, {}},
        {"nine items take a second control byte", {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9}, 9, 0x4000, false,
         true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const DictionaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = c.stream;
        Bytes destination(c.expected.size() + 4, 0xEE);
        MemoryCursor src(&stream, 0);
        MemoryCursor dst(&destination, 0);
        EXPECT_EQ(DictionaryDecode(game_, src, dst, c.size, kDictBank, c.dictBase, c.longForm), c.result);
        EXPECT_EQ(Bytes(destination.begin(), destination.begin() + static_cast<long>(c.expected.size())),
                  c.expected);
        EXPECT_EQ(destination[c.expected.size()], 0xEE) << "wrote too much";
    }
}

TEST_F(DictionaryDecoderTest, AllFFStreamEndsWithinItsSize) {
    // Every control bit set, every reference 0xFFFF: long references beyond
    // the window stop at once; short ones (length 15, offset 0xFFF) too.
    Bytes stream;
    Bytes destination(16, 0xEE);
    for (bool longForm : {false, true}) {
        MemoryCursor src(&stream, 0);
        MemoryCursor dst(&destination, 0);
        EXPECT_FALSE(DictionaryDecode(game_, src, dst, 32767, kDictBank, 0x7800, longForm));
    }
    // From a low base the short references are legal: the count bounds the loop.
    MemoryCursor src(&stream, 0);
    MemoryCursor dst(&destination, 0);
    EXPECT_TRUE(DictionaryDecode(game_, src, dst, 32767, kDictBank, 0x4000, false));
    EXPECT_EQ(dst.offset, 32767);
}

}  // namespace
}  // namespace quillot

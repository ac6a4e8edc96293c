// Texts from tables that point anywhere: jumps to themselves, dictionary
// entries that insert themselves, calls nested past the game's stack, texts
// without an end and tables past the end of the image all give a bounded
// text of whole characters.

#include <gtest/gtest.h>

#include <string>

#include "model/TextReader.h"
#include "tests/support/ImageFixture.h"

namespace quillot::test {
namespace {

constexpr int kTable = 0x4000;    // bank 1D
constexpr int kBaseOne = 0x6000;  // bank 1D

// A text table with dictionary 0 at +0x100 and text group 03 at +0x300;
// entries are placed by address.
class TextFixture {
public:
    TextFixture() {
        f.Put(0x3F, 0x4FE3, {kTable & 0xFF, kTable >> 8, 0x1D});
        f.Put(0x3F, 0x4FB3, {0x1D, kBaseOne & 0xFF, (kBaseOne >> 8) & 0x3F, 0x00});
        f.Put(0x3F, 0x4F8E, {0x2C});
        for (int h = 0; h < 100; ++h) f.PutWord(0x1D, kTable + 2 * h, 0x100);
        f.PutWord(0x1D, kTable + 2 * 7, 0x300);
    }
    void Entry(int tableGroup, int index, int address, std::initializer_list<int> bytes) {
        const int table = tableGroup == 7 ? 0x300 : 0x100;
        f.PutWord(0x1D, kTable + table + 2 * index, address - kBaseOne);
        f.Put(0x1D, address, bytes);
    }
    void Fill(int address, int count, uint8_t value) {
        for (int i = 0; i < count; ++i) f.Put(0x1D, address + i, {value});
    }
    ImageFixture f{Ages};
};

bool WholeUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + n > text.size()) return false;
        i += n;
    }
    return true;
}

TEST(TextReaderHostile, LoopsAndRunawayTextsStayBounded) {
    TextFixture t;
    t.Entry(7, 0, 0x6100, {0x07, 0x00});                          // jumps to itself
    t.Entry(7, 1, 0x6110, {0x41, 0x42, 0x07, 0x01});              // "AB", again and again
    t.Entry(7, 2, 0x6120, {0x02, 0x00});                          // dictionary 0 entry 0 ...
    t.Entry(4, 0, 0x6130, {0x02, 0x00, 0x00});                    // ... inserts itself
    t.Entry(7, 3, 0x6140, {0x0F, 0x03, 0x00});                    // calls itself
    t.Entry(7, 4, 0x7000, {});
    t.Fill(0x7000, 0x0C00, 0x41);                                 // no end byte for 3 KiB of "A"
    t.Fill(0x7C00, 0x0400, 0x41);
    t.Entry(7, 5, 0x6150, {0x07, 0x06});
    t.Entry(7, 6, 0x6160, {});
    t.Fill(0x6160, 0x0900, 0xA9);                                 // "é", two bytes each
    const TextReader texts(t.f.bytes, Ages);
    EXPECT_EQ(texts.Decode(0x0300), "");
    EXPECT_EQ(texts.Decode(0x0301).size(), kMaxTextBytes);
    EXPECT_EQ(texts.Decode(0x0301).substr(0, 6), "ABABAB");
    EXPECT_EQ(texts.Decode(0x0302), "");
    EXPECT_EQ(texts.Decode(0x0303), "");
    const std::string runaway = texts.Decode(0x0304);
    EXPECT_EQ(runaway, std::string(kMaxTextBytes, 'A'));
    const std::string accents = texts.Decode(0x0305);
    EXPECT_LE(accents.size(), kMaxTextBytes);
    EXPECT_GT(accents.size(), kMaxTextBytes - 2);
    EXPECT_TRUE(WholeUtf8(accents));
    EXPECT_EQ(texts.Stored(0x0304).size(), kMaxTextBytes);
    EXPECT_EQ(texts.Stored(0x0300), (Bytes{0x07, 0x00}));
}

// The game keeps eight places to return to: a ninth nested entry drops the
// oldest, so the text ends where the eighth-newest caller would go on.
TEST(TextReaderHostile, NinthNestedEntryDropsTheOldestReturn) {
    TextFixture t;
    for (int k = 0; k < 10; ++k) t.Entry(4, k, 0x6200 + 8 * k, {0x28, 0x02, k + 1, 0x29, 0x00});  // "(" entry k+1 ")"
    t.Entry(4, 10, 0x6300, {0x78, 0x00});                                                        // "x"
    t.Entry(7, 0, 0x6400, {0x02, 0x00, 0x21, 0x00});                                             // entry 0, then "!"
    const TextReader texts(t.f.bytes, Ages);
    EXPECT_EQ(texts.Decode(0x0300), std::string(10, '(') + "x" + std::string(8, ')'));
}

TEST(TextReaderHostile, TablesPastTheImage) {
    TextFixture t;
    t.f.PutWord(0x1D, kTable + 2 * 8, 0x7FFE);  // text group 04's table runs off the bank
    t.f.Put(0x3F, 0x4FB3, {0x3F, 0x00, 0x30});  // base 1 at 3F:7000, past the image's end
    t.f.PutWord(0x1D, kTable + 0x300, 0x0000);
    const TextReader texts(t.f.bytes, Ages);
    ASSERT_LT(texts.Offset(0x0300), 0x40 * 0x4000);
    ASSERT_GE(texts.Offset(0x0300), static_cast<int64_t>(t.f.bytes.size()));
    std::string unread;
    while (unread.size() + 5 <= kMaxTextBytes) unread += "{xFF}";
    EXPECT_EQ(texts.Decode(0x0300), unread);
    for (uint16_t id : texts.AllIds()) EXPECT_LE(texts.Decode(id).size(), kMaxTextBytes);
    EXPECT_EQ(PlaceNameOf("  Level 1\n\n   Spirit's Grave  \n "), "Level 1 Spirit's Grave");
    EXPECT_EQ(PlaceNameOf(""), "");
}

}  // namespace
}  // namespace quillot::test

// Standard, NULL and Sagatext: strings that run until a terminator.
#include "plugin_test.h"

namespace {

constexpr const char *kNull = nullptr;  // GetStrings gives no list

// The codes, image and text are hex. A null text expects no list at all, which is not the same as
// an empty text.
struct StandardRead {
  const char *what;
  std::vector<const char *> codes;
  int32_t maxLength;
  int32_t step;
  const char *image;
  int32_t offset;
  int32_t count;
  const char *text;
};

// With a positive count the text is that many bytes, cut at the image's end, and end codes play no
// part. Otherwise the codes are tried at every step-th byte from the offset, and the longest one
// that matches within maxLength ends the text and belongs to it. With step 2, 41 FF 00 42 FF 00 43
// is tried at distances 0, 2 and 4, so the FF 00 at distance 1 is passed over and the text has six
// bytes. Without codes, or with a maxLength below 1, there is no list.
const StandardRead kStandardReads[] = {
    {"ends with its end code", {"FF"}, 1, 1, "41 42 FF 43", 0, 0, "41 42 FF"},
    {"longest end code wins", {"FF", "FF 00"}, 2, 1, "41 FF 00 41", 0, 0, "41 FF 00"},
    {"longest end code wins whatever its place", {"FF 00", "FF"}, 2, 1, "41 FF 00 41", 0, 0,
     "41 FF 00"},
    {"longest length bounds the codes tried", {"FF", "FF 00"}, 1, 1, "41 FF 00 41", 0, 0, "41 FF"},
    {"code longer than the bound never matches", {"FF 00"}, 1, 1, "41 FF 00 42", 0, 0,
     "41 FF 00 42"},
    {"empty code never matches", {"", "FF"}, 1, 1, "41 FF 42", 0, 0, "41 FF"},
    {"code at the offset ends at once", {"FF"}, 1, 3, "FF 41 FF", 0, 0, "FF"},
    {"step 2 skips odd distances", {"FF"}, 1, 2, "41 FF FF 00", 0, 0, "41 FF FF"},
    {"step counts from the offset", {"FF"}, 1, 2, "00 41 FF FF 00", 1, 0, "41 FF FF"},
    {"step counts bytes of codes read", {"FF 00"}, 2, 2, "41 FF 00 42 FF 00 43", 0, 0,
     "41 FF 00 42 FF 00"},
    {"step 0 tries every byte", {"FF"}, 1, 0, "41 FF FF", 0, 0, "41 FF"},
    {"negative step tries every byte", {"FF"}, 1, -3, "41 FF FF", 0, 0, "41 FF"},
    {"code must fit in the image", {"FF 00"}, 2, 1, "41 FF", 0, 0, "41 FF"},
    {"image ends without an end code", {"FF"}, 1, 1, "41 42 43", 1, 0, "42 43"},
    {"end code as the image's last byte", {"FF"}, 1, 1, "41 FF", 0, 0, "41 FF"},
    {"count reads that many bytes", {"FF"}, 1, 1, "FF 00 FF 41", 0, 3, "FF 00 FF"},
    {"count is cut at the image's end", {"FF"}, 1, 1, "41 42 43 44", 2, 3, "43 44"},
    {"count needs no end codes", {}, 0, 1, "41 42 43", 0, 2, "41 42"},
    {"negative count reads to an end code", {"FF"}, 1, 1, "41 FF 42", 0, -1, "41 FF"},
    {"no end-code table", {}, 1, 1, "41 FF", 0, 0, kNull},
    {"longest length 0", {"FF"}, 0, 1, "41 FF", 0, 0, kNull},
    {"negative longest length", {"FF"}, -1, 1, "41 FF", 0, 0, kNull},
};

// ValuesIn numbers the tests by row, so this text is what tells which row failed.
void PrintTo(const StandardRead &c, std::ostream *out) { *out << c.what; }

class StandardReads : public PluginTest, public ::testing::WithParamInterface<StandardRead> {};

TEST_P(StandardReads, ReadOneString) {
  const StandardRead &c = GetParam();
  const auto expected = c.text ? std::optional<Texts>(HexTexts({c.text})) : std::nullopt;
  // Each row runs with both forms of code text that EndCodeTable can build, and both must read the
  // same.
  for (bool counted : {false, true}) {
    std::vector<Bytes> codes;
    for (const char *code : c.codes) codes.push_back(Hex(code));
    // The table has to outlive ReadImage, which hands the plug-in a bare pointer into it.
    EndCodeTable table(codes, counted);
    const auto read = ReadImage(Plugin("Standard"), Hex(c.image), c.offset, c.count,
                                table.first(), c.maxLength, c.step);
    EXPECT_EQ(Show(read), Show(expected)) << c.what << (counted ? " (counted codes)" : "");
    // The codes belong to the host, so a read must leave them unchanged.
    EXPECT_TRUE(table.Untouched()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StandardReads, ::testing::ValuesIn(kStandardReads));

// There are no fields for codes, longest length or step: ReadImage's defaults bind a null table, 0
// and 1.
struct SimpleRead {
  const char *what;
  const char *plugin;
  const char *image;
  int32_t offset;
  int32_t count;
  const char *text;
};

// The closing zero is not part of the text. In Sagatext a control byte such as 02 takes the next
// byte as its argument, even a zero: in 41 02 00 42 00 the first 00 belongs to 02 and the second
// ends the string. Bytes 01 and 0B take no argument. When the image ends first, the text is
// whatever was read.
const SimpleRead kTerminatedReads[] = {
    {"ends at a zero byte", "NULL", "48 49 00", 0, 0, "48 49"},
    {"zero at the offset", "NULL", "00 41", 0, 0, ""},
    {"image ends the string", "NULL", "41 42", 0, 0, "41 42"},
    {"reads from the offset", "NULL", "41 00 42 43 00", 2, 0, "42 43"},
    {"count is ignored", "NULL", "41 42 00", 0, 1, "41 42"},
    {"control byte carries a zero argument", "Sagatext", "41 02 00 42 00", 0, 0, "41 02 00 42"},
    {"byte 01 carries nothing", "Sagatext", "01 00", 0, 0, "01"},
    {"byte 0A carries one", "Sagatext", "0A 05 00", 0, 0, "0A 05"},
    {"byte 0B carries nothing", "Sagatext", "0B 00", 0, 0, "0B"},
    {"argument byte missing at the end", "Sagatext", "41 02", 0, 0, "41 02"},
    {"zero argument as the last byte", "Sagatext", "41 03 00", 0, 0, "41 03 00"},
    {"zero at the offset", "Sagatext", "00 41", 0, 0, ""},
    {"argument bytes are never control bytes", "Sagatext", "05 02 41 00", 0, 0, "05 02 41"},
    {"count is ignored", "Sagatext", "41 42 00", 0, 5, "41 42"},
};

void PrintTo(const SimpleRead &c, std::ostream *out) { *out << c.plugin << ": " << c.what; }

class TerminatedReads : public PluginTest, public ::testing::WithParamInterface<SimpleRead> {};

TEST_P(TerminatedReads, ReadOneString) {
  const SimpleRead &c = GetParam();
  const auto read = ReadImage(Plugin(c.plugin), Hex(c.image), c.offset, c.count);
  EXPECT_EQ(Show(read), Show(HexTexts({c.text}))) << c.plugin << ": " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, TerminatedReads, ::testing::ValuesIn(kTerminatedReads));

// Standard joins the texts and adds nothing, as a text read up to an end code already holds it.
// NULL puts a zero after each text, while Sagatext writes only the first text and one zero. An
// empty list and a null list both store nothing, unlike in the length-byte formats, which still
// write a zero length.
const Encoding kTerminatedEncodings[] = {
    {"Standard", std::vector<const char *>{"41 42 FF"}, "41 42 FF"},
    {"Standard", std::vector<const char *>{"41", "", "42 43"}, "41 42 43"},
    {"Standard", std::vector<const char *>{}, ""},
    {"Standard", std::nullopt, ""},
    {"NULL", std::vector<const char *>{"48 49"}, "48 49 00"},
    {"NULL", std::vector<const char *>{""}, "00"},
    {"NULL", std::vector<const char *>{"41", "42"}, "41 00 42 00"},
    {"NULL", std::vector<const char *>{}, ""},
    {"NULL", std::nullopt, ""},
    {"Sagatext", std::vector<const char *>{"41 02 00 42"}, "41 02 00 42 00"},
    {"Sagatext", std::vector<const char *>{"41", "42"}, "41 00"},
    {"Sagatext", std::vector<const char *>{""}, "00"},
    {"Sagatext", std::vector<const char *>{}, ""},
    {"Sagatext", std::nullopt, ""},
};

class TerminatedEncodings : public PluginTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(TerminatedEncodings, EncodeOneList) { ExpectEncoding(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, TerminatedEncodings, ::testing::ValuesIn(kTerminatedEncodings));

// An end code whose length field is negative is empty, and never matches.
TEST_F(PluginTest, StandardEndCodeWithNegativeLengthNeverMatches) {
  EndCodeTable table({Hex("FF"), Hex("42")});
  // Only the first code, FF, is changed. The read then passes the FF at distance 1 and stops at
  // 42, giving 41 FF 42; with the code intact it would be 41 FF.
  SetLengthField(table.first()->Code, -1);
  EXPECT_EQ(Show(ReadImage(Plugin("Standard"), Hex("41 FF 42 43"), 0, 0, table.first(), 1, 1)),
            Show(HexTexts({"41 FF 42"})));
}

// What GetStrings reads, GetData writes back as the image had it.
TEST_F(PluginTest, TerminatedStringsRoundTrip) {
  // Each image ends at its own terminator, because GetData adds one: 41 42 without a zero would
  // come back as 41 42 00. Standard cannot join this table as it is, since a count of 0 without
  // end codes gives it no list. The image 00 checks that one empty text still writes its zero.
  struct Case {
    const char *plugin;
    const char *image;
  } const cases[] = {{"NULL", "48 49 00"}, {"Sagatext", "41 02 00 42 00"}, {"NULL", "00"}};
  for (const Case &c : cases) {
    const PluginApi &api = Plugin(c.plugin);
    GuardedImage image(Hex(c.image));
    api.SetVariables(image.data(), image.size(), nullptr, 0, 1);
    ListPtr list(api.GetStrings(0, 0), ListDisposer{&api});
    // A failed assertion leaves the test here, so a null list is never passed on to be encoded as
    // if it had been read.
    ASSERT_TRUE(list);
    HostVar out;
    api.GetData(&out, list.get());
    // The second call must replace the first result: appending would give 48 49 00 48 49 00. It
    // also shows that encoding leaves the list intact.
    api.GetData(&out, list.get());  // a list may be encoded any number of times
    EXPECT_EQ(ToHex(out.bytes()), c.image) << c.plugin;
  }
}

}  // namespace

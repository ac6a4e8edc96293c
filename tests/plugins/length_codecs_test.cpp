// Lenbyte, Lenbyteplus and Twinlen: strings that start with a length byte.
#include "plugin_test.h"

namespace {

// The image and the expected texts are hex. The texts stand in the order of the list, and an empty
// string in them is a text of no bytes, not a missing one.
struct LengthRead {
  const char *what;
  const char *plugin;
  const char *image;
  int32_t offset;
  std::vector<const char *> texts;
};

// A length that runs past the image is clipped to the bytes left: 05 41 42 43 reads as 41 42 43.
// Lenbyteplus stores the length minus one, so 02 takes three bytes and 00 takes one. Twinlen gives
// a single empty text when the first length is 0, and otherwise two texts, the second one empty
// when its length byte lies outside the image or has nothing after it.
const LengthRead kLengthReads[] = {
    {"length then text", "Lenbyte", "03 41 42 43", 0, {"41 42 43"}},
    {"length clipped to the image", "Lenbyte", "05 41 42 43", 0, {"41 42 43"}},
    {"length 0", "Lenbyte", "00 41", 0, {""}},
    {"length byte is the last byte", "Lenbyte", "41 42 05", 2, {""}},
    {"reads only its length", "Lenbyte", "02 41 42 43", 0, {"41 42"}},
    {"reads from the offset", "Lenbyte", "00 01 41", 1, {"41"}},
    {"length plus one", "Lenbyteplus", "02 41 42 43", 0, {"41 42 43"}},
    {"length 0 reads one byte", "Lenbyteplus", "00 41 42", 0, {"41"}},
    {"length byte is the last byte", "Lenbyteplus", "41 00", 1, {""}},
    {"length clipped to the image", "Lenbyteplus", "05 41 42", 0, {"41 42"}},
    {"two strings", "Twinlen", "03 41 42 43 02 44 45", 0, {"41 42 43", "44 45"}},
    {"first length 0 ends the pair", "Twinlen", "00 02 44 45", 0, {""}},
    {"first string runs past the end", "Twinlen", "05 41 42", 0, {"41 42", ""}},
    {"second length byte outside", "Twinlen", "02 41 42", 0, {"41 42", ""}},
    {"second length 0", "Twinlen", "01 41 00 44", 0, {"41", ""}},
    {"second string clipped", "Twinlen", "01 41 03 44", 0, {"41", "44"}},
    {"second length byte is the last byte", "Twinlen", "01 41 03", 0, {"41", ""}},
    {"first string clipped to one byte", "Twinlen", "09 41", 0, {"41", ""}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LengthRead.
void PrintTo(const LengthRead &c, std::ostream *out) { *out << c.plugin << ": " << c.what; }

// Deriving from PluginTest runs the leak check after every row, not once for the whole table.
class LengthReads : public PluginTest, public ::testing::WithParamInterface<LengthRead> {};

TEST_P(LengthReads, ReadOneString) {
  const LengthRead &c = GetParam();
  for (int32_t count : {0, 1, -7}) {  // the count plays no part
    const auto read = ReadImage(Plugin(c.plugin), Hex(c.image), c.offset, count);
    EXPECT_EQ(Show(read), Show(HexTexts(c.texts))) << c.plugin << ": " << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LengthReads, ::testing::ValuesIn(kLengthReads));

// Lenbyte and Lenbyteplus join the texts under one length byte: 41 and 42 become 01 41 42 in
// Lenbyteplus. Twinlen writes the first two texts, drops a third and gives an absent one length 0.
// Lenbyteplus is the one that tells an empty list (00) from a null list (00 00). The vector type
// is spelled out because a bare {} would make the optional empty, which means a null list.
const Encoding kLengthEncodings[] = {
    {"Lenbyte", std::vector<const char *>{"41 42 43"}, "03 41 42 43"},
    {"Lenbyte", std::vector<const char *>{"41", "42 43"}, "03 41 42 43"},
    {"Lenbyte", std::vector<const char *>{""}, "00"},
    {"Lenbyte", std::vector<const char *>{}, "00"},
    {"Lenbyte", std::nullopt, "00"},
    {"Lenbyteplus", std::vector<const char *>{"41 42 43"}, "02 41 42 43"},
    {"Lenbyteplus", std::vector<const char *>{"41"}, "00 41"},
    {"Lenbyteplus", std::vector<const char *>{"41", "42"}, "01 41 42"},
    {"Lenbyteplus", std::vector<const char *>{""}, "00"},
    {"Lenbyteplus", std::vector<const char *>{}, "00"},
    {"Lenbyteplus", std::nullopt, "00 00"},
    {"Twinlen", std::vector<const char *>{"41 42 43", "44 45"}, "03 41 42 43 02 44 45"},
    {"Twinlen", std::vector<const char *>{"41"}, "01 41 00"},
    {"Twinlen", std::vector<const char *>{"", "44"}, "00 01 44"},
    {"Twinlen", std::vector<const char *>{"41", "42", "43"}, "01 41 01 42"},
    {"Twinlen", std::vector<const char *>{""}, "00 00"},
    {"Twinlen", std::vector<const char *>{}, "00 00"},
    {"Twinlen", std::nullopt, "00 00"},
};

class LengthEncodings : public PluginTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(LengthEncodings, EncodeOneList) { ExpectEncoding(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, LengthEncodings, ::testing::ValuesIn(kLengthEncodings));

// The letters repeat after 26 bytes, so a text that is shifted or cut at the wrong place compares
// unequal, which a run of one letter might hide.
Bytes Letters(size_t length, char first) {
  Bytes bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(first + i % 26);
  return bytes;
}

// Texts longer than a length byte can say are cut to 255 bytes.
TEST_F(PluginTest, LongTextsAreCutTo255Bytes) {
  const Bytes longText = Letters(300, 'a');
  const Bytes cut = longText.substr(0, 255);
  EXPECT_EQ(Encode(Plugin("Lenbyte"), Texts{longText}), "\xFF" + cut);
  // The cut applies to the joined bytes, not to each text: 200 + 100 = 300 bytes, of which the
  // second text keeps its first 55.
  EXPECT_EQ(Encode(Plugin("Lenbyte"), Texts{Letters(200, 'a'), Letters(100, 'a')}),
            "\xFF" + (Letters(200, 'a') + Letters(100, 'a')).substr(0, 255));
  // The length byte is 255 - 1 = FE. The limit stays at 255 bytes here too, although FF would read
  // back as 256.
  EXPECT_EQ(Encode(Plugin("Lenbyteplus"), Texts{longText}), "\xFE" + cut);
  EXPECT_EQ(Encode(Plugin("Lenbyteplus"), Texts{Letters(256, 'a')}), "\xFE" + Letters(255, 'a'));
  // Each half has its own limit, so the result is 1 + 255 + 1 + 255 = 512 bytes.
  EXPECT_EQ(Encode(Plugin("Twinlen"), Texts{longText, Letters(256, 'A')}),
            "\xFF" + cut + "\xFF" + Letters(255, 'A'));
}

// The largest lengths read whole when the image holds them.
TEST_F(PluginTest, LargestLengthsReadWhole) {
  // 256 bytes is the most a Lenbyteplus length can ask for (FF plus one), so the same FF with only
  // 255 bytes behind it is clipped.
  const Bytes body = Letters(256, 'a');
  struct Case {
    const char *plugin;
    Bytes image;
    Texts texts;
  } const cases[] = {
      {"Lenbyte", "\xFF" + body.substr(0, 255), {body.substr(0, 255)}},
      {"Lenbyteplus", "\xFF" + body, {body}},
      {"Lenbyteplus", "\xFF" + body.substr(0, 255), {body.substr(0, 255)}},  // clipped by one
      {"Twinlen", "\xFF" + body.substr(0, 255) + "\xFF" + body.substr(1, 255),
       {body.substr(0, 255), body.substr(1, 255)}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Show(ReadImage(Plugin(c.plugin), c.image, 0)), Show(c.texts)) << c.plugin;
}

// Encoding what was read gives back the bytes of the image.
TEST_F(PluginTest, LengthPrefixedStringsRoundTrip) {
  // These images hold exactly the bytes their lengths promise. A clipped one would not come back
  // the same: 05 41 42 43 reads as 41 42 43 and is encoded as 03 41 42 43.
  struct Case {
    const char *plugin;
    const char *image;
  } const cases[] = {{"Lenbyte", "03 41 42 43"},
                     {"Lenbyteplus", "02 41 42 43"},
                     {"Twinlen", "03 41 42 43 02 44 45"},
                     {"Twinlen", "01 41 00"}};
  for (const Case &c : cases) {
    const PluginApi &api = Plugin(c.plugin);
    // Declared before the list so that it is destroyed after it. The plug-in stays bound to this
    // image until the next SetVariables, in the next pass or in TearDown.
    GuardedImage image(Hex(c.image));
    api.SetVariables(image.data(), image.size(), nullptr, 0, 1);
    ListPtr list(api.GetStrings(0, 0), ListDisposer{&api});
    ASSERT_TRUE(list);
    HostVar out;
    api.GetData(&out, list.get());
    EXPECT_EQ(ToHex(out.bytes()), c.image) << c.plugin;
  }
}

}  // namespace

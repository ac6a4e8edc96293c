// The interface every plug-in shares: constants, descriptions, the stored
// values, the records, the string layout and the shared allocator. What
// only one platform's host can check lives with that host's tests.
#include <climits>

#include "plugin_test.h"

namespace {

// What one plug-in is expected to report; each test below runs once for every entry of
// kIdentities.
struct Identity {
  const char *name;
  uint8_t needEnd;
  uint8_t method;
  std::vector<const char *> descriptionLines;  // UTF-8
};

const char *const kLine1 = "Библиотека для работы со строками формата:";
const char *const kLine2 = "Длина строки $Len - один байт;";
const char *const kLine3 = "Строка длиной $Len байт.";
const char *const kLine4 = "Строка длиной ($Len + 1) байт.";
const char *const kLine5 = "Строка длиной $Len байт;";

const Identity kIdentities[] = {
    {"Standard", 1, 0,
     {"Библиотека для работы со строками, заканчивающимися символом конца строки."}},
    {"NULL", 1, 8, {"NULL"}},
    {"Sagatext", 0, 8, {"Sagatext"}},
    {"Lenbyte", 0, 1, {kLine1, kLine2, kLine3}},
    {"Lenbyteplus", 0, 2, {kLine1, kLine2, kLine4}},
    {"Twinlen", 0, 3, {kLine1, kLine2, kLine5, kLine2, kLine3}},
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Identity &identity, std::ostream *out) { *out << identity.name; }

std::string JoinLines(const std::vector<const char *> &lines) {
  std::string text;
  // The line break goes between lines only, so a description must not end with one.
  for (const char *line : lines) text += (text.empty() ? "" : "\r\n") + std::string(line);
  return text;
}

class EveryPlugin : public PluginTest, public ::testing::WithParamInterface<Identity> {
 protected:
  const PluginApi &api() const { return Plugin(GetParam().name); }
};

std::string NameOf(const ::testing::TestParamInfo<Identity> &info) { return info.param.name; }

TEST_P(EveryPlugin, ReportsItsConstants) {
  // Only the low byte is defined; the calling convention returns it in a
  // register whose wider bits the host ignores.
  EXPECT_EQ(api().NeedEnd(), GetParam().needEnd);
  EXPECT_EQ(api().GetMethod(), GetParam().method);
}

TEST_P(EveryPlugin, DescribesItselfInTheHostCodePage) {
  const int64_t before = Memory().LiveBlocks();
  HostVar text;
  api().Description(&text);
  ASSERT_NE(text.get(), nullptr);
  EXPECT_EQ(RefCountOf(text.get()), 1);
  EXPECT_EQ(Memory().LiveBlocks(), before + 1) << "one block, from the shared allocator";
  EXPECT_EQ(text.bytes(), InHostCodePage(JoinLines(GetParam().descriptionLines)));
}

TEST_P(EveryPlugin, DescriptionReleasesTheOldValue) {
  HostVar text;
  api().Description(&text);
  const int64_t frees = Memory().Frees();
  const int64_t live = Memory().LiveBlocks();
  // The variable is already filled, so this call must free one block and take one, leaving the
  // live count as it was.
  api().Description(&text);
  EXPECT_EQ(Memory().Frees(), frees + 1);
  EXPECT_EQ(Memory().LiveBlocks(), live);

  // A value shared with another variable loses one count and stays.
  char *shared = text.get();
  // HostVar takes over a pointer without raising its count, so the second owner is counted by
  // hand. The count goes from 1 to 2, and replacing text must bring it back to 1 for other.
  __atomic_add_fetch(reinterpret_cast<int32_t *>(shared - 8), 1, __ATOMIC_ACQ_REL);
  HostVar other(shared);
  api().Description(&text);
  EXPECT_EQ(RefCountOf(shared), 1);
  EXPECT_NE(text.get(), shared);

  // A constant is never counted or freed.
  ConstantString constant(Hex("41 42"));
  // A plain pointer, since the constant is not the test's to release; after the call it holds a
  // new description, which Release gives back.
  char *var = constant.get();
  api().Description(&var);
  EXPECT_EQ(RefCountOf(constant.get()), -1);
  EXPECT_EQ(BytesOf(constant.get()), Hex("41 42"));
  Release(&var);
}

TEST_P(EveryPlugin, ReadsNothingBeforeTheFirstSetVariables) {
  // This needs a plug-in whose SetVariables has not run yet, which api() cannot promise once other
  // tests have used it.
  const PluginApi fresh = LoadFreshCopy(GetParam().name);
  EXPECT_EQ(fresh.GetStrings(0, 0), nullptr);
  EXPECT_EQ(fresh.GetStrings(0, 1), nullptr);
}

TEST_P(EveryPlugin, ReadsOnlyOffsetsInsideTheImage) {
  const Bytes image = Hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
  // The image has 16 bytes, so 16 is the first offset outside it and 15 the last one inside.
  for (int32_t offset : {16, -1, 17, INT_MAX, INT_MIN})
    EXPECT_FALSE(ReadImage(api(), image, offset, 1)) << "offset " << offset;
  const auto last = ReadImage(api(), image, 15, 1);
  ASSERT_TRUE(last);
  // This asks for at least one text, not for a text with bytes in it: a length byte in the last
  // position has nothing after it and yields one empty text.
  EXPECT_FALSE(last->empty());
}

TEST_P(EveryPlugin, UsesTheLatestImage) {
  // Offset 2 lies inside the four bytes of the first image but beyond the single byte of the
  // second, so a read that succeeds shows stale values.
  GuardedImage first(Hex("41 00 41 00")), second(Hex("00"));
  api().SetVariables(first.data(), first.size(), nullptr, 0, 1);
  api().SetVariables(second.data(), second.size(), nullptr, 0, 1);
  EXPECT_FALSE(Read(api(), 2, 1)) << "offset 2 is outside the second image";
}

TEST_P(EveryPlugin, TreatsAMissingImageAsEmpty) {
  // The size of 100 is deliberately at odds with the null pointer: the pointer alone must make the
  // image count as empty.
  api().SetVariables(nullptr, 100, nullptr, 0, 1);
  EXPECT_FALSE(Read(api(), 0, 1));
}

TEST_P(EveryPlugin, IgnoresNullArguments) {
  api().DisposeStrings(nullptr);
  api().Description(nullptr);
  ListPtr list = BuildList(api(), {Hex("41")});
  api().GetData(nullptr, list.get());
}

TEST_P(EveryPlugin, DisposesListsTheHostBuilt) {
  const int64_t live = Memory().LiveBlocks();
  // Resetting the pointer calls the plug-in's DisposeStrings, which must return six blocks: the
  // list, three nodes and two texts. The middle node has a null Text.
  BuildList(api(), {Hex("41 42"), Bytes(), Hex("43")}).reset();
  EXPECT_EQ(Memory().LiveBlocks(), live);
  // Constant texts in a host's list are left alone.
  ConstantString constant(Hex("44"));
  ListPtr list = BuildList(api(), {});
  // The node is linked by hand because BuildList makes counted texts only. It still comes from the
  // shared allocator, as the plug-in frees it.
  auto *node = static_cast<HostTextString *>(Memory().SysGetMem(sizeof(HostTextString)));
  *node = HostTextString{constant.get(), nullptr};
  list->First = list->Last = node;
  list->Count = 1;
  list.reset();
  EXPECT_EQ(RefCountOf(constant.get()), -1);
}

TEST_P(EveryPlugin, GetDataReplacesTheOldValue) {
  HostVar out(NewCounted(Hex("99 99 99")));
  // Read after the old value is made, so the one free expected below is that value's.
  const int64_t frees = Memory().Frees();
  ListPtr list = BuildList(api(), {Hex("41")});
  api().GetData(&out, list.get());
  EXPECT_EQ(Memory().Frees(), frees + 1);
  // Encoding into the variable that holds the list's own text reads it first.
  ListPtr again = BuildList(api(), {Hex("41")});
  const Bytes expected = Encode(api(), Texts{Hex("41")});
  // The text now has two owners, the list's node and alias, and each gives up one count.
  __atomic_add_fetch(reinterpret_cast<int32_t *>(again->First->Text - 8), 1, __ATOMIC_ACQ_REL);
  HostVar alias(again->First->Text);
  api().GetData(&alias, again.get());
  EXPECT_EQ(alias.bytes(), expected);
}

// A host string whose length field is negative adds nothing to an encoding.
TEST_P(EveryPlugin, EncodesATextWithNegativeLengthAsEmpty) {
  // Declared before the list so that it outlives it: disposing of the list still has to read this
  // string's count of -1.
  ConstantString malformed(Hex("42 43"));
  SetLengthField(malformed.get(), -2);
  ListPtr list = BuildList(api(), {Hex("41"), Bytes()});
  // The second node was built from an empty text, so its Text is null and overwriting it loses no
  // block.
  list->Last->Text = malformed.get();  // a constant: DisposeStrings leaves it alone
  HostVar out;
  api().GetData(&out, list.get());
  EXPECT_EQ(ToHex(out.bytes()), ToHex(Encode(api(), Texts{Hex("41"), Bytes()})));
}

// Whichever allocation fails, a call gives a correct result or nothing, and
// keeps no block.
TEST_P(EveryPlugin, SurvivesEveryFailedAllocation) {
  // One image that suits several layouts: length bytes 03 and 02 before their texts, then a zero
  // byte, then the end code FF.
  const Bytes image = Hex("03 41 42 43 02 44 45 00 FF");
  EndCodeTable codes({Hex("FF")});
  GuardedImage guarded(image);
  api().SetVariables(guarded.data(), guarded.size(), codes.first(), 1, 1);
  const auto expectedRead = Read(api(), 0, 0);
  ASSERT_TRUE(expectedRead);
  const Texts texts = {Hex("41 42"), Hex("43")};
  const Bytes expectedData = Encode(api(), texts);
  ListPtr list = BuildList(api(), texts);
  // Each round lets that many allocations succeed and fails the next, moving the failure one step
  // further through the calls.
  for (int64_t allowed = 0; allowed < 6; ++allowed) {
    Memory().FailAfter(allowed);
    const auto read = Read(api(), 0, 0);
    if (read) {
      EXPECT_EQ(*read, *expectedRead) << "allowed " << allowed;
    }
    // Lifted while the old value is made, because NewCounted throws when its allocation fails; the
    // limit is then set afresh for the two calls under test.
    Memory().FailAfter(-1);
    HostVar out(NewCounted(Hex("99")));
    HostVar description;
    Memory().FailAfter(allowed);
    api().GetData(&out, list.get());
    api().Description(&description);
    Memory().FailAfter(-1);
    // A null result is accepted as the "nothing" case; anything else must be the complete
    // encoding, so a partial one fails.
    if (out.get() != nullptr) {
      EXPECT_EQ(out.bytes(), expectedData) << "allowed " << allowed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, EveryPlugin, ::testing::ValuesIn(kIdentities), NameOf);

}  // namespace

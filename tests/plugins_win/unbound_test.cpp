// The plug-ins in a host that has no borlndmm.dll: they still load and
// answer, but hand out nothing (GetStrings gives null) and leave every
// variable and list of the host as it was. The program runs where no
// memory manager can be found and never loads one (unbound_host.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "unbound_host.h"

namespace {

// A host string in the host's own memory: count, length, bytes, zero.
struct OwnString {
  explicit OwnString(int32_t count) {
    const int32_t header[2] = {count, 2};
    std::memcpy(storage, header, sizeof header);
    std::memcpy(storage + 8, "AB", 3);
  }
  char *text() { return storage + 8; }
  int32_t count() const {
    int32_t c;
    std::memcpy(&c, storage, sizeof c);
    return c;
  }
  alignas(4) char storage[11];
};

struct Identity {
  const char *name;
  uint8_t needEnd;
  uint8_t method;
};

class Unbound : public ::testing::TestWithParam<Identity> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(MemoryManagerLoaded()) << "a memory manager is loaded";
    ASSERT_NO_FATAL_FAILURE(LoadUnbound(GetParam().name, &plugin_));
    ASSERT_FALSE(MemoryManagerLoaded()) << "the plug-in found one";
  }
  void TearDown() override { UnloadUnbound(&plugin_); }
  UnboundPlugin plugin_;
  const PluginApi &e_ = plugin_.api;
};

TEST_P(Unbound, AnswersItsConstants) {
  EXPECT_EQ(e_.NeedEnd(), GetParam().needEnd);
  EXPECT_EQ(e_.GetMethod(), GetParam().method);
}

TEST_P(Unbound, ReadsNothing) {
  const uint8_t image[] = {0x03, 0x41, 0x42, 0x43, 0x00, 0xFF};
  e_.SetVariables(image, sizeof image, nullptr, 0, 1);
  for (int32_t count : {0, 1, 3}) EXPECT_EQ(e_.GetStrings(0, count), nullptr) << count;
}

TEST_P(Unbound, LeavesVariablesAsTheyWere) {
  for (int32_t count : {1, -1}) {  // a counted string and a constant
    OwnString own(count);
    char *var = own.text();
    e_.Description(&var);
    EXPECT_EQ(var, own.text());
    HostTextString node{own.text(), nullptr};
    HostTextStringList list{&node, &node, 1};
    e_.GetData(&var, &list);
    EXPECT_EQ(var, own.text());
    e_.GetData(&var, nullptr);
    EXPECT_EQ(var, own.text());
    EXPECT_EQ(own.count(), count);
  }
  char *empty = nullptr;
  e_.Description(&empty);
  EXPECT_EQ(empty, nullptr);
}

TEST_P(Unbound, LeavesTheHostsListsAlone) {
  OwnString own(1);
  HostTextString node{own.text(), nullptr};
  HostTextStringList list{&node, &node, 1};
  e_.DisposeStrings(&list);
  EXPECT_EQ(list.First, &node);
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(node.Text, own.text());
  EXPECT_EQ(own.count(), 1);
}

const Identity kIdentities[] = {
    {"Standard", 1, 0}, {"NULL", 1, 8},        {"Sagatext", 0, 8},
    {"Lenbyte", 0, 1},  {"Lenbyteplus", 0, 2}, {"Twinlen", 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Plugins, Unbound, ::testing::ValuesIn(kIdentities),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

// What every plug-in test shares: a fixture that checks that the plug-ins
// gave back every block they took, and short ways to read and encode.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "guarded_image.h"
#include "host_strings.h"
#include "plugin_host.h"

using Texts = std::vector<Bytes>;

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override { baseline_ = Memory().LiveBlocks(); }
  void TearDown() override {
    Memory().FailAfter(-1);
    for (const std::string &name : kPluginNames)  // drop pointers to images that are gone
      Plugin(name).SetVariables(nullptr, 0, nullptr, 0, 1);
    EXPECT_EQ(Memory().LiveBlocks(), baseline_) << "blocks of the shared allocator leaked";
  }

 private:
  int64_t baseline_ = 0;
};

// The texts GetStrings reads (nullopt for a null list); the list is checked
// and disposed.
inline std::optional<Texts> Read(const PluginApi &api, int32_t offset, int32_t count) {
  ListPtr list(api.GetStrings(offset, count), ListDisposer{&api});
  if (!list) return std::nullopt;
  return TextsOf(list.get());
}

// Binds a plug-in to a guarded copy of the image and reads at an offset.
inline std::optional<Texts> ReadImage(const PluginApi &api, const Bytes &image, int32_t offset,
                                      int32_t count = 0, HostEndCode *codes = nullptr,
                                      int32_t maxLength = 0, int32_t step = 1) {
  GuardedImage guarded(image);
  api.SetVariables(guarded.data(), guarded.size(), codes, maxLength, step);
  auto texts = Read(api, offset, count);
  api.SetVariables(nullptr, 0, nullptr, 0, 1);
  return texts;
}

// GetData of a list the host builds (nullopt: a null list).
inline Bytes Encode(const PluginApi &api, const std::optional<Texts> &texts) {
  HostVar out;
  if (!texts) {
    api.GetData(&out, nullptr);
    return out.bytes();
  }
  ListPtr list = BuildList(api, *texts);
  api.GetData(&out, list.get());
  return out.bytes();
}

inline Texts HexTexts(const std::vector<const char *> &texts) {
  Texts out;
  for (const char *text : texts) out.push_back(Hex(text));
  return out;
}

inline std::string Show(const std::optional<Texts> &texts) {
  if (!texts) return "null";
  std::string out = "[";
  for (const Bytes &text : *texts) out += (out.size() > 1 ? " | " : "") + ToHex(text);
  return out + "]";
}

// One row of an encoding table: the texts of a list the host builds
// (nullopt: a null list) and the bytes GetData must store.
struct Encoding {
  const char *plugin;
  std::optional<std::vector<const char *>> texts;
  const char *data;
};

inline void PrintTo(const Encoding &c, std::ostream *out) { *out << c.plugin << " -> " << c.data; }

inline void ExpectEncoding(const Encoding &c) {
  const auto texts = c.texts ? std::optional<Texts>(HexTexts(*c.texts)) : std::nullopt;
  EXPECT_EQ(ToHex(Encode(Plugin(c.plugin), texts)), ToHex(Hex(c.data)))
      << c.plugin << " " << Show(texts);
}

#pragma once
// Checks both Windows hosts make of the plug-ins' binding to the host's
// borlndmm. Each host counts the blocks itself and provides BlockSize.
#include <gtest/gtest.h>

#include "plugin_test.h"

// The size the memory manager was asked for when it made `block`.
int32_t BlockSize(const void *block);

// Every block a plug-in hands over was asked of the memory manager at exactly
// the size its contents need, so a size that went astray shows.
inline void ExpectExactBlockSizes(const PluginApi &api) {
  GuardedImage image(Hex("03 41 42 43 02 44 45 00 FF"));
  EndCodeTable codes({Hex("FF")});
  api.SetVariables(image.data(), image.size(), codes.first(), 1, 1);
  ListPtr list(api.GetStrings(0, 0), ListDisposer{&api});
  api.SetVariables(nullptr, 0, nullptr, 0, 1);
  ASSERT_TRUE(list);
  EXPECT_EQ(BlockSize(list.get()), static_cast<int32_t>(sizeof(HostTextStringList)));
  for (const HostTextString *node = list->First; node != nullptr; node = node->Next) {
    EXPECT_EQ(BlockSize(node), static_cast<int32_t>(sizeof(HostTextString)));
    if (node->Text != nullptr) {
      EXPECT_EQ(BlockSize(node->Text - 8), static_cast<int32_t>(BytesOf(node->Text).size()) + 9)
          << "count, length, text and zero byte";
    }
  }
}

// Every plug-in allocates from the memory manager the host counts.
inline void ExpectEveryPluginUsesTheHostsManager() {
  for (const std::string &name : kPluginNames) {
    const int64_t live = Memory().LiveBlocks();
    HostVar text;
    Plugin(name).Description(&text);
    EXPECT_EQ(Memory().LiveBlocks(), live + 1) << name;
  }
}

// A plain model of the six plug-ins' string layouts, written from their
// descriptions and indexing the image with bounds checks: what GetStrings
// must read and GetData must write, for the random rounds and the fuzzer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::string;
using Texts = std::vector<Bytes>;

// One reading: the image, the host's end codes and numbers, and the call.
struct Setting {
  Bytes image;
  std::vector<Bytes> codes;
  int32_t maxLength;
  int32_t step;
  int64_t offset;
  int32_t count;
};

// The texts the plug-in reads (nullopt: no list).
std::optional<Texts> ModelRead(const std::string &plugin, const Setting &s);
// The bytes GetData stores for a list (nullopt: a null list).
Bytes ModelData(const std::string &plugin, const std::optional<Texts> &list);

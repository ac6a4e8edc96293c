// The five values a host hands over with SetVariables, and the image view
// every codec reads through.
#pragma once

#include <stdint.h>

#include "qsx_records.h"

namespace qsx {

// The host's image. Only positions 0 .. size-1 are ever read.
struct RomImage {
  const uint8_t *base = nullptr;
  int32_t size = 0;

  // An image without bytes (no base, or no positive size) contains nothing.
  bool Contains(int64_t position) const {
    return base != nullptr && position >= 0 && position < size;
  }
  // Bytes left from position to the end of the image (0 outside it).
  int64_t BytesFrom(int64_t position) const { return Contains(position) ? size - position : 0; }
  uint8_t At(int64_t position) const { return base[position]; }  // caller checks Contains
  const uint8_t *Pointer(int64_t position) const { return base + position; }
};

struct Variables {
  RomImage rom;
  TEndCode *endCodes = nullptr;
  int32_t maxEndCodeLength = 0;
  int32_t endCodeStep = 1;
};

}  // namespace qsx

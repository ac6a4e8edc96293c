// The clipping rule of the length-prefixed layouts.
#pragma once

#include <stdint.h>

#include "variables.h"

namespace qsx {

// A text of length bytes announced by the length byte at lengthPosition
// starts right after it; the length is cut so the text ends at the image's
// last byte at the latest.
inline int64_t ClippedLength(const RomImage &rom, int64_t lengthPosition, int64_t length) {
  const int64_t room = static_cast<int64_t>(rom.size) - 1 - lengthPosition;
  if (length > room) length = room;
  return length > 0 ? length : 0;
}

}  // namespace qsx

#pragma once
// Encoders for room layouts: small rooms (10 x 8 metatile numbers) as a raw
// copy or a masked fill with byte (mode 1) or word (mode 2) control units,
// and large rooms (16 x 11) as references into their layout group's
// 4 096-byte room dictionary.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot::cart {

constexpr int kSmallRoomCells = 80;   // 10 x 8
constexpr int kLargeRoomCells = 176;  // 16 x 11
constexpr int kRoomDictionarySize = 0x1000;

// Mode 3 is read exactly like mode 2; rooms may be stored under either.
enum class SmallRoomMode : uint8_t { Raw = 0, ByteMask = 1, WordMask = 2, WordMaskAlt = 3 };

struct RoomMaskOptions {
    bool literalsOnly = false;  // every control unit 0, no fill bytes
};

struct RoomMaskStats {
    int literalUnits = 0;  // control units of 0 (no fill byte follows)
    int fillUnits = 0;
};

struct LargeRoomOptions {
    bool literalsOnly = false;
};

struct LargeRoomStats {
    int literals = 0;
    int references = 0;
    int longestReference = 0;
};

// `cells` holds 80 values in row order.
Bytes EncodeSmallRoom(const Bytes& cells, SmallRoomMode mode, const RoomMaskOptions& options = {},
                      RoomMaskStats* stats = nullptr);
// `cells` holds 176 values in row order; references point into `dictionary`
// (at most its first 4 096 bytes).
Bytes EncodeLargeRoom(const Bytes& cells, const Bytes& dictionary, const LargeRoomOptions& options = {},
                      LargeRoomStats* stats = nullptr);

}  // namespace quillot::cart

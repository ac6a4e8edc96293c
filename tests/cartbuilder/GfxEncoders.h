#pragma once
// Encoders for the three graphics stream formats a graphics transfer can
// name: plain copy (mode 0), back-references in the short (mode 1) and long
// (mode 3) forms, and the masked fill (mode 2). Each is a real compressor;
// the options narrow the item kinds it may use so that tests can reach every
// form of the format on purpose.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot::cart {

enum class GfxMode : uint8_t { Copy = 0, ShortLz = 1, Mask = 2, LongLz = 3 };

struct LzOptions {
    bool literalsOnly = false;     // emit no references at all
    bool explicitLengths = false;  // every reference carries its own length byte
    int maxLength = 256;           // longest reference to emit (1-256)
    // Builder: let references reach into video RAM written before this
    // transfer, where the layout knows what it holds.
    bool reachBack = false;
};

// What a back-reference stream is made of.
struct LzStats {
    int literals = 0;
    int compactReferences = 0;   // length packed into the distance byte
    int explicitReferences = 0;  // length in a byte of its own
    int fullLengthReferences = 0;  // explicit length 256, stored as 0
    int priorReferences = 0;       // starting before the stream's own output
};

struct MaskOptions {
    bool rawBlocksOnly = false;  // every block as mask 0 and 16 plain bytes
};

struct MaskStats {
    int rawBlocks = 0;
    int fillBlocks = 0;
};

// Longest distance each back-reference form reaches.
constexpr int kShortLzWindow = 32;
constexpr int kLongLzWindow = 2048;

// Back-references only look inside `data` itself, so the stream decodes the
// same whatever the destination held before.
Bytes EncodeGfxLz(const Bytes& data, bool longForm, const LzOptions& options = {},
                  LzStats* stats = nullptr);
// The same, for a destination whose bytes just before the output are known
// to be `before`: references may also copy from those, as the decoder reads
// its destination buffer.
Bytes EncodeGfxLzAfter(const Bytes& before, const Bytes& data, bool longForm, const LzOptions& options = {},
                       LzStats* stats = nullptr);
// `data` is cut into blocks of 16 bytes; a short last block is padded with 0.
Bytes EncodeGfxMask(const Bytes& data, const MaskOptions& options = {}, MaskStats* stats = nullptr);
// Any mode: copy returns the data as it stands.
Bytes EncodeGfx(GfxMode mode, const Bytes& data);

}  // namespace quillot::cart

#pragma once
// Encoder for the tileset layout streams: literals and references into a
// dictionary of bytes kept elsewhere in the cartridge. The short form packs
// a length of 0-15 and an offset of 0-4095 in one word; the long form has a
// length byte (0-255) and a 16-bit offset.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot::cart {

struct DictionaryOptions {
    bool literalsOnly = false;
    // Put a zero-length reference (which copies nothing) before every
    // `emptyReferenceEvery`-th item; 0 never.
    int emptyReferenceEvery = 0;
};

struct DictionaryStats {
    int literals = 0;
    int references = 0;
    int emptyReferences = 0;
    int longestReference = 0;
};

// The part of `dictionary` a reference may reach: offsets up to 0x0FFF (short
// form) or 0xFFFF (long form), and never past `room` bytes, the distance from
// the dictionary base to the end of its bank window.
Bytes EncodeDictionaryStream(const Bytes& data, const Bytes& dictionary, bool longForm,
                             int room = 0x4000, const DictionaryOptions& options = {},
                             DictionaryStats* stats = nullptr);

}  // namespace quillot::cart

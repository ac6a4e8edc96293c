#pragma once
// Cartridge images as the fuzzers see them: a size, a fill byte and patches
// of bytes at offsets. A built cartridge is mostly empty space, so in this
// form a seed stays a few kilobytes and the fuzzer's mutations land in the
// tables and streams instead of in the filler.
//
//   byte     size class: 0 empty; 1-8 are 16 KiB << (class - 1), up to
//            2 MiB (the class is taken modulo 8); bit 7 makes it one byte
//            shorter
//   byte     fill
//   patches  3-byte offset (big-endian, modulo the size), 2-byte length,
//            the bytes (cut at the end of the image)

#include <cstdint>

#include "model/MemoryCursor.h"
#include "tests/fuzz/FuzzInput.h"

namespace quillot::fuzz {

constexpr size_t kLargestImage = size_t{2} << 20;

// Reads the rest of the input as an image.
Bytes ExpandSparseImage(FuzzInput& input);
// The sparse form of an image whose size is one of the classes (or one
// byte less); empty when it is not.
Bytes SparseForm(const Bytes& image);

}  // namespace quillot::fuzz

#pragma once
// A PNG's image data as one zlib stream, compressed in one call by
// libdeflate (a whole-buffer compressor, quicker and smaller than zlib at
// like levels). Each thread keeps its compressors and buffers for its next
// picture, so a batch does not map and fault in fresh memory for each file.

#include <cstddef>
#include <cstdint>

namespace quillot {

// libdeflate's levels: 1 the quickest, 12 the smallest.
constexpr int kDeflateLowestLevel = 1;
constexpr int kDeflateHighestLevel = 12;

// Compressed bytes, valid until the same thread compresses again.
struct DeflatedBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// `size` bytes at `data` as a zlib stream at `level` (held to 1-12); false
// only when memory ran out.
bool DeflateZlib(const uint8_t* data, size_t size, int level, DeflatedBytes& out);

// The calling thread's buffer for a picture's rows: at least `size` bytes,
// not cleared, kept for its next picture (it never shrinks). Throws
// std::bad_alloc when memory runs out.
uint8_t* ThreadRowBuffer(size_t size);

// Frees the calling thread's compressors and buffers (made again on next
// use). A thread that wrote PNGs calls it before it ends.
void ReleaseThreadBuffers();

// CRC-32 as PNG chunks carry it, continuing from `crc` (0 to begin).
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace quillot

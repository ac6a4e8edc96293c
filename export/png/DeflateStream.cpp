#include "export/png/DeflateStream.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace quillot {
namespace {

// A buffer that grows to the largest size asked of it and is never cleared:
// pages a picture does not reach are never touched, so they cost no memory.
class GrowingBuffer {
public:
    uint8_t* Reserve(size_t size) {
        if (size > capacity_) {
            bytes_.reset();
            capacity_ = 0;
            bytes_.reset(new uint8_t[size]);
            capacity_ = size;
        }
        return bytes_.get();
    }
    size_t Capacity() const { return capacity_; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_ = 0;
};

// One thread's compressors (made on first use of a level) and buffers.
class ThreadDeflater {
public:
    ~ThreadDeflater() {
        for (libdeflate_compressor* compressor : compressors_) libdeflate_free_compressor(compressor);
    }
    libdeflate_compressor* Compressor(int level) {
        libdeflate_compressor*& compressor = compressors_[static_cast<size_t>(level)];
        if (compressor == nullptr) compressor = libdeflate_alloc_compressor(level);
        return compressor;
    }
    GrowingBuffer rows;
    GrowingBuffer output;

private:
    std::array<libdeflate_compressor*, kDeflateHighestLevel + 1> compressors_{};
};

// A plain pointer per thread, freed by ReleaseThreadBuffers: a thread_local
// object with a destructor crashes at thread exit in the Windows build (its
// destructor runs after the thread's storage is gone).
ThreadDeflater*& ThisThreadSlot() {
    thread_local ThreadDeflater* deflater = nullptr;
    return deflater;
}

ThreadDeflater& ThisThread() {
    ThreadDeflater*& slot = ThisThreadSlot();
    if (slot == nullptr) slot = new ThreadDeflater();
    return *slot;
}

}  // namespace

bool DeflateZlib(const uint8_t* data, size_t size, int level, DeflatedBytes& out) {
    try {
        ThreadDeflater& deflater = ThisThread();
        libdeflate_compressor* compressor =
            deflater.Compressor(std::clamp(level, kDeflateLowestLevel, kDeflateHighestLevel));
        if (compressor == nullptr) return false;
        const size_t bound = libdeflate_zlib_compress_bound(compressor, size);
        uint8_t* to = deflater.output.Reserve(bound);
        // Within the bound, compression always succeeds.
        out.size = libdeflate_zlib_compress(compressor, data, size, to, bound);
        out.data = to;
        return out.size != 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

uint8_t* ThreadRowBuffer(size_t size) { return ThisThread().rows.Reserve(size); }

void ReleaseThreadBuffers() {
    ThreadDeflater*& slot = ThisThreadSlot();
    delete slot;
    slot = nullptr;
}

// libdeflate takes a null pointer for "the initial value", whatever `crc`.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size) {
    return size == 0 ? crc : libdeflate_crc32(crc, data, size);
}

}  // namespace quillot

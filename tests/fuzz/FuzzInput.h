#pragma once
// Reads a fuzzer's input as a small header of choices followed by data.
// Past the end every choice reads as 0 and every byte run is empty, so an
// input of any length is a valid one.

#include <cstddef>
#include <cstdint>

namespace quillot::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
    // Big-endian, `bytes` of them (1-4).
    uint32_t Number(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte();
        return value;
    }
    // A number in [low, high].
    int Between(int low, int high) {
        const uint32_t span = static_cast<uint32_t>(high - low) + 1;
        const int bytes = span <= 0x100 ? 1 : span <= 0x10000 ? 2 : 4;
        return low + static_cast<int>(Number(bytes) % span);
    }
    bool Flag() { return (Byte() & 1) != 0; }

    // Up to `count` bytes from here on.
    const uint8_t* Take(size_t& count) {
        const uint8_t* at = data_ + position_;
        if (count > size_ - position_) count = size_ - position_;
        position_ += count;
        return at;
    }
    const uint8_t* Rest(size_t& count) {
        count = size_ - position_;
        return Take(count);
    }
    bool AtEnd() const { return position_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace quillot::fuzz

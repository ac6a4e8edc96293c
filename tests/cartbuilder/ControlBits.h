#pragma once
// Writes a stream whose items are announced by control bits packed into
// units (bytes or little-endian words) that sit in the stream itself, just
// before the first item they govern, as the engine's decoders fetch them.

#include <cstddef>

#include "model/MemoryCursor.h"

namespace quillot::cart {

class ControlBitWriter {
public:
    // `unitBits` 8 or 16 (16 is stored little-endian); `msbFirst` picks the
    // order the decoder takes the bits in.
    ControlBitWriter(Bytes& out, int unitBits, bool msbFirst)
        : out_(out), unitBits_(unitBits), msbFirst_(msbFirst) {}

    // Announces the next item; its bytes follow with Byte().
    void Item(bool bit) {
        if (used_ == unitBits_ || !open_) {
            unitAt_ = out_.size();
            out_.resize(out_.size() + unitBits_ / 8, 0);
            used_ = 0;
            open_ = true;
        }
        if (bit) {
            const int shift = msbFirst_ ? unitBits_ - 1 - used_ : used_;
            out_[unitAt_ + shift / 8] |= static_cast<uint8_t>(1u << (shift % 8));
        }
        ++used_;
    }
    void Byte(uint8_t value) { out_.push_back(value); }

private:
    Bytes& out_;
    int unitBits_;
    bool msbFirst_;
    size_t unitAt_ = 0;
    int used_ = 0;
    bool open_ = false;
};

}  // namespace quillot::cart

#pragma once
// Byte reads of banked cartridge addresses for the content tables: 0x0000-
// 0x3FFF is bank 0, 0x4000-0x7FFF the given bank. Anything else is not ROM
// and, like every read past the end of the image, gives 0xFF. Addresses are
// taken one at a time, so a list never slides into the next bank.

#include <cstdint>

#include "model/MemoryCursor.h"

namespace quillot {

class RomReader {
public:
    explicit RomReader(const Bytes& image) : image_(image) {}

    uint8_t Byte(unsigned bank, int64_t address) const {
        int64_t offset;
        if (address >= 0 && address < 0x4000) offset = address;
        else if (address >= 0x4000 && address < 0x8000) offset = int64_t{bank} * 0x4000 + (address - 0x4000);
        else return 0xFF;
        return offset < static_cast<int64_t>(image_.size()) ? image_[static_cast<size_t>(offset)] : 0xFF;
    }
    uint16_t Word(unsigned bank, int64_t address) const {
        return static_cast<uint16_t>(Byte(bank, address) | (Byte(bank, address + 1) << 8));
    }

private:
    const Bytes& image_;
};

}  // namespace quillot

#pragma once
// A cartridge image under construction: fixed-address tables are written
// where the engine expects them, everything else is given space wherever it
// fits. Each bank's switchable window (0x4000-0x7FFF) keeps a list of free
// ranges; overlapping writes that disagree are reported, not silently lost.

#include <cstdint>
#include <string>
#include <vector>

#include "model/MemoryCursor.h"

namespace quillot::cart {

struct BankAddress {
    int bank = 0;
    int address = 0;  // 0x4000-0x7FFF
};

struct Placement {
    std::string label;
    BankAddress at;
    int size = 0;
};

class BankImage {
public:
    explicit BankImage(int bankCount);

    int BankCount() const { return bankCount_; }
    const Bytes& Image() const { return image_; }
    Bytes TakeImage() { return std::move(image_); }
    const std::vector<Placement>& Placements() const { return placements_; }
    const std::string& Error() const { return error_; }
    bool Ok() const { return error_.empty(); }

    // Keeps a bank out of general allocation (still usable by AllocateIn).
    void ReserveBank(int bank) { reserved_.at(static_cast<size_t>(bank)) = true; }

    // Takes a fixed range out of the free space before its content is known.
    void Reserve(BankAddress at, int size) { Take(at.bank, at.address, at.address + size); }
    // Writes `bytes` at a fixed place. Bytes already placed there must agree.
    bool WriteAt(BankAddress at, const Bytes& bytes, const std::string& label);
    // Patches bytes at a place already given out (e.g. a pointer table).
    void Patch(BankAddress at, const Bytes& bytes);

    // First fit in one bank, or in any bank not reserved from `firstBank` up.
    bool AllocateIn(int bank, const Bytes& bytes, const std::string& label, BankAddress& at);
    bool Allocate(int firstBank, const Bytes& bytes, const std::string& label, BankAddress& at);

    // Fixed offsets in bank 0 (the header), outside the banked windows.
    void WriteFixed(int offset, const Bytes& bytes);

    int FreeBytes(int bank) const;

private:
    struct Range { int lo, hi; };  // free [lo, hi) in window addresses
    size_t Offset(BankAddress at) const {
        return static_cast<size_t>(at.bank) * 0x4000 + static_cast<size_t>(at.address - 0x4000);
    }
    void Take(int bank, int lo, int hi);
    bool Fail(const std::string& message);

    int bankCount_;
    Bytes image_;
    std::vector<uint8_t> written_;  // 1 where a byte was placed
    std::vector<std::vector<Range>> free_;
    std::vector<bool> reserved_;
    std::vector<Placement> placements_;
    std::string error_;
};

std::string Hex(int value, int digits = 4);

}  // namespace quillot::cart

/*
 * Keeps the image bytes, a map of written bytes and a free list per bank in step. The allocators
 * pick the first range that fits and hand over to WriteAt, which checks, copies, shrinks the free
 * list and records the placement. Failures return false and leave a message in the shared error
 * text.
 */
#include "tests/cartbuilder/BankImage.h"

#include <algorithm>
#include <cstdio>

namespace quillot::cart {

// Pads to at least `digits` and never cuts: Hex(5, 2) gives "05".
std::string Hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

BankImage::BankImage(int bankCount)
    : bankCount_(std::max(bankCount, 2)),
      image_(static_cast<size_t>(bankCount_) * 0x4000, 0),
      written_(image_.size(), 0),
      free_(static_cast<size_t>(bankCount_), std::vector<Range>{{0x4000, 0x8000}}),
      reserved_(static_cast<size_t>(bankCount_), false) {
    // Bank 0 sits in the fixed window; nothing banked lives there.
    free_[0].clear();
    reserved_[0] = true;
}

bool BankImage::Fail(const std::string& message) {
    // The first message is kept, since later failures may only follow from it.
    if (error_.empty()) error_ = message;
    return false;
}

// Cuts [lo, hi) out of the free ranges and keeps their order: taking 0x5000-0x5100 from an
// untouched bank leaves [0x4000, 0x5000) and [0x5100, 0x8000).
void BankImage::Take(int bank, int lo, int hi) {
    std::vector<Range> left;
    for (const Range& r : free_[static_cast<size_t>(bank)]) {
        if (r.hi <= lo || r.lo >= hi) {
            left.push_back(r);
            continue;
        }
        if (r.lo < lo) left.push_back({r.lo, lo});
        if (hi < r.hi) left.push_back({hi, r.hi});
    }
    free_[static_cast<size_t>(bank)] = std::move(left);
}

bool BankImage::WriteAt(BankAddress at, const Bytes& bytes, const std::string& label) {
    if (at.bank <= 0 || at.bank >= bankCount_ || at.address < 0x4000 ||
        at.address + static_cast<int>(bytes.size()) > 0x8000)
        return Fail(label + " does not fit at " + Hex(at.bank, 2) + ":" + Hex(at.address));
    // The free list is not consulted, so a range set aside by Reserve can be filled here. All
    // bytes are compared before any is copied, so a collision leaves the image unchanged.
    const size_t base = Offset(at);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (written_[base + i] && image_[base + i] != bytes[i])
            return Fail(label + " collides with earlier data at " + Hex(at.bank, 2) + ":" +
                        Hex(at.address + static_cast<int>(i)));
    }
    std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(base));
    std::fill_n(written_.begin() + static_cast<std::ptrdiff_t>(base), bytes.size(), 1);
    Take(at.bank, at.address, at.address + static_cast<int>(bytes.size()));
    placements_.push_back({label, at, static_cast<int>(bytes.size())});
    return true;
}

// Overwrites without a collision check and leaves the written map, free list and placements alone.
void BankImage::Patch(BankAddress at, const Bytes& bytes) {
    const size_t base = Offset(at);
    for (size_t i = 0; i < bytes.size() && base + i < image_.size(); ++i) image_[base + i] = bytes[i];
}

bool BankImage::AllocateIn(int bank, const Bytes& bytes, const std::string& label, BankAddress& at) {
    if (bank <= 0 || bank >= bankCount_) return Fail(label + ": bank " + Hex(bank, 2) + " is not in the image");
    // Empty data still needs one free byte, so its address lies inside the window, but it takes no
    // space and the next allocation may get the same address.
    const int size = std::max<int>(1, static_cast<int>(bytes.size()));
    for (const Range& r : free_[static_cast<size_t>(bank)]) {
        if (r.hi - r.lo >= size) {
            at = {bank, r.lo};
            // Must return at once: WriteAt replaces the free list this loop is walking.
            return WriteAt(at, bytes, label);
        }
    }
    return Fail(label + ": no room for " + std::to_string(size) + " bytes in bank " + Hex(bank, 2));
}

bool BankImage::Allocate(int firstBank, const Bytes& bytes, const std::string& label, BankAddress& at) {
    const int size = std::max<int>(1, static_cast<int>(bytes.size()));
    // Searches upwards only; banks below `firstBank` are not tried.
    for (int bank = std::max(firstBank, 1); bank < bankCount_; ++bank) {
        if (reserved_[static_cast<size_t>(bank)]) continue;
        for (const Range& r : free_[static_cast<size_t>(bank)]) {
            if (r.hi - r.lo >= size) {
                at = {bank, r.lo};
                return WriteAt(at, bytes, label);
            }
        }
    }
    return Fail(label + ": no bank has room for " + std::to_string(size) + " bytes");
}

void BankImage::WriteFixed(int offset, const Bytes& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        if (offset + i < 0x4000) image_[offset + i] = bytes[i];
}

// A sum over all ranges; one allocation of this size can still fail when the space is split.
int BankImage::FreeBytes(int bank) const {
    int total = 0;
    for (const Range& r : free_[static_cast<size_t>(bank)]) total += r.hi - r.lo;
    return total;
}

}  // namespace quillot::cart

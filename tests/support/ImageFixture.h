/*
 * Collects writes into a byte vector that grows on demand. Bank:address writes become file offsets
 * first, text goes straight to an offset, and both end in the same single-byte write.
 */
#pragma once
// A small cartridge image written by bank:address, for hand-made fixtures.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/GameData.h"
#include "tests/support/GameDataTestAccess.h"

namespace quillot::test {

class ImageFixture {
public:
    explicit ImageFixture(GameId id = Ages) {
        if (id == Ages) Title("ZELDA NAYRU");
        if (id == Seasons) Title(std::string("ZELDA DIN") + '\0');
    }

    void Title(const std::string& title) { PutAt(kTitleOffset, title); }

    // Bytes at a switchable-window address of a bank (or a fixed-bank address).
    void Put(unsigned bank, int address, std::initializer_list<int> values) {
        // Converted once, so a list that passes the window's end runs on into the next bank: from
        // 1:0x7FFF the second byte lands at 0x8000.
        size_t offset = Offset(bank, address);
        for (int v : values) PutByte(offset++, static_cast<uint8_t>(v));
    }
    void PutWord(unsigned bank, int address, int word) { Put(bank, address, {word & 0xFF, (word >> 8) & 0xFF}); }
    void PutAt(size_t offset, const std::string& text) {
        for (char c : text) PutByte(offset++, static_cast<uint8_t>(c));
    }
    void PutByte(size_t offset, uint8_t value) {
        // Gaps are filled with zeros, so writes may come in any order.
        if (offset >= bytes.size()) bytes.resize(offset + 1, 0);
        bytes[offset] = value;
    }
    static size_t Offset(unsigned bank, int address) {
        // The bank counts only from 0x4000 up: 4:0x6000 is 0x10000 + 0x2000 = 0x12000.
        return address < 0x4000 ? static_cast<size_t>(address)
                                : static_cast<size_t>(bank) * 0x4000 + static_cast<size_t>(address - 0x4000);
    }

    Bytes bytes;
};

}  // namespace quillot::test

/*
 * Packs room cells into the stored forms for small and large rooms. Both encoders first bring the
 * cells to their fixed count, then emit control bits that tell literal cells from filled or
 * referenced ones. Small rooms work through units of 8 or 16 cells with one fill value each, while
 * large rooms greedily take the longest dictionary match at each position. Each can report counts
 * of what it emitted.
 */
#include "tests/cartbuilder/RoomEncoders.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tests/cartbuilder/ControlBits.h"

namespace quillot::cart {

Bytes EncodeSmallRoom(const Bytes& cells, SmallRoomMode mode, const RoomMaskOptions& options,
                      RoomMaskStats* stats) {
    // Surplus cells are dropped and missing ones become 0.
    Bytes padded(cells.begin(), cells.begin() + std::min<size_t>(cells.size(), kSmallRoomCells));
    padded.resize(kSmallRoomCells, 0);
    // Returns before any counting, so `stats` is left untouched in this mode.
    if (mode == SmallRoomMode::Raw) return padded;

    RoomMaskStats counts;
    Bytes out;
    const int unit = mode == SmallRoomMode::ByteMask ? 8 : 16;
    for (int start = 0; start < kSmallRoomCells; start += unit) {
        const int n = std::min(unit, kSmallRoomCells - start);
        std::array<int, 256> seen{};
        for (int i = 0; i < n; ++i) ++seen[padded[start + i]];
        // On a tie the lowest byte value wins, as max_element returns the first maximum.
        const int fill = static_cast<int>(std::max_element(seen.begin(), seen.end()) - seen.begin());
        // The fill byte costs one byte, so it pays from two uses on.
        const bool useFill = !options.literalsOnly && seen[fill] >= 2;
        uint32_t control = 0;
        if (useFill)
            for (int i = 0; i < n; ++i)
                if (padded[start + i] == fill) control |= 1u << i;
        // Bit i stands for cell i of the unit, and a set bit means the fill value. The cells 5 5 5
        // 7 5 5 5 5 become F7 05 07: control, fill, and the one literal.
        out.push_back(static_cast<uint8_t>(control & 0xFF));
        if (unit == 16) out.push_back(static_cast<uint8_t>(control >> 8));
        if (useFill) {
            out.push_back(static_cast<uint8_t>(fill));
            ++counts.fillUnits;
        } else {
            ++counts.literalUnits;
        }
        for (int i = 0; i < n; ++i)
            if (!(control & (1u << i))) out.push_back(padded[start + i]);
    }
    if (stats) *stats = counts;
    return out;
}

Bytes EncodeLargeRoom(const Bytes& cells, const Bytes& dictionary, const LargeRoomOptions& options,
                      LargeRoomStats* stats) {
    Bytes padded(cells.begin(), cells.begin() + std::min<size_t>(cells.size(), kLargeRoomCells));
    padded.resize(kLargeRoomCells, 0);
    const int reach = std::min<int>(static_cast<int>(dictionary.size()), kRoomDictionarySize);

    // Dictionary offsets by their first byte, lowest first.
    std::array<std::vector<int>, 256> starts;
    for (int offset = 0; offset < reach; ++offset) starts[dictionary[static_cast<size_t>(offset)]].push_back(offset);

    LargeRoomStats counts;
    Bytes out;
    ControlBitWriter writer(out, 8, /*msbFirst=*/false);
    int pos = 0;
    while (pos < kLargeRoomCells) {
        int bestLength = 0, bestOffset = 0;
        if (!options.literalsOnly) {
            const int limit = std::min(18, kLargeRoomCells - pos);
            for (int offset : starts[padded[static_cast<size_t>(pos)]]) {
                // A match may not run past the reachable part of the dictionary.
                const int most = std::min(limit, reach - offset);
                int length = 0;
                while (length < most && dictionary[offset + length] == padded[pos + length]) ++length;
                // Only a longer match replaces the best one, so the lowest offset wins among
                // equals. A match as long as the limit ends the search, as nothing can beat it.
                if (length > bestLength) {
                    bestLength = length;
                    bestOffset = offset;
                    if (length == limit) break;
                }
            }
        }
        // References are 3-18 long; a two-byte word is worth three cells.
        if (bestLength < 3) {
            writer.Item(false);
            writer.Byte(padded[pos]);
            ++counts.literals;
            ++pos;
            continue;
        }
        // The top four bits hold the length less 3 and the low twelve the offset, which is why 18
        // is the longest match. Five cells at 0x123 give 0x2123, written as 23 21.
        const int word = ((bestLength - 3) << 12) | bestOffset;
        writer.Item(true);
        writer.Byte(static_cast<uint8_t>(word & 0xFF));
        writer.Byte(static_cast<uint8_t>(word >> 8));
        ++counts.references;
        counts.longestReference = std::max(counts.longestReference, bestLength);
        pos += bestLength;
    }
    if (stats) *stats = counts;
    return out;
}

}  // namespace quillot::cart

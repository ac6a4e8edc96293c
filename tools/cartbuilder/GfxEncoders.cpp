/*
 * Encodes graphics data for the four GfxMode values. Both LZ modes share one greedy encoder: at
 * each position LongestMatch looks for an earlier copy, and a ControlBitWriter takes the flag and
 * bytes of a literal or a reference. Mask mode instead packs 16-byte blocks around their most
 * frequent byte, and Copy passes the data through.
 */
#include "tools/cartbuilder/GfxEncoders.h"

#include <algorithm>
#include <array>

#include "tools/cartbuilder/ControlBits.h"

namespace quillot::cart {
namespace {

struct Match {
    int length = 0;
    int distance = 0;
};

// The longest earlier copy of data[pos...] within `window`, overlapping its
// own output as the decoder allows. Nearest distance wins a tie.
Match LongestMatch(const Bytes& data, size_t pos, int window, int maxLength) {
    Match best;
    const int limit = static_cast<int>(std::min<size_t>(maxLength, data.size() - pos));
    // The distance cannot reach before the start of the data; at pos 0 the loop does not run and
    // the length stays 0.
    const int farthest = static_cast<int>(std::min<size_t>(window, pos));
    for (int distance = 1; distance <= farthest; ++distance) {
        const uint8_t* from = data.data() + pos - distance;
        const uint8_t* here = data.data() + pos;
        // The source may run into the bytes being matched: at pos 1 of AAAA, distance 1 gives
        // length 3.
        int length = 0;
        while (length < limit && from[length] == here[length]) ++length;
        // Only a strictly longer match replaces the best, which keeps the nearest of equals.
        if (length > best.length) {
            best = {length, distance};
            if (length == limit) break;
        }
    }
    return best;
}

// Shortest reference worth its bytes: a compact short item costs one byte,
// a compact long item two, an explicit one a byte more.
int MinimumUsefulLength(bool longForm, bool explicitLengths) {
    if (longForm) return explicitLengths ? 4 : 3;
    return explicitLengths ? 3 : 2;
}

}  // namespace

Bytes EncodeGfxLz(const Bytes& data, bool longForm, const LzOptions& options, LzStats* stats) {
    LzStats counts;
    Bytes out;
    ControlBitWriter writer(out, 8, /*msbFirst=*/true);
    const int window = longForm ? kLongLzWindow : kShortLzWindow;
    // An explicit length is one byte, with 256 stored as 0. A limit below minLength leaves
    // literals only.
    const int maxLength = std::clamp(options.maxLength, 1, 256);
    const int minLength = MinimumUsefulLength(longForm, options.explicitLengths);
    // The compact length field holds 5 bits plus 2 in the long form (31 + 2) and 3 bits plus 1 in
    // the short form (7 + 1).
    const int compactMax = longForm ? 33 : 8;

    size_t pos = 0;
    while (pos < data.size()) {
        Match m;
        if (!options.literalsOnly) m = LongestMatch(data, pos, window, maxLength);
        if (m.length < minLength) {
            writer.Item(false);
            writer.Byte(data[pos]);
            ++counts.literals;
            ++pos;
            continue;
        }
        writer.Item(true);
        const int d = m.distance - 1;
        const bool compact = !options.explicitLengths && m.length <= compactMax;
        if (longForm) {
            writer.Byte(static_cast<uint8_t>(d & 0xFF));
            if (compact) {
                // Length 10 at distance 300 has d = 299 = 0x12B, so the bytes are 0x2B and (8 <<
                // 3) | 1 = 0x41. A compact length is at least 3, so the upper five bits are never
                // all zero.
                writer.Byte(static_cast<uint8_t>(((m.length - 2) << 3) | (d >> 8)));
            } else {
                writer.Byte(static_cast<uint8_t>(d >> 8));
                writer.Byte(static_cast<uint8_t>(m.length & 0xFF));
            }
        } else if (compact) {
            // Length 5 at distance 10 gives (4 << 5) | 9 = 0x89. Lengths start at 2, so the top
            // three bits are never all zero here.
            writer.Byte(static_cast<uint8_t>(((m.length - 1) << 5) | d));
        } else {
            writer.Byte(static_cast<uint8_t>(d));
            writer.Byte(static_cast<uint8_t>(m.length & 0xFF));
        }
        if (compact) {
            ++counts.compactReferences;
        } else {
            ++counts.explicitReferences;
            if (m.length == 256) ++counts.fullLengthReferences;
        }
        pos += static_cast<size_t>(m.length);
    }
    if (stats) *stats = counts;
    return out;
}

Bytes EncodeGfxMask(const Bytes& data, const MaskOptions& options, MaskStats* stats) {
    MaskStats counts;
    Bytes out;
    for (size_t start = 0; start < data.size(); start += 16) {
        // A short last block is padded with zeros, which also count towards the fill: 20 input
        // bytes become two whole blocks.
        std::array<uint8_t, 16> block{};
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start),
                    std::min<size_t>(16, data.size() - start), block.begin());

        // The most frequent byte is the fill; it pays from two uses on.
        std::array<int, 256> seen{};
        for (uint8_t b : block) ++seen[b];
        const int fill = static_cast<int>(std::max_element(seen.begin(), seen.end()) - seen.begin());
        // A fill block takes 19 bytes less the uses of the fill, a raw one 18, so two uses save
        // one byte. The zero mask is free to mark raw blocks, because a fill block has at least
        // two bits set.
        if (options.rawBlocksOnly || seen[fill] < 2) {
            out.push_back(0);
            out.push_back(0);
            out.insert(out.end(), block.begin(), block.end());
            ++counts.rawBlocks;
            continue;
        }
        // Bit 15 stands for byte 0: a fill at bytes 0 and 3 gives 0x9000.
        uint16_t mask = 0;
        for (int i = 0; i < 16; ++i)
            if (block[i] == fill) mask |= static_cast<uint16_t>(0x8000u >> i);
        out.push_back(static_cast<uint8_t>(mask >> 8));
        out.push_back(static_cast<uint8_t>(mask & 0xFF));
        out.push_back(static_cast<uint8_t>(fill));
        for (uint8_t b : block)
            if (b != fill) out.push_back(b);
        ++counts.fillBlocks;
    }
    if (stats) *stats = counts;
    return out;
}

Bytes EncodeGfx(GfxMode mode, const Bytes& data) {
    switch (mode) {
        case GfxMode::Copy: return data;
        case GfxMode::ShortLz: return EncodeGfxLz(data, false);
        case GfxMode::Mask: return EncodeGfxMask(data);
        case GfxMode::LongLz: return EncodeGfxLz(data, true);
    }
    return data;
}

}  // namespace quillot::cart

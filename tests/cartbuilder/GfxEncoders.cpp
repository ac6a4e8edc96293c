/*
 * Compresses graphics data for each transfer mode. Both back-reference forms share one greedy
 * encoder, which looks up earlier positions through chains keyed on byte pairs and adds positions
 * to them only once they are encoded. The version without preceding bytes calls the same encoder
 * with an empty prefix. The masked form needs no history and handles each 16-byte block alone.
 * None of the streams records its decoded length.
 */
#include "tests/cartbuilder/GfxEncoders.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tests/cartbuilder/ControlBits.h"

namespace quillot::cart {
namespace {

struct Match {
    int length = 0;
    int distance = 0;
};

// Earlier positions that start with the same two bytes, newest first, so
// the search meets the nearest candidates first.
class PairChains {
public:
    // Keeps a reference to the data, which must stay unchanged while the chains are in use. -1
    // marks an empty chain or its end.
    explicit PairChains(const Bytes& data) : data_(data), head_(65536, -1), previous_(data.size(), -1) {}
    void Insert(size_t pos) {
        // The final byte has no partner to form a pair, so it is neither stored nor looked up.
        if (pos + 1 >= data_.size()) return;
        const int key = Key(pos);
        // The old head must be saved before it is replaced; the other way round a position would
        // link to itself and the search would never end.
        previous_[pos] = head_[static_cast<size_t>(key)];
        head_[static_cast<size_t>(key)] = static_cast<int>(pos);
    }
    int First(size_t pos) const { return pos + 1 < data_.size() ? head_[static_cast<size_t>(Key(pos))] : -1; }
    int Next(int candidate) const { return previous_[static_cast<size_t>(candidate)]; }

private:
    int Key(size_t pos) const { return data_[pos] | (data_[pos + 1] << 8); }
    const Bytes& data_;
    std::vector<int> head_, previous_;
};

// The longest earlier copy of data[pos...] within `window`, overlapping its
// own output as the decoder allows. Nearest distance wins a tie.
Match LongestMatch(const Bytes& data, const PairChains& chains, size_t pos, int window, int maxLength) {
    Match best;
    const int limit = static_cast<int>(std::min<size_t>(maxLength, data.size() - pos));
    // At position 100 a window of 32 reaches back to 68. Chains run from new to old, so the first
    // candidate below this ends the search.
    const int oldest = static_cast<int>(pos) - window;
    for (int from = chains.First(pos); from >= 0 && from >= oldest; from = chains.Next(from)) {
        const uint8_t* source = data.data() + from;
        const uint8_t* here = data.data() + pos;
        // The length may exceed the distance: in a run of equal bytes, a source one byte back
        // matches as far as the limit. As sources lie before `pos`, the limit keeps both reads
        // inside the data.
        int length = 0;
        while (length < limit && source[length] == here[length]) ++length;
        if (length > best.length) {
            best = {length, static_cast<int>(pos) - from};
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
    return EncodeGfxLzAfter(Bytes{}, data, longForm, options, stats);
}

Bytes EncodeGfxLzAfter(const Bytes& before, const Bytes& input, bool longForm, const LzOptions& options,
                       LzStats* stats) {
    // Matches are searched in what precedes the output and the output
    // itself, as one stretch of the destination; only `input` is emitted.
    const size_t start = std::min<size_t>(before.size(), longForm ? kLongLzWindow : kShortLzWindow);
    // Bytes further back than the window can't be referenced, so only the tail of `before` is
    // kept.
    Bytes data(before.end() - static_cast<std::ptrdiff_t>(start), before.end());
    data.insert(data.end(), input.begin(), input.end());
    LzStats counts;
    Bytes out;
    ControlBitWriter writer(out, 8, /*msbFirst=*/true);
    const int window = longForm ? kLongLzWindow : kShortLzWindow;
    // 256 is the most a length byte can express, with 0 standing for it. A limit below the minimum
    // useful length turns everything into literals.
    const int maxLength = std::clamp(options.maxLength, 1, 256);
    const int minLength = MinimumUsefulLength(longForm, options.explicitLengths);
    // The compact length field has 3 bits holding length - 1, or 5 bits holding length - 2. With
    // the minimum lengths it is never 0, which leaves 0 to mark an explicit length.
    const int compactMax = longForm ? 33 : 8;

    PairChains chains(data);
    // Makes the preceding bytes findable without emitting them. The last one pairs with the first
    // input byte.
    for (size_t i = 0; i < start; ++i) chains.Insert(i);
    size_t pos = start;
    while (pos < data.size()) {
        Match m;
        if (!options.literalsOnly) m = LongestMatch(data, chains, pos, window, maxLength);
        if (m.length < minLength) {
            writer.Item(false);
            writer.Byte(data[pos]);
            ++counts.literals;
            chains.Insert(pos);
            ++pos;
            continue;
        }
        writer.Item(true);
        // Distances start at 1 and are stored less one, so 32 fits in 5 bits and 2048 in 11.
        const int d = m.distance - 1;
        const bool compact = !options.explicitLengths && m.length <= compactMax;
        if (longForm) {
            writer.Byte(static_cast<uint8_t>(d & 0xFF));
            if (compact) {
                // Length 10 at distance 300 gives d = 0x12B and the bytes 2B 41.
                writer.Byte(static_cast<uint8_t>(((m.length - 2) << 3) | (d >> 8)));
            } else {
                writer.Byte(static_cast<uint8_t>(d >> 8));
                writer.Byte(static_cast<uint8_t>(m.length & 0xFF));
            }
        } else if (compact) {
            // Length 4 at distance 3 gives 0x62.
            writer.Byte(static_cast<uint8_t>(((m.length - 1) << 5) | d));
        } else {
            writer.Byte(static_cast<uint8_t>(d));
            writer.Byte(static_cast<uint8_t>(m.length & 0xFF));
        }
        // True when the copy starts before the output, even if it runs on into it. Such a
        // reference is also counted as compact or explicit below.
        if (static_cast<size_t>(m.distance) > pos - start) ++counts.priorReferences;
        if (compact) {
            ++counts.compactReferences;
        } else {
            ++counts.explicitReferences;
            if (m.length == 256) ++counts.fullLengthReferences;
        }
        // Positions inside the copied stretch are indexed too, so later matches may start in the
        // middle of it.
        for (int i = 0; i < m.length; ++i) chains.Insert(pos++);
    }
    if (stats) *stats = counts;
    return out;
}

Bytes EncodeGfxMask(const Bytes& data, const MaskOptions& options, MaskStats* stats) {
    MaskStats counts;
    Bytes out;
    for (size_t start = 0; start < data.size(); start += 16) {
        std::array<uint8_t, 16> block{};
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start),
                    std::min<size_t>(16, data.size() - start), block.begin());

        // The most frequent byte is the fill; it pays from two uses on.
        std::array<int, 256> seen{};
        for (uint8_t b : block) ++seen[b];
        // The first maximum is taken, so the lowest byte value wins a tie.
        const int fill = static_cast<int>(std::max_element(seen.begin(), seen.end()) - seen.begin());
        // With two uses a fill block takes 3 + 14 = 17 bytes against 18 raw; with one it would
        // only break even. A fill mask thus has at least two bits set and can't be mistaken for
        // the raw mark of 0.
        if (options.rawBlocksOnly || seen[fill] < 2) {
            out.push_back(0);
            out.push_back(0);
            out.insert(out.end(), block.begin(), block.end());
            ++counts.rawBlocks;
            continue;
        }
        uint16_t mask = 0;
        // The top bit stands for the first byte: fills at positions 0 and 15 give 0x8001, written
        // high byte first as 80 01.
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

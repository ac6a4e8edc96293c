/*
 * Compresses data into literals and references to a separate dictionary. The dictionary is first
 * indexed by three-byte prefix; the encoder then moves through the data greedily, taking the
 * longest match found at each position or writing one literal. Control bits go through a writer
 * that reserves their byte ahead of the items, so each item must be announced before its bytes.
 * The stream has no end mark or stored length.
 */
#include "tests/cartbuilder/DictionaryEncoder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "tests/cartbuilder/ControlBits.h"

namespace quillot::cart {
namespace {

// Positions of every 3-byte prefix of the reachable dictionary.
class PrefixIndex {
public:
    // Matches start below `startLimit` and end within `reach`.
    PrefixIndex(const Bytes& dictionary, int reach, int startLimit) : dict_(dictionary), reach_(reach) {
        // Stopping three bytes before the reach keeps the key inside it. Offsets are stored in
        // rising order.
        for (int i = 0; i + 3 <= reach_ && i < startLimit; ++i)
        {
            // Enough candidates for a long match; a flat dictionary would
            // otherwise make every lookup walk all of it.
            auto& spots = index_[Key(dict_.data() + i)];
            if (spots.size() < 256) spots.push_back(i);
        }
    }
    // Longest match of data[pos...] with offset + length inside the reach.
    void Longest(const Bytes& data, size_t pos, int maxLength, int& bestOffset, int& bestLength) const {
        bestOffset = 0;
        bestLength = 0;
        // The last one or two bytes have no key, so they always end up as literals.
        if (pos + 3 > data.size()) return;
        const auto it = index_.find(Key(data.data() + pos));
        if (it == index_.end()) return;
        const int limit = static_cast<int>(std::min<size_t>(maxLength, data.size() - pos));
        for (int offset : it->second) {
            // The whole copy must stay inside the reach, not just its start: with a reach of
            // 0x4000, offset 0x3FF0 allows at most 16 bytes.
            const int most = std::min(limit, reach_ - offset);
            int length = 0;
            while (length < most && dict_[offset + length] == data[pos + length]) ++length;
            // Only a strictly longer match replaces the best, so the lowest offset wins a tie.
            if (length > bestLength) {
                bestLength = length;
                bestOffset = offset;
                if (length == limit) return;
            }
        }
    }

private:
    // Three bytes fit in the key without loss, so equal keys mean equal prefixes.
    static uint32_t Key(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
    const Bytes& dict_;
    int reach_;
    std::unordered_map<uint32_t, std::vector<int>> index_;
};

}  // namespace

Bytes EncodeDictionaryStream(const Bytes& data, const Bytes& dictionary, bool longForm, int room,
                             const DictionaryOptions& options, DictionaryStats* stats) {
    DictionaryStats counts;
    Bytes out;
    ControlBitWriter writer(out, 8, /*msbFirst=*/false);
    // Limits where a reference starts, as the offset field is 12 or 16 bits wide. A short match
    // from 0x0FFF may still read beyond it.
    const int offsetLimit = longForm ? 0x10000 : 0x1000;
    // A negative `room` counts as zero, which leaves nothing to match and gives only literals.
    const int reach = std::max(0, std::min(static_cast<int>(dictionary.size()), room));
    const int maxLength = longForm ? 255 : 15;
    // A reference pays off once it saves more than its own bytes.
    const int minLength = longForm ? 4 : 3;
    const PrefixIndex index(dictionary, reach, offsetLimit);

    auto reference = [&](int offset, int length) {
        writer.Item(true);
        if (longForm) {
            writer.Byte(static_cast<uint8_t>(length));
            writer.Byte(static_cast<uint8_t>(offset & 0xFF));
            writer.Byte(static_cast<uint8_t>(offset >> 8));
        } else {
            // Length 5 at offset 0x123 makes 0x5123, stored as 23 51.
            const int word = (length << 12) | offset;
            writer.Byte(static_cast<uint8_t>(word & 0xFF));
            writer.Byte(static_cast<uint8_t>(word >> 8));
        }
    };

    size_t pos = 0;
    int items = 0;
    while (pos < data.size()) {
        ++items;
        // Empty references are not counted as items, so a setting of 2 puts one before items 2, 4
        // and so on.
        if (options.emptyReferenceEvery > 0 && items % options.emptyReferenceEvery == 0) {
            reference(0, 0);
            ++counts.emptyReferences;
        }
        int offset = 0, length = 0;
        if (!options.literalsOnly) index.Longest(data, pos, maxLength, offset, length);
        if (length < minLength) {
            writer.Item(false);
            writer.Byte(data[pos]);
            ++counts.literals;
            ++pos;
            continue;
        }
        reference(offset, length);
        ++counts.references;
        counts.longestReference = std::max(counts.longestReference, length);
        pos += static_cast<size_t>(length);
    }
    if (stats) *stats = counts;
    return out;
}

}  // namespace quillot::cart

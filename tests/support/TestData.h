#pragma once
// Byte patterns for encoder tests: noise, and data shaped like the
// cartridge's own (tiles with repeats, long runs, few distinct values).

#include <cstdint>
#include <random>

#include "model/MemoryCursor.h"

namespace quillot::test {

inline Bytes RandomBytes(size_t size, uint32_t seed, int distinct = 256) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    Bytes out(size);
    for (auto& b : out) b = static_cast<uint8_t>(pick(rng));
    return out;
}

// Tile-like data: a few 16-byte tiles repeated at varying distances, with
// runs of one value and occasional noise.
inline Bytes StructuredBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes tiles = RandomBytes(16 * 5, seed + 1, 16);
    Bytes out;
    while (out.size() < size) {
        switch (rng() % 4) {
            case 0: {  // a whole tile again
                const size_t t = rng() % 5;
                out.insert(out.end(), tiles.begin() + 16 * t, tiles.begin() + 16 * t + 16);
                break;
            }
            case 1:  // a run
                out.insert(out.end(), 3 + rng() % 40, static_cast<uint8_t>(rng()));
                break;
            case 2:  // a repeat of recent output
                if (out.size() > 40) {
                    const size_t back = 1 + rng() % std::min<size_t>(out.size(), 1500);
                    const size_t length = 2 + rng() % 60;
                    for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - back]);
                }
                break;
            default:
                out.push_back(static_cast<uint8_t>(rng()));
        }
    }
    out.resize(size);
    return out;
}

}  // namespace quillot::test

/*
 * Converts cartridge images to and from a sparse form of size, fill byte and patches.
 * ExpandSparseImage drains a fuzz input into an image, while SparseForm searches for the image's
 * size class and emits patches that expand back to it. Both rest on SizeOfClass and on one patch
 * layout, so a change to the layout has to be made on both sides.
 */
#include "tests/fuzz/SparseImage.h"

#include <algorithm>
#include <array>

namespace quillot::fuzz {
namespace {

constexpr size_t kSmallestImage = 0x4000;
constexpr int kSizeClasses = 8;
constexpr uint8_t kOneShorter = 0x80;
// Patches of the sparse form join runs of data closer than this.
constexpr size_t kJoinGap = 8;
constexpr size_t kLongestPatch = 0xFFFF;

size_t SizeOfClass(uint8_t sizeClass) {
    const int number = sizeClass & ~kOneShorter;
    if (number == 0) return 0;
    // Class 3 gives 0x4000 << 2, which is 64 KiB, and 0x83 gives 65535; class 9 wraps round to 16
    // KiB.
    const size_t size = kSmallestImage << ((number - 1) % kSizeClasses);
    return (sizeClass & kOneShorter) != 0 ? size - 1 : size;
}

}  // namespace

Bytes ExpandSparseImage(FuzzInput& input) {
    const size_t size = SizeOfClass(input.Byte());
    Bytes image(size, input.Byte());
    while (!input.AtEnd()) {
        const size_t offset = input.Number(3);
        size_t length = input.Number(2);
        const uint8_t* bytes = input.Take(length);
        // An empty image still consumes its patches, but the modulo below would divide by zero.
        if (size == 0) continue;
        const size_t at = offset % size;
        std::copy_n(bytes, std::min(length, size - at), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return image;
}

Bytes SparseForm(const Bytes& image) {
    int sizeClass = -1;
    for (int c = 0; c <= kSizeClasses && sizeClass < 0; ++c)
        for (uint8_t shorter : {uint8_t{0}, kOneShorter})
            if (SizeOfClass(static_cast<uint8_t>(c | shorter)) == image.size()) sizeClass = c | shorter;
    if (sizeClass < 0) return {};

    std::array<size_t, 256> counts{};
    for (uint8_t b : image) ++counts[b];
    const uint8_t fill = static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());

    Bytes out{static_cast<uint8_t>(sizeClass), fill};
    size_t at = 0;
    while (true) {
        while (at < image.size() && image[at] == fill) ++at;
        if (at == image.size()) break;
        // A patch runs until a gap of filler long enough to be worth a new one.
        size_t end = at, gap = 0;
        // With fill 0, the bytes 5 0 0 7 and eight zeros stop at end 12 with gap 8, trimmed below
        // to a patch of 4.
        while (end < image.size() && end - at < kLongestPatch && gap < kJoinGap) {
            gap = image[end] == fill ? gap + 1 : 0;
            ++end;
        }
        end -= gap;
        out.insert(out.end(), {static_cast<uint8_t>(at >> 16), static_cast<uint8_t>(at >> 8),
                               static_cast<uint8_t>(at), static_cast<uint8_t>((end - at) >> 8),
                               static_cast<uint8_t>(end - at)});
        out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return out;
}

}  // namespace quillot::fuzz

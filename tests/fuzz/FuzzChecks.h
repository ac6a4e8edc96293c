#pragma once
// What every fuzz target may expect of the model's pictures. A broken
// expectation aborts, which the fuzzer reports as a finding with its input.

#include <cstdio>
#include <cstdlib>

#include "model/Picture.h"

namespace quillot::fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Expect(bool holds, const char* what) {
    if (!holds) Fail(what);
}

// A picture of the given size whose colour numbers are all below `colours`.
inline void ExpectPicture(const IndexedImage& picture, int width, int height, int colours,
                          const char* what) {
    Expect(picture.Width() == width && picture.Height() == height, what);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.Row(y)[x] >= colours) Fail(what);
}

}  // namespace quillot::fuzz

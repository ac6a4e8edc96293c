/*
 * Describes nearest-neighbour scaling along one axis as a first source pixel and a repeat count
 * for each source from there on. RunsOfFactor gives every source the same count, while RunsAtZoom
 * derives the counts from the visible output pixels.
 */
#include "model/NearestEnlarging.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillot {

int NearestRuns::Length() const { return std::accumulate(repeats.begin(), repeats.end(), 0); }

bool NearestRuns::OneToOne() const {
    return std::all_of(repeats.begin(), repeats.end(), [](int repeat) { return repeat == 1; });
}

int NearestRuns::Factor() const {
    if (repeats.empty()) return 0;
    const int leading = repeats.front();
    // Uneven runs give 0, the same as no runs.
    return std::all_of(repeats.begin(), repeats.end(), [leading](int repeat) { return repeat == leading; }) ? leading : 0;
}

NearestRuns RunsOfFactor(int size, int factor) {
    NearestRuns runs;
    runs.repeats.assign(static_cast<size_t>(std::max(size, 0)), std::max(factor, 1));
    return runs;
}

NearestRuns RunsAtZoom(int origin, int count, double zoom, int size) {
    NearestRuns runs;
    // Written as a negation so that a NaN zoom is refused too.
    if (count <= 0 || size <= 0 || !(zoom > 0)) return runs;
    const auto sourceOf = [&](int i) {
        return std::clamp(static_cast<int>(std::floor((origin + i) / zoom)), 0, size - 1);
    };
    runs.first = sourceOf(0);
    int current = runs.first;
    runs.repeats.push_back(0);
    for (int i = 0; i < count; ++i) {
        // Sources never step back as i grows; those stepped over (a zoom
        // below 1) repeat 0 times.
        const int source = sourceOf(i);
        // From origin 0, zoom 2 and count 5 give repeats 2, 2, 1; zoom 0.5 and count 3 give 1, 0,
        // 1, 0, 1, if size allows.
        for (; current < source; ++current) runs.repeats.push_back(0);
        ++runs.repeats.back();
    }
    return runs;
}

}  // namespace quillot

#pragma once
// The CPU time of each step of a benchmark that walks, zooms or pans one
// step at a time, given as the benchmark's counters: median, mean, 90th
// percentile and maximum, in milliseconds. A mean alone hides the slow
// steps a person notices.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace quillot {

// The process's CPU time in milliseconds (all its threads: the toolkit's too).
inline double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class StepFigures {
public:
    void Add(double milliseconds) { steps_.push_back(milliseconds); }

    // Counters `<name>Median`, `<name>Mean`, `<name>P90`, `<name>Max` (ms) and
    // `<name>Steps`; nothing when no step was counted.
    void Report(benchmark::State& state, const std::string& name) const {
        if (steps_.empty()) return;
        std::vector<double> sorted = steps_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&sorted](double fraction) {
            return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size() - 1) + 0.5))];
        };
        state.counters[name + "Median"] = at(0.5);
        state.counters[name + "Mean"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
        state.counters[name + "P90"] = at(0.9);
        state.counters[name + "Max"] = sorted.back();
        state.counters[name + "Steps"] = double(sorted.size());
    }

private:
    std::vector<double> steps_;
};

}  // namespace quillot

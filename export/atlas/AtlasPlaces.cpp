/*
 * Groups neighbouring rooms of the same name by a flood fill and gives each group one label. For
 * each run it takes the mean of the room centres, checks whether that point falls in a room of the
 * run, and otherwise moves to the nearest room's centre. Rooms are numbered row * across + column
 * throughout. The labels are sorted by size only once all runs are known.
 */
#include "export/atlas/AtlasPlaces.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillot {

std::vector<AtlasLabel> PlaceLabels(const std::vector<std::string>& names, int across, int down, int roomWidth,
                                    int roomHeight) {
    std::vector<AtlasLabel> labels;
    if (across <= 0 || down <= 0) return labels;
    const size_t count = static_cast<size_t>(across) * static_cast<size_t>(down);
    // Too few names for the grid give no labels at all; names beyond the grid are ignored.
    if (names.size() < count) return labels;
    std::vector<bool> seen(count, false);
    std::vector<size_t> run, stack;
    for (size_t first = 0; first < count; ++first) {
        if (seen[first] || names[first].empty()) continue;
        // The rooms reached from `first` through side neighbours of its name.
        run.clear();
        stack.assign(1, first);
        seen[first] = true;
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            run.push_back(at);
            const int x = static_cast<int>(at % static_cast<size_t>(across));
            const int y = static_cast<int>(at / static_cast<size_t>(across));
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                // Must come before the index is formed: a step right from the last column would
                // otherwise land on the first room of the next row.
                if (nx < 0 || ny < 0 || nx >= across || ny >= down) continue;
                const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(across) + static_cast<size_t>(nx);
                if (seen[next] || names[next] != names[first]) continue;
                // Marked when pushed, not when popped, so that a room reached from two neighbours
                // is counted once in the run.
                seen[next] = true;
                stack.push_back(next);
            }
        }
        // The mean of the rooms' centres, in room units (half a room in).
        int64_t sumX = 0, sumY = 0;
        // The sums hold twice each centre, which keeps them whole. Columns 0 and 1 add 1 and 3,
        // and 4 / (2 * 2) gives a mean of 1.0.
        for (size_t at : run) {
            sumX += static_cast<int64_t>(at % static_cast<size_t>(across)) * 2 + 1;
            sumY += static_cast<int64_t>(at / static_cast<size_t>(across)) * 2 + 1;
        }
        const int64_t n = static_cast<int64_t>(run.size());
        const double meanX = static_cast<double>(sumX) / (2.0 * static_cast<double>(n));
        const double meanY = static_cast<double>(sumY) / (2.0 * static_cast<double>(n));
        // Truncation gives a mean on a border to the room right of it or below it: 1.0 falls in
        // column 1.
        const size_t under = static_cast<size_t>(meanY) * static_cast<size_t>(across) + static_cast<size_t>(meanX);
        AtlasLabel label;
        label.name = names[first];
        label.rooms = static_cast<int>(run.size());
        if (std::find(run.begin(), run.end(), under) != run.end()) {
            label.x = static_cast<int>(meanX * roomWidth + 0.5);
            label.y = static_cast<int>(meanY * roomHeight + 0.5);
        } else {
            double best = std::numeric_limits<double>::max();
            size_t nearest = run.front();
            for (size_t at : run) {
                // Measured in pixels, since rooms need not be square.
                const double dx = (static_cast<double>(at % static_cast<size_t>(across)) + 0.5 - meanX) * roomWidth;
                const double dy = (static_cast<double>(at / static_cast<size_t>(across)) + 0.5 - meanY) * roomHeight;
                const double distance = dx * dx + dy * dy;
                // The order of `run` depends on the stack, so ties go to the lowest room number.
                // In a ring of eight rooms of 160 by 128, the top and bottom middle rooms are both
                // 128 pixels away, and the top one wins.
                if (distance < best || (distance == best && at < nearest)) {
                    best = distance;
                    nearest = at;
                }
            }
            label.x = static_cast<int>(nearest % static_cast<size_t>(across)) * roomWidth + roomWidth / 2;
            label.y = static_cast<int>(nearest / static_cast<size_t>(across)) * roomHeight + roomHeight / 2;
        }
        labels.push_back(std::move(label));
    }
    // Largest first; runs found in order of their first room keep that order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const AtlasLabel& a, const AtlasLabel& b) { return a.rooms > b.rooms; });
    return labels;
}

}  // namespace quillot

#pragma once
// Where the web atlas writes place names over a plane: one label per run of
// rooms that touch side by side and share a name, at the run's middle. The
// page decides which labels fit on the screen; the runs and their middles
// are worked out here, once, from the names the cartridge gives.

#include <string>
#include <vector>

namespace quillot {

struct AtlasLabel {
    std::string name;
    int x = 0, y = 0;  // in plane pixels
    int rooms = 0;     // the run's size: larger runs are labelled first
};

// `names` holds a name per grid position, row by row ("" for none). The
// labels come largest run first, then in the order of their first room. A
// label stands at the centre of the run's rooms when that point lies in one
// of them, else at the centre of the run's room nearest to it (a ring or an
// L has its middle outside itself).
std::vector<AtlasLabel> PlaceLabels(const std::vector<std::string>& names, int across, int down, int roomWidth,
                                    int roomHeight);

}  // namespace quillot

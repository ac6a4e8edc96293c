#pragma once
// A rectangular frame around a block of grid cells: the hover frame of a
// grid panel and every marker its owner places.

#include <cstdint>

namespace quillot {

struct CellMarker {
    int column = -1;
    int row = -1;
    int columns = 1;
    int rows = 1;
    int thickness = 1;
    bool visible = false;
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
};

}  // namespace quillot

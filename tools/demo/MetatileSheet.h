#pragma once
// Builds a tileset's metatiles by name: each is four attributed tiles
// (palette, flips, video RAM bank), and pictures larger than one metatile
// (signboards, houses) are cut from a grid of tiles.

#include <map>
#include <string>
#include <vector>

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::demo {

struct Part {
    uint8_t tile = 0;
    uint8_t attribute = 0;
};

// Attribute bits: palette 0-2, bank 1 in bit 3, flips in bits 5 and 6.
inline Part P(uint8_t tile, int palette, bool flipH = false, bool flipV = false, bool bank1 = false) {
    return Part{tile, static_cast<uint8_t>((palette & 7) | (bank1 ? 0x08 : 0) | (flipH ? 0x20 : 0) | (flipV ? 0x40 : 0))};
}
// A quarter drawn once and mirrored into the four corners.
struct Mirrored {
    uint8_t tile;
    int palette;
    bool bank1 = false;
};

using TileGrid = std::vector<std::vector<Part>>;  // rows of tiles, an even count each way

class MetatileSheet {
public:
    uint8_t Add(const std::string& name, Part tl, Part tr, Part bl, Part br);
    uint8_t Add(const std::string& name, Part all) { return Add(name, all, all, all, all); }
    uint8_t Add(const std::string& name, Mirrored q);
    // Cuts the grid into metatiles named name0, name1, ... in row order and
    // returns their numbers, row by row.
    std::vector<std::vector<uint8_t>> AddPicture(const std::string& name, const TileGrid& grid);

    uint8_t operator[](const std::string& name) const { return numbers_.at(name); }
    const std::vector<cart::Metatile>& Metatiles() const { return metatiles_; }

private:
    std::map<std::string, uint8_t> numbers_;
    std::vector<cart::Metatile> metatiles_;
};

// A signboard of text lines (each as wide as the longest), in palette 6.
TileGrid SignBoard(std::vector<std::string> lines);

}  // namespace quillot::demo

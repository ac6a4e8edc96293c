/*
 * Collects metatiles in a list where a metatile's position is its number, and remembers that
 * number by name. The other ways of adding all end in the four-part Add, so its limit holds for
 * them too. SignBoard only lays out a grid of tiles; AddPicture is what cuts such a grid into
 * metatiles.
 */
#include "tools/demo/MetatileSheet.h"

#include <algorithm>
#include <stdexcept>

#include "tools/demo/DemoTiles.h"

namespace quillot::demo {

uint8_t MetatileSheet::Add(const std::string& name, Part tl, Part tr, Part bl, Part br) {
    // Numbers are bytes, so 255 is the last; the check comes first so that a throw leaves the
    // sheet unchanged.
    if (metatiles_.size() >= 256) throw std::length_error("a tileset holds 256 metatiles");
    cart::Metatile m;
    m.tiles = {tl.tile, tr.tile, bl.tile, br.tile};
    m.attributes = {tl.attribute, tr.attribute, bl.attribute, br.attribute};
    const auto number = static_cast<uint8_t>(metatiles_.size());
    metatiles_.push_back(m);
    // A repeated name points to the newest metatile, while the older one keeps its number.
    numbers_[name] = number;
    return number;
}

uint8_t MetatileSheet::Add(const std::string& name, Mirrored q) {
    return Add(name, P(q.tile, q.palette, false, false, q.bank1), P(q.tile, q.palette, true, false, q.bank1),
               P(q.tile, q.palette, false, true, q.bank1), P(q.tile, q.palette, true, true, q.bank1));
}

std::vector<std::vector<uint8_t>> MetatileSheet::AddPicture(const std::string& name, const TileGrid& grid) {
    std::vector<std::vector<uint8_t>> numbers;
    for (size_t y = 0; y + 1 < grid.size(); y += 2) {
        numbers.emplace_back();
        // Rows count from 1 because the new row is already in `numbers`, columns from 0: the first
        // piece is name1_0.
        for (size_t x = 0; x + 1 < grid[y].size(); x += 2)
            numbers.back().push_back(Add(name + std::to_string(numbers.size()) + "_" + std::to_string(x / 2),
                                         grid[y][x], grid[y][x + 1], grid[y + 1][x], grid[y + 1][x + 1]));
    }
    return numbers;
}

// One line "INN" gains a blank line and a width of 4, giving 4 rows of 6 tiles, or 2 by 3
// metatiles.
TileGrid SignBoard(std::vector<std::string> lines) {
    // Top and bottom edges plus the lines must make whole metatiles.
    if (lines.size() % 2) lines.emplace_back();
    size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.size());
    width += width % 2;  // whole metatiles: the text plus two edges is even
    const int pal = 6;
    TileGrid grid;
    std::vector<Part> top{P(sign::Corner, pal)};
    top.insert(top.end(), width, P(sign::Top, pal));
    top.push_back(P(sign::Corner, pal, true));
    grid.push_back(top);
    for (const auto& line : lines) {
        std::vector<Part> row{P(sign::Side, pal)};
        for (size_t i = 0; i < width; ++i) row.push_back(P(FontTile(i < line.size() ? line[i] : ' '), pal));
        row.push_back(P(sign::Side, pal, true));
        grid.push_back(row);
    }
    std::vector<Part> bottom{P(sign::Foot, pal)};
    bottom.insert(bottom.end(), width, P(sign::Top, pal, false, true));
    bottom.push_back(P(sign::Foot, pal, true));
    grid.push_back(bottom);
    return grid;
}

}  // namespace quillot::demo

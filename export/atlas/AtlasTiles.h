#pragma once
// The pictures of a web atlas: a plane at the zoom levels the page shows
// from its own files, cut into square tiles named by their pixels, so that
// identical tiles (open sea, blank space) are one file.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/FileResult.h"
#include "model/Picture.h"

namespace quillot {

constexpr int kAtlasTileSize = 256;
// Levels with files of their own: 0 is the plane picture, each level below
// halves it. The page enlarges level 0 for the zooms above it.
constexpr int kAtlasLowestLevel = -2;
constexpr int kAtlasHighestZoom = 3;  // 8x
// Where a tile reaches past the picture's edge; the page's background.
constexpr uint32_t kAtlasOutside = 0x1E1E1E;

// Half the size (rounded up), each pixel the mean of the 2 x 2 block it
// stands for (fewer at an odd edge).
RgbImage HalvePicture(const RgbImage& picture);

// Tile (column, row) of a picture: kAtlasTileSize square, what lies past
// the picture's edge in kAtlasOutside.
RgbImage CutTile(const RgbImage& picture, int column, int row);

// Columns or rows of tiles covering `pixels` pixels.
int TileCount(int pixels);

// A name made of the tile's pixels (32 hexadecimal digits of a 128-bit
// hash over whole words): equal tiles get equal names, different ones all
// but never do, and TileClaims checks that they did not.
std::string TileName(const RgbImage& tile);

// A tile's palette picture (colours in order of first appearance), made
// once for both its claim and its file; `indexed` false when the tile has
// more than 256 colours.
struct TileColours {
    bool indexed = false;
    IndexedImage numbers;
    RgbPalette palette;
};
TileColours TileColoursOf(const RgbImage& tile);

// The tile's PNG, as WriteCompactPng writes it at kSmallPaletteCompression.
FileResult WriteTile(const std::string& path, const RgbImage& tile, const TileColours& colours);

// The names already claimed by some plane, each written by one thread. A
// name claimed again is checked against the pixels it was first claimed
// for, which are kept in a compact form (a few kB a tile).
class TileClaims {
public:
    enum class Outcome { First, Again, Clash };
    // First: the tile is to be written; Again: the same pixels were claimed
    // before under this name; Clash: different pixels were.
    Outcome Claim(const std::string& name, const RgbImage& tile, const TileColours& colours);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::vector<uint8_t>> pixels_;
};

// One level of a plane: its tiles' names row by row.
struct AtlasLevel {
    int zoom = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::string> tiles;
};

}  // namespace quillot

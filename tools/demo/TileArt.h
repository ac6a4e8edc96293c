#pragma once
// Small pixel drawings of 8 x 8 tiles in the console's 2-bit planar format,
// for the demo cartridge: terrain, buildings, dungeon pieces and a font.
// Colour 0 is the lightest shade of a palette and 3 the darkest (outlines).

#include <array>
#include <cstdint>
#include <string>

#include "model/MemoryCursor.h"

namespace quillot::demo {

using Pixels = std::array<uint8_t, 64>;  // row-major colours 0-3

// 16 bytes: per row the low bit plane, then the high bit plane.
Bytes EncodeTile(const Pixels& pixels);

// A tile from eight strings of eight characters '0'-'3' ('.' = 0).
Pixels TileFromRows(const std::array<const char*, 8>& rows);

// A letter drawn dark (3) on a light face (`face`) with a shade line (2) at
// the bottom; unknown characters give an empty face.
Pixels GlyphTile(char c, uint8_t face = 1);
// The characters GlyphTile knows, in tile order.
const std::string& FontCharacters();

}  // namespace quillot::demo

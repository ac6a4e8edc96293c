#pragma once
// Drawing of attributed tiles and the pictures the views and exports show.
// Everything here builds plain pictures; handing them to a toolkit bitmap is
// the views' business.

#include <vector>

#include "model/MemoryCursor.h"
#include "model/Picture.h"

namespace quillot {

using TileCache = std::vector<IndexedImage>;      // 1 024 tiles of 8 x 8, colours 0-3
using MetatileCache = std::vector<IndexedImage>;  // 256 metatiles of 16 x 16, colours 0-31

// The cache number of the tile an attributed tile shows: bytes 0-127 address
// 0x9000-0x97FF (tiles 256-383), bytes 128-255 address 0x8800-0x8FFF;
// attribute bit 3 selects video RAM bank 1.
int AttributedTileNumber(uint8_t tile, uint8_t attribute);

// Copies the attributed tile from the cache, shifted into its palette and
// flipped as the attribute says, opaquely at (x, y).
void DrawAttributedTile(IndexedImage& dst, int x, int y, const TileCache& tiles, uint8_t tile,
                        uint8_t attribute);

// The four greys the raw tile sheet is shown in.
const RgbPalette& GreyPalette();

// 256 x 256: bank 0 tiles on the left half, bank 1 on the right, raw colours.
IndexedImage RenderTileSheet(const TileCache& tiles);
// 128 x 64: palettes 0-7 left to right, colours 0-3 top to bottom, 16 x 16 each.
RgbImage RenderPaletteSwatch(const RgbPalette& rgbPalette);
// 256 x 256: the 32 x 32 background map at `map` (tile bytes) with its
// attributes 0x2000 further on.
IndexedImage RenderBgMap(const TileCache& tiles, const MemoryCursor& map);
// 256 x 256: metatile 16r + c at (16c, 16r).
IndexedImage RenderMetatileSheet(const MetatileCache& metatiles);
// Which columns of a 16-wide layout a room picture shows: the game's screen
// and the exports show 15, the editing panel's map view all 16.
enum class RoomColumns { Shown, All };
// How many of the layout's columns the room picture shows.
int RoomPictureColumns(const IndexedImage& layout, RoomColumns columns = RoomColumns::Shown);
// The room picture: 16 x 16 pixels per layout cell.
IndexedImage RenderRoom(const MetatileCache& metatiles, const IndexedImage& layout,
                        RoomColumns columns = RoomColumns::Shown);

}  // namespace quillot

/*
 * Describes the pixel under the mouse in the room, tileset, video RAM, palette and plane pictures.
 * The functions divide the pixel position down to a grid cell, look up what lies there and end the
 * text with the pixel itself; a point outside the picture gives an empty text. The plane takes two
 * calls: LocatePlanePoint fills a PlanePoint, changing the layout selected in the model it is
 * given, and PlaneHoverText then needs only that point.
 */
#include "document/HoverText.h"

#include <cstdio>

#include "export/batch/FileNaming.h"

namespace quillot {
namespace {


std::string Hex(uint32_t value, int digits) { return "0x" + HexDigits(value, digits); }

// The attributed tile of a metatile's quarter under (x, y) of the metatile.
std::string QuarterText(const GameData& game, int metatile, int x, int y) {
    // Quarters run left to right, then down. A point 11 across and 5 down inside the metatile is
    // in quarter 1, one 3 across and 12 down in quarter 2.
    const int quarter = (x % kMetatilePixels) / 8 + 2 * ((y % kMetatilePixels) / 8);
    const AttributedTile quarterTile = game.MetatileQuarter(metatile, quarter);
    return DescribeAttributedTile(quarterTile.tile, quarterTile.attribute);
}

std::string PixelText(int x, int y) {
    return "Pixel " + std::to_string(x) + ", " + std::to_string(y);
}

}  // namespace

std::string DescribeAttributedTile(uint8_t tile, uint8_t attribute) {
    // The low three attribute bits are the palette, bit 3 the bank, and the top three the flips
    // and priority. Attribute 0x2B reads as palette 3, bank 1, flipped X.
    std::string text = "tile " + Hex(static_cast<uint32_t>(AttributedTileNumber(tile, attribute)), 3) +
                       " (byte " + Hex(tile, 2) + ", attributes " + Hex(attribute, 2) +
                       ": palette " + std::to_string(attribute & 7) + ", bank " +
                       std::to_string((attribute >> 3) & 1);
    if (attribute & 0x20) text += ", flipped X";
    if (attribute & 0x40) text += ", flipped Y";
    if (attribute & 0x80) text += ", priority";
    return text + ")";
}

std::string MapHoverText(const GameData& game, int x, int y) {
    const IndexedImage& layout = game.RoomLayout();
    // Must come before the division, which rounds toward zero: -5 would otherwise count as column
    // 0.
    if (x < 0 || y < 0) return std::string();
    const int column = x / kMetatilePixels;
    const int row = y / kMetatilePixels;
    // The layout image holds one entry per metatile, so its size is compared with the cell and not
    // with the pixel.
    if (column >= layout.Width() || row >= layout.Height()) return std::string();
    const int metatile = layout.At(column, row);
    return "Metatile " + Hex(static_cast<uint32_t>(metatile), 2) + " at " +
           std::to_string(column) + ", " + std::to_string(row) + "  " +
           QuarterText(game, metatile, x, y) + "  " + PixelText(x, y);
}

std::string TilesetHoverText(const GameData& game, int x, int y) {
    if (x < 0 || y < 0 || x >= 16 * kMetatilePixels || y >= 16 * kMetatilePixels)
        return std::string();
    // The picture is 16 metatiles wide: row 2, column 5 is metatile 37, shown as 0x25.
    const int metatile = 16 * (y / kMetatilePixels) + x / kMetatilePixels;
    return "Metatile " + Hex(static_cast<uint32_t>(metatile), 2) + "  " +
           QuarterText(game, metatile, x, y) + "  " + PixelText(x, y);
}

std::string VramHoverText(const GameData&, int x, int y) {
    if (x < 0 || y < 0 || x >= 256 || y >= 256) return std::string();
    // The two banks stand side by side, each 128 pixels or 16 tiles wide. Pixel 140, 20 is in bank
    // 1, at index 16 * 2 + 1 = 33, which makes tile 545 (0x221).
    const int bank = x / 128;
    const int index = 16 * (y / 8) + (x % 128) / 8;  // 0-511 within the bank
    const int number = 512 * bank + index;
    // The address comes from the index within the bank, as both banks share one address range at
    // 16 bytes a tile: index 33 is at 0x8210 in either.
    return "Tile " + Hex(static_cast<uint32_t>(number), 3) + "  bank " + std::to_string(bank) +
           ", address " + Hex(static_cast<uint32_t>(0x8000 + 16 * index), 4) + "  " +
           PixelText(x, y);
}

std::string PaletteHoverText(const GameData& game, int x, int y) {
    if (x < 0 || y < 0 || x >= 128 || y >= 64) return std::string();
    const int palette = x / 16;
    const int colour = y / 16;
    // Palettes run across and their four colours down, in squares of 16 pixels. Pixel 50, 20 is
    // palette 3, colour 1, so number 13, stored in bytes 26 and 27.
    const int number = 4 * palette + colour;
    const uint32_t rgb = PaletteColour(game.Colours(), number);
    const Bytes& ram = game.Memory().paletteRam;
    const size_t at = 2 * static_cast<size_t>(number);
    // Each colour is two bytes, the low one first. If palette RAM is too short to hold it, 0xFFFF
    // is shown.
    const uint32_t raw = at + 1 < ram.size() ? uint32_t(ram[at] | (ram[at + 1] << 8)) : 0xFFFF;
    char colourText[64];
    // The lowest byte of the packed value is written first, so 0x112233 appears as #332211.
    std::snprintf(colourText, sizeof colourText, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF,
                  (rgb >> 16) & 0xFF);
    return "Palette " + std::to_string(palette) + ", colour " + std::to_string(colour) + "  " +
           colourText + " (stored " + Hex(raw, 4) + ")  " + PixelText(x, y);
}

// Returns false, with `point` untouched, when no room lies under the pixel. The walker's selected
// layout may change, so pass a model whose layout nobody else relies on.
bool LocatePlanePoint(GameData& walker, int plane, const PlaneVariant& variant, int x, int y,
                      PlanePoint& point) {
    const std::optional<RoomPixel> under = walker.PlaneGeometryOf(plane).RoomAt(x, y);
    if (!under) return false;

    point.roomX = under->column;
    point.roomY = under->row;
    point.pixelX = x;
    point.pixelY = y;
    RoomSelection room;
    room.plane = plane;
    room.x = point.roomX;
    room.y = point.roomY;
    room.addTwo = variant.addTwo;
    room.season = variant.season;
    const ResolvedRoom place = walker.ResolveRoom(room);
    point.group = place.roomGroup;
    point.room = place.room;
    point.area = place.area;
    // Set before the early return, so a point used again does not keep an old metatile;
    // PlaneHoverText writes -1 as "none".
    point.metatile = -1;
    point.column = under->x / kMetatilePixels;
    point.row = under->y / kMetatilePixels;
    // A room without a layout still counts as found, since its number and area are known.
    if (!place.hasLayout) return true;

    // RoomLayout gives the layout last selected, so this must come before it is read.
    walker.SelectRoomLayout(room);
    const IndexedImage& layout = walker.RoomLayout();
    if (point.column < layout.Width() && point.row < layout.Height())
        point.metatile = layout.At(point.column, point.row);
    return true;
}

std::string PlaneHoverText(const PlanePoint& p) {
    std::string text = "Room " + std::to_string(p.roomX) + ", " + std::to_string(p.roomY) + " (" +
                       Hex(static_cast<uint32_t>(p.room), 2) + ")  Area " +
                       Hex(static_cast<uint32_t>(p.area), 2) + "  Metatile ";
    text += p.metatile < 0 ? std::string("none") : Hex(static_cast<uint32_t>(p.metatile), 2);
    return text + "  " + PixelText(p.pixelX, p.pixelY);
}

}  // namespace quillot

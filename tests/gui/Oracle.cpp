/*
 * Builds reference pictures and the room information text from model data and plain numbers. Each
 * picture is rendered from the GameData passed in, coloured through ToBitmap and returned as a
 * wxImage. The text needs no GameData, so the caller supplies every number in it.
 */
#include "Oracle.h"

#include <cstdio>

#include "views/PictureBitmaps.h"

namespace quillot::gui {

wxImage MapPicture(const GameData& game) {
    // Every column of the layout, top left on a 256 x 176 canvas of colour 0.
    IndexedImage picture(256, 176);
    BlitWhole(picture, RenderRoom(game.Metatiles(), game.RoomLayout(), RoomColumns::All), 0, 0,
              uint8_t(255));
    return ToBitmap(picture, game.Colours()).ConvertToImage();
}

// Drawn in greys, so the game's colours do not affect this picture.
wxImage TileSheetPicture(const GameData& game) {
    return ToBitmap(RenderTileSheet(game.Tiles()), GreyPalette()).ConvertToImage();
}

wxImage PalettePicture(const GameData& game) {
    return ToBitmap(RenderPaletteSwatch(game.Colours())).ConvertToImage();
}

wxImage MetatileSheetPicture(const GameData& game) {
    return ToBitmap(RenderMetatileSheet(game.Metatiles()), game.Colours()).ConvertToImage();
}

std::string InfoText(int x, int y, int layoutGroup, int roomIndex, int roomGroup, int floor,
                     int flags1, int flags2, bool past) {
    std::string text = "X=" + std::to_string(x) + ", Y=" + std::to_string(y) +
                       ", MapPlane=" + std::to_string(layoutGroup) + ", MapNumber=";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X", unsigned(roomIndex));
    text += hex;
    text += "\nPlane=" + std::to_string(roomGroup) + " Floor=" + std::to_string(floor) + "\n";
    std::snprintf(hex, sizeof hex, "%02X", unsigned(flags1));
    text += std::string("Flags1=") + hex;
    std::snprintf(hex, sizeof hex, "%02X", unsigned(flags2));
    text += std::string(", Flags2=") + hex + "\nFlags2:\n";
    // Indexed by bit number, lowest first; the null entry at bit 7 marks the label that depends on
    // `past`.
    const char* lines[] = {"Update map coordinates", "Show Maku tree as location on map",
                           "??? It's a small cave",  "This is a dungeon",
                           "??? No dungeon map",     "Side view level",
                           "Underwater",             nullptr};
    // Clear bits get a line too: 0x81 with `past` true gives "1: Update map coordinates", six
    // lines starting with 0, then "1: This is in The Past".
    for (int bit = 0; bit < 8; ++bit) {
        text += std::to_string((flags2 >> bit) & 1) + ": ";
        text += lines[bit] ? lines[bit] : (past ? "This is in The Past" : "This is in Subrosia");
        text += "\n";
    }
    return text;
}

}  // namespace quillot::gui

#include "Oracle.h"

#include <cstdio>

#include "views/PictureBitmaps.h"

namespace quillot::gui {

wxImage MapPicture(GameData& game) {
    game.BuildMetatiles();
    game.ConvertPalette();
    IndexedImage picture(256, 176);
    for (int r = 0; r < game.roomLayout.Height(); ++r)
        for (int c = 0; c < game.roomLayout.Width(); ++c)
            BlitWhole(picture, game.metatiles[game.roomLayout.At(c, r)], 16 * c, 16 * r,
                      uint8_t(255));
    return ToBitmap(picture, game.rgbPalette).ConvertToImage();
}

wxImage TileSheetPicture(GameData& game) {
    game.DecodeTiles();
    return ToBitmap(RenderTileSheet(game.tiles), GreyPalette()).ConvertToImage();
}

wxImage PalettePicture(GameData& game) {
    game.ConvertPalette();
    return ToBitmap(RenderPaletteSwatch(game.rgbPalette)).ConvertToImage();
}

wxImage MetatileSheetPicture(GameData& game) {
    game.BuildMetatiles();
    game.ConvertPalette();
    return ToBitmap(RenderMetatileSheet(game.metatiles), game.rgbPalette).ConvertToImage();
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
    const char* lines[] = {"Update map coordinates", "Show Maku tree as location on map",
                           "??? It's a small cave",  "This is a dungeon",
                           "??? No dungeon map",     "Side view level",
                           "Underwater",             nullptr};
    for (int bit = 0; bit < 8; ++bit) {
        text += std::to_string((flags2 >> bit) & 1) + ": ";
        text += lines[bit] ? lines[bit] : (past ? "This is in The Past" : "This is in Subrosia");
        text += "\n";
    }
    return text;
}

}  // namespace quillot::gui

#include "Oracle.h"

#include <cstdio>

#include "views/PictureBitmaps.h"

namespace quillot::gui {

wxImage MapPicture(GameData& game) {
    game.Metatiles();
    game.Colours();
    IndexedImage picture(256, 176);
    for (int r = 0; r < game.RoomLayout().Height(); ++r)
        for (int c = 0; c < game.RoomLayout().Width(); ++c)
            BlitWhole(picture, game.Metatiles()[game.RoomLayout().At(c, r)], 16 * c, 16 * r,
                      uint8_t(255));
    return ToBitmap(picture, game.Colours()).ConvertToImage();
}

wxImage TileSheetPicture(GameData& game) {
    game.Tiles();
    return ToBitmap(RenderTileSheet(game.Tiles()), GreyPalette()).ConvertToImage();
}

wxImage PalettePicture(GameData& game) {
    game.Colours();
    return ToBitmap(RenderPaletteSwatch(game.Colours())).ConvertToImage();
}

wxImage MetatileSheetPicture(GameData& game) {
    game.Metatiles();
    game.Colours();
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

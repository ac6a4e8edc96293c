/*
 * Renders parts of a GameData model into the reference pictures, each drawn as a bitmap first and
 * then converted to a wxImage.
 */
#include "tests/support/gui/ViewPictures.h"

#include "views/PictureBitmaps.h"

namespace quillot::test {

wxImage MapPicture(const GameData& game) {
    // Every column of the layout, top left on a 256 x 176 canvas of colour 0.
    IndexedImage picture(256, 176);
    BlitWhole(picture, RenderRoom(game.Metatiles(), game.RoomLayout(), RoomColumns::All), 0, 0,
              uint8_t(255));
    return ToBitmap(picture, game.Colours()).ConvertToImage();
}

// Tiles alone name no palette, so the sheet is drawn in greys, not in the game's colours.
wxImage TileSheetPicture(const GameData& game) {
    return ToBitmap(RenderTileSheet(game.Tiles()), GreyPalette()).ConvertToImage();
}

wxImage PalettePicture(const GameData& game) {
    return ToBitmap(RenderPaletteSwatch(game.Colours())).ConvertToImage();
}

wxImage MetatileSheetPicture(const GameData& game) {
    return ToBitmap(RenderMetatileSheet(game.Metatiles()), game.Colours()).ConvertToImage();
}

}  // namespace quillot::test

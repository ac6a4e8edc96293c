#pragma once
// What the views should show, computed from a model of the test's own over
// the same cartridge bytes.

#include <wx/image.h>

#include "model/GameData.h"

namespace quillot::test {

// The map view's picture: the room's metatiles on 256 x 176, every layout
// column drawn (16 for a large room).
wxImage MapPicture(const GameData& game);
wxImage TileSheetPicture(const GameData& game);
wxImage PalettePicture(const GameData& game);
wxImage MetatileSheetPicture(const GameData& game);

}  // namespace quillot::test

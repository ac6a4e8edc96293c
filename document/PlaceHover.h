#pragma once
// The place under the mouse in words, for the status bars of the main
// window and the plane window: the name the game gives the room (the first
// name of a special map cell, as a new file shows it) and the text of the
// sign at the metatile, where the room's sign list has one.

#include <string>

#include "model/PlaceNames.h"

namespace quillot {

// "Lynna City"; "" for a room the cartridge does not name.
std::string PlaceHoverName(const PlaceNames& names, int group, int room);

// "Sign: ← Rolling Ridge ↓ Lynna City" for the metatile at column, row
// (counted in metatiles) when a sign record names its position; "" for
// any other metatile.
std::string SignHoverText(const PlaceNames& names, int group, int room, int column, int row);

// The sign's text, then the room's name, then `rest`, two spaces apart;
// the parts that are empty are left out.
std::string WithPlaceText(const PlaceNames& names, int group, int room, int column, int row,
                          const std::string& rest);

}  // namespace quillot

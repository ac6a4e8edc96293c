#pragma once
// What a chest or object is called where a player would name it, with no
// ids: "Moblin", "Chest: 30 Rupees", "Chest: 10 Bombs", "Heart Piece". The
// atlas's sprites say these; the markers keep the full sentences of
// EntryWords.

#include <string>

#include "model/RoomContents.h"

namespace quillot {

std::string PlayerChestWords(GameId game, const Chest& chest);
// The object's name, and in Seasons the seasons it is loaded in when not
// all ("Moblin, winter only").
std::string PlayerObjectWords(GameId game, const RoomObject& object);

}  // namespace quillot

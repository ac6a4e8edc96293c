#pragma once
// Whether a cartridge image is long enough for the tables the model reads
// it through. A cut image still loads (bytes past its end read as 0xFF),
// but what it shows is not the game's: callers warn about it.

#include <string>

namespace quillot {

class GameData;

// Empty when every table of the attached game starts inside the image;
// otherwise one sentence naming the farthest table that does not.
std::string DescribeMissingTables(const GameData& game);

}  // namespace quillot

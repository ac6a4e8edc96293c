#pragma once
// The plane minimaps. Like the plane picture they load room after room, so
// they are built on a model of their own over the same image; the model
// they are given is only read.

#include <vector>

#include "model/GameData.h"

namespace quillot {

// One 160 x 128 minimap per plane: a pixel per metatile, in its mean colour.
std::vector<RgbImage> BuildPlaneMinimaps(const GameData& game);

}  // namespace quillot

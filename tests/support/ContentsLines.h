#pragma once
// The model's reading of a room's contents as the lines the contents
// oracle writes (tests/cartbuilder/ContentsOracle.h).

#include <string>
#include <vector>

#include "model/RoomContents.h"

namespace quillot::test {

std::vector<std::string> ChestLines(const std::vector<Chest>& chests);
std::vector<std::string> WarpLines(const std::vector<Warp>& warps);
std::vector<std::string> ObjectLines(const RoomObjects& objects);

}  // namespace quillot::test

#pragma once
// The picture of a whole plane, apart from writing it, so that it can be
// composed (and measured) on its own. GameData::ExportPlane writes it.

#include "model/GameData.h"

namespace quillot {

// The grey behind plane pictures and minimaps, where no room is drawn.
constexpr uint32_t kPlaneBackground = 0x808080;

// Room column and row of the sort keys of plane pictures and minimaps.
inline int RoomKeyColumn(uint32_t key) { return static_cast<int>(key & 0xFF); }
inline int RoomKeyRow(uint32_t key) { return static_cast<int>((key >> 8) & 0xFF); }

// Loads every room of `plane` in turn (leaving the last one loaded) and draws
// each in its own area's graphics and palette on a grey background.
RgbImage ComposePlane(GameData& game, int plane);

}  // namespace quillot

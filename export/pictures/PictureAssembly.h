#pragma once
// The picture of a whole plane. It loads room after room, so it works on a
// model of its own over the same image; the model it is given is only read.

#include <vector>

#include "model/GameData.h"
#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"

namespace quillot {

// The grey behind plane pictures and minimaps, where no room is drawn.
constexpr uint32_t kPlaneBackground = 0x808080;

// Every room of `plane`, each in its own area's graphics and palette, on a
// grey background.
RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant = {});

// The rooms of a group plane that no map plane shows and no warp reaches,
// dimmed on its picture (none on other planes).
std::vector<PixelRect> UnreachedRoomRects(const GameData& walker, int plane, bool addTwo);
// Halfway to the background grey.
void DimPlaneRoom(RgbImage& plane, const PixelRect& rect);

}  // namespace quillot

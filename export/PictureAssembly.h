#pragma once
// Pictures made of many rooms: a whole plane, and the minimap of every
// plane. They load room after room, so they work on a model of their own
// over the same image; the model they are given is only read.

#include <optional>
#include <vector>

#include "model/GameData.h"

namespace quillot {

// The grey behind plane pictures and minimaps, where no room is drawn.
constexpr uint32_t kPlaneBackground = 0x808080;

// Which version of a plane's rooms to draw: the Ages rule that adds 2 to the
// room group, and a season other than the plane's own. The default is what
// the plane export draws.
struct PlaneVariant {
    bool addTwo = false;
    std::optional<int> season;  // none: the plane's own season
};

// Every room of `plane`, each in its own area's graphics and palette, on a
// grey background.
RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant = {});

// One 160 x 128 minimap per plane: a pixel per metatile, in its mean colour.
std::vector<RgbImage> BuildPlaneMinimaps(const GameData& game);

}  // namespace quillot

#pragma once
// The picture of a whole plane. It loads room after room, so it works on a
// model of its own over the same image; the model it is given is only read.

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

}  // namespace quillot

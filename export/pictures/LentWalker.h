#pragma once
// The plane picture and the minimaps made by loading the rooms into a model
// the caller lends, for the export itself, its tests (which read where the
// walk ended) and its benchmarks (which skip setting up a model each time).
// Everyone else calls the forms of PictureAssembly.h, which leave the
// caller's model as it was.

#include <vector>

#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"

namespace quillot {

RgbImage ComposePlaneWith(GameData& walker, int plane, const PlaneVariant& variant = {});
std::vector<RgbImage> BuildPlaneMinimapsWith(GameData& walker);

}  // namespace quillot

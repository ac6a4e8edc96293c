#pragma once
// The web atlas: a folder that shows every plane of a cartridge in any
// current browser, opened straight from disk, with no server and no
// network. DIR/index.html with its script and styles, Leaflet (carried by
// the program), the data of every plane as script files (a page opened from
// disk may not read other files), and the pictures as 256 x 256 tiles,
// each written once however often it appears.

#include <string>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "model/GameData.h"

namespace quillot {

// Writes the atlas into `folder` (made if missing). The batch's files are
// the planes' data files, one per plane, in plane order; `options.scale`
// and `options.indexed` are not used (tiles are always as small as they can
// be). A failure names the file that could not be written.
BatchResult ExportAtlas(const GameData& game, const std::string& folder, const BatchOptions& options);
FileResult ExportAtlas(const GameData& game, const std::string& folder,
                       const ExportProgress& progress = {});

// Whether this build carries Leaflet, and so the atlas: a build without the
// GUI may be made without it (export/CMakeLists.txt), and then every
// ExportAtlas fails before it writes anything.
bool AtlasInThisBuild();

// Where a plane's data lies inside the atlas: "data/plane0A.js".
std::string AtlasPlaneDataName(int plane);

}  // namespace quillot

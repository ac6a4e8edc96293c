// The batch exports: one file per area (and season variant) or per plane,
// stopping at the first file that cannot be written.

#include "export/FileNaming.h"
#include "model/GameData.h"

namespace quillot {

bool GameData::ExportAllTilesets(const std::string& base, int first, int end,
                                 const ExportProgress& progress) {
    const std::vector<TilesetFile> files = TilesetBatchFiles(*this, base, first, end);
    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
        const TilesetFile& file = files[static_cast<size_t>(done)];
        LoadArea(file.area, file.season < 0 ? 0 : file.season);
        if (!ExportTileset(file.path)) return false;
        if (progress) progress(done + 1, total);
    }
    return true;
}

bool GameData::ExportAllPlanes(const std::string& base, const ExportProgress& progress) {
    const std::vector<PlaneFile> files = PlaneBatchFiles(*this, base);
    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
        const PlaneFile& file = files[static_cast<size_t>(done)];
        if (!ExportPlane(file.path, file.plane)) return false;
        if (progress) progress(done + 1, total);
    }
    return true;
}

}  // namespace quillot

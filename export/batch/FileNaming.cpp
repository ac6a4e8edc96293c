/*
 * Builds export file names by joining a prefix or chosen base, a word and fixed-width hexadecimal
 * numbers, and lists the files of a batch in writing order. Numbers and season letters alike go
 * through HexDigits, so a change there renames files throughout. The lists ask the model which
 * areas have seasons and how many planes there are, and touch nothing on disk.
 */
#include "export/batch/FileNaming.h"

#include <algorithm>

#include "model/GameData.h"

namespace quillot {

std::string HexDigits(uint32_t value, int count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    count = std::clamp(count, 0, 8);
    std::string text(static_cast<size_t>(count), '0');
    // Fills from the right, four bits a step: 0x1C with two digits writes C, then 1. Higher digits
    // are dropped, so 0x11C gives 1C as well.
    for (int i = count - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return text;
}

std::string StripExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return path;
    // Here the last dot belongs to a folder: "a.b/c" stays whole, while "a.b/c.png" becomes
    // "a.b/c".
    if (slash != std::string::npos && dot < slash) return path;
    return path.substr(0, dot);
}

std::string VariantPrefix(GameId id) { return id == Ages ? kAgesPrefix : kSeasonsPrefix; }

// Adding 10 moves the seasons onto the hexadecimal letters: season 2 becomes 12, which is C.
std::string SeasonLetter(int season) { return HexDigits(static_cast<uint32_t>(season + 10), 1); }

std::string ProposedTilesetName(GameId id, int areaKey) {
    return VariantPrefix(id) + kTilesetWord + HexDigits(static_cast<uint32_t>(areaKey), 2) +
           kPngExtension;
}

std::string ProposedAllTilesetsName(GameId id) { return VariantPrefix(id) + kTilesetWord; }

std::string ProposedMapName(GameId id, int plane, int roomIndex) {
    return VariantPrefix(id) + kMapWord + HexDigits(static_cast<uint32_t>(plane), 2) + "_" +
           HexDigits(static_cast<uint32_t>(roomIndex), 2) + kPngExtension;
}

std::string ProposedPlaneName(GameId id, int plane) {
    return VariantPrefix(id) + kPlaneWord + HexDigits(static_cast<uint32_t>(plane), 2) +
           kPngExtension;
}

std::string ProposedAllPlanesName(GameId id) { return VariantPrefix(id) + kPlaneWord; }

std::string TilesetFileName(const std::string& base, int area, int season) {
    std::string name = base + HexDigits(static_cast<uint32_t>(area), 2);
    // A negative season adds no suffix. With base "X_", area 10 and season 1 the name is
    // X_0A_B.png; with season -1 it is X_0A.png.
    if (season >= 0) name += "_" + SeasonLetter(season);
    return name + kPngExtension;
}

std::string PlaneFileName(const std::string& base, int plane) {
    return base + HexDigits(static_cast<uint32_t>(plane), 2) + kPngExtension;
}

std::vector<TilesetFile> TilesetBatchFiles(const GameData& game, const std::string& base,
                                           int first, int end) {
    std::vector<TilesetFile> files;
    for (int area = first; area < end; ++area) {
        if (game.AreaHasSeasons(area)) {
            for (int season = 0; season < 4; ++season)
                files.push_back({area, season, TilesetFileName(base, area, season)});
        } else {
            files.push_back({area, -1, TilesetFileName(base, area, -1)});
        }
    }
    return files;
}

std::vector<PlaneFile> PlaneBatchFiles(const GameData& game, const std::string& base) {
    std::vector<PlaneFile> files;
    for (int plane = 0; plane < game.PlaneCount(); ++plane)
        files.push_back({plane, PlaneFileName(base, plane)});
    return files;
}

}  // namespace quillot

#pragma once
// File names of the PNG exports: the names proposed to the user and the
// names the batch exports write. Shared by the window's export commands and
// the command-line exporter, so both name files the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameConstants.h"

namespace quillot {

class GameData;

inline constexpr char kAgesPrefix[] = "AGES_";
inline constexpr char kSeasonsPrefix[] = "SEASONS_";
inline constexpr char kTilesetWord[] = "TILESET_";
inline constexpr char kMapWord[] = "MAP_";
inline constexpr char kPlaneWord[] = "PLANE_";
inline constexpr char kPngExtension[] = ".png";

// The lowest `count` hexadecimal digits of `value`, uppercase, most
// significant first, zero-padded; `count` is kept within 0-8.
std::string HexDigits(uint32_t value, int count);

// `path` without the extension of its last component: everything before the
// last "." unless that dot lies before the last "/" or "\".
std::string StripExtension(const std::string& path);

// "AGES_" for Ages, "SEASONS_" for every other id.
std::string VariantPrefix(GameId id);
// "A" to "D" for seasons 0 to 3.
std::string SeasonLetter(int season);

// Names the five export commands propose.
std::string ProposedTilesetName(GameId id, int areaKey);           // AGES_TILESET_0A.png
std::string ProposedAllTilesetsName(GameId id);                    // AGES_TILESET_
std::string ProposedMapName(GameId id, int plane, int roomIndex);  // SEASONS_MAP_02_3F.png
std::string ProposedPlaneName(GameId id, int plane);               // AGES_PLANE_1C.png
std::string ProposedAllPlanesName(GameId id);                      // AGES_PLANE_

// Names the batch exports write, from the base (the chosen path without its
// extension). A season of -1 means an area without season variants.
std::string TilesetFileName(const std::string& base, int area, int season);
std::string PlaneFileName(const std::string& base, int plane);

// One file of the all-tilesets batch, in the order it is written.
struct TilesetFile {
    int area;
    int season;  // -1: the area has no season variants (loaded with season 0)
    std::string path;
};
// Areas first to end - 1; four files for an area with season variants.
std::vector<TilesetFile> TilesetBatchFiles(const GameData& game, const std::string& base,
                                           int first, int end);

struct PlaneFile {
    int plane;
    std::string path;
};
// Planes 0 to PlaneCount() - 1.
std::vector<PlaneFile> PlaneBatchFiles(const GameData& game, const std::string& base);

}  // namespace quillot

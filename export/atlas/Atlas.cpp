// The web atlas: the page's own files first, then every plane's tiles and
// data (on several threads), and the atlas's data and page last, so that a
// page which loads names only files already written.

#include "export/atlas/Atlas.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <set>

#include "export/atlas/AtlasAnimation.h"
#include "export/atlas/AtlasContents.h"
#include "export/atlas/AtlasData.h"
#include "export/atlas/AtlasSprites.h"
#include "export/atlas/AtlasStates.h"
#include "export/atlas/AtlasTiles.h"
#include "export/atlas/EmbeddedFiles.h"
#include "export/batch/FileNaming.h"
#include "export/batch/ParallelBatch.h"
#include "export/files/FileOutput.h"
#include "export/pictures/ContentSprites.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomFacts.h"
#include "export/rooms/RoomWalk.h"
#include "model/PlaceNames.h"
#include "model/PlaneGeometry.h"
#include "model/RoomContents.h"
#include "model/RoomPlaces.h"
#include "model/RoomStates.h"
#include "model/RoomVariants.h"

namespace quillot {
namespace {

constexpr char kPageTemplate[] = "index.html";
constexpr char kPage[] = "index.html";
constexpr char kInfoData[] = "data/atlas.js";
constexpr char kDataFolder[] = "data/";
constexpr char kTileFolder[] = "tiles/";
constexpr char kSpriteFolder[] = "sprites/";
constexpr char kLeaflet[] = "leaflet/leaflet.js";

std::filesystem::path PathOf(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// The folder of `name` inside the atlas ("data/" itself for "data/"), made
// if missing.
FileResult MakeFolderFor(const std::string& folder, const std::string& name) {
    std::error_code error;
    const std::filesystem::path path = PathOf(folder + name).parent_path();
    std::filesystem::create_directories(path, error);
    if (!error) return FileResult::Success();
    const int code = error.default_error_condition().value();
    return FileResult::FromErrno(code != 0 ? code : EIO);
}

// Whether the tile at (column, row) of two pictures of one size has the same pixels.
bool SameTile(const RgbImage& a, const RgbImage& b, int column, int row) {
    const int x0 = column * kAtlasTileSize, y0 = row * kAtlasTileSize;
    const int width = std::min(kAtlasTileSize, a.Width() - x0);
    const int height = std::min(kAtlasTileSize, a.Height() - y0);
    for (int y = y0; y < y0 + height; ++y)
        if (!std::equal(a.Row(y) + x0, a.Row(y) + x0 + width, b.Row(y) + x0)) return false;
    return true;
}

// Another picture of the plane, at each level, and its tiles' names: a tile
// of the same pixels takes its name without being cut, named or claimed.
struct KnownLevels {
    std::vector<RgbImage> pictures;
    std::vector<AtlasLevel> levels;
};

// One plane's levels, their tiles written (those no other plane wrote) as
// they are cut; `failedPath` names the tile that could not be. `keep`
// receives each level's picture; `known` is a picture of the same size.
FileResult WritePlaneTiles(const RgbImage& picture, const std::string& folder, TileClaims& claims,
                           std::vector<AtlasLevel>& levels, std::string& failedPath,
                           std::vector<RgbImage>* keep = nullptr, const KnownLevels* known = nullptr) {
    RgbImage level = picture;
    for (int zoom = 0; zoom >= kAtlasLowestLevel; --zoom) {
        if (zoom < 0) level = HalvePicture(level);
        AtlasLevel tiles;
        tiles.zoom = zoom;
        tiles.columns = TileCount(level.Width());
        tiles.rows = TileCount(level.Height());
        const size_t index = levels.size();
        const bool compare = known != nullptr && index < known->pictures.size() && index < known->levels.size() &&
                             known->pictures[index].Width() == level.Width() &&
                             known->pictures[index].Height() == level.Height();
        for (int row = 0; row < tiles.rows; ++row)
            for (int column = 0; column < tiles.columns; ++column) {
                if (compare && SameTile(level, known->pictures[index], column, row)) {
                    tiles.tiles.push_back(
                        known->levels[index].tiles[static_cast<size_t>(row * tiles.columns + column)]);
                    continue;
                }
                const RgbImage tile = CutTile(level, column, row);
                const std::string name = TileName(tile);
                tiles.tiles.push_back(name);
                const std::string path = folder + kTileFolder + name + kPngExtension;
                const TileColours colours = TileColoursOf(tile);
                const TileClaims::Outcome claimed = claims.Claim(name, tile, colours);
                if (claimed == TileClaims::Outcome::Again) continue;
                if (claimed == TileClaims::Outcome::Clash) {
                    failedPath = path;
                    return FileResult::Failure("two different tiles have the same name");
                }
                if (FileResult written = WriteTile(path, tile, colours); !written) {
                    failedPath = path;
                    return written;
                }
            }
        levels.push_back(std::move(tiles));
        if (keep != nullptr) keep->push_back(level);
    }
    return FileResult::Success();
}

// What each room of the plane holds, in the order of `plane.rooms`.
std::vector<std::vector<AtlasContent>> PlaneContents(const GameData& game, const AtlasPlane& plane,
                                                     const RoomPlaces& places) {
    std::vector<std::vector<AtlasContent>> contents;
    const int group = plane.where.roomGroup;
    if (group < 0 || group >= kContentGroups) return std::vector<std::vector<AtlasContent>>(plane.rooms.size());
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, group);
    for (const RoomFacts& room : plane.rooms)
        contents.push_back(AtlasRoomContents(game.Game(), rooms.at(static_cast<size_t>(room.room & 0xFF)), places));
    return contents;
}

// Each room's place name and signs, the plane's dungeon and its labels.
void NamePlace(const PlaceNames& names, AtlasPlane& plane) {
    const int group = plane.where.roomGroup;
    if (const Dungeon* dungeon = names.DungeonOfFloor(plane.where.floor)) plane.dungeon = dungeon->name;
    std::vector<std::string> grid(static_cast<size_t>(std::max(0, plane.size.roomsAcross * plane.size.roomsDown)));
    const int roomWidth = plane.size.metatilesAcross * kMetatilePixels;
    const int roomHeight = plane.size.metatilesDown * kMetatilePixels;
    for (const RoomFacts& room : plane.rooms) {
        const bool known = group >= 0 && group < kContentGroups;
        plane.names.push_back(known ? names.Of(group, room.room & 0xFF).Name() : std::string());
        std::vector<AtlasSign> signs;
        if (known)
            for (const Sign& sign : names.SignsIn(group, room.room & 0xFF))
                signs.push_back({(sign.yx & 0x0F) * kMetatilePixels + kMetatilePixels / 2,
                                 (sign.yx >> 4) * kMetatilePixels + kMetatilePixels / 2,
                                 names.Texts().Name(sign.text)});
        plane.signs.push_back(std::move(signs));
        if (room.x >= 0 && room.y >= 0 && room.x < plane.size.roomsAcross && room.y < plane.size.roomsDown)
            grid[static_cast<size_t>(room.y * plane.size.roomsAcross + room.x)] = plane.names.back();
    }
    plane.labels = PlaceLabels(grid, plane.size.roomsAcross, plane.size.roomsDown, roomWidth, roomHeight);
}

// What the atlas shares between its planes' threads.
struct AtlasShared {
    const RoomPlaces& places;
    const PlaceNames& names;
    TileClaims& claims;
    ObjectSpriteBook& book;
    AtlasSpriteFiles& spriteFiles;
    bool bakeSprites = false;  // --sprites: drawn into the tiles themselves
    // The areas' moving cells; none when the sprites are drawn into the
    // tiles, since moving cells would cover them.
    AtlasAnimationSheets* animation = nullptr;
    std::vector<char>* animated = nullptr;  // per plane: whether it has moving cells
};

// A data script besides the plane's own; `failedPath` names it when it cannot be written.
FileResult WriteDataFile(const std::string& path, const std::string& text, std::string& failedPath) {
    FileResult written = WriteWholeFile(path, text);
    if (!written) failedPath = path;
    return written;
}

// The plane's moving cells, when it has any: `animated` says so.
FileResult WritePlaneAnimation(AtlasAnimationSheets& sheets, int planeNumber, const std::string& folder,
                               std::string& failedPath, char& animated) {
    AtlasPlaneAnimation animation;
    if (FileResult made = sheets.ForPlane(planeNumber, animation, failedPath); !made) return made;
    if (animation.Empty()) return FileResult::Success();
    animated = 1;
    return WriteDataFile(folder + AtlasAnimationDataName(planeNumber), AtlasAnimationScript(animation), failedPath);
}

RgbImage PlanePicture(const GameData& game, int planeNumber, const AtlasShared& shared) {
    return shared.bakeSprites ? ComposePlaneLayers(game, planeNumber, ContentLayers{false, true}, &shared.book)
                              : ComposePlane(game, planeNumber);
}

// Whether `model`'s state changes a room of the plane: walking the layouts
// alone costs far less than drawing the plane again.
// A room with variants may take another area or layout in a state, which
// no change list says: such a room counts as changed.
bool StateChangesPlane(GameData& model, int planeNumber) {
    bool changes = false;
    WalkPlaneRooms(model, planeNumber, {}, WalkLoads::LayoutOnly, [&](const RoomSelection& room) {
        if (changes) return;
        const ResolvedRoom place = model.ResolveRoom(room);
        changes = !model.RoomChanges().changes.empty() || !RoomVariants(model, place.roomGroup, place.room).empty();
    });
    return changes;
}

// The plane's tiles in the states its data does not show, for the page's
// state switch.
FileResult WriteStateTiles(const GameData& game, int planeNumber, const KnownLevels& shown, const std::string& folder,
                           AtlasShared& shared, std::string& failedPath) {
    const auto modelIn = [&](RoomState state) {
        GameData model;
        model.Attach(game.Image());
        model.SetRoomState(state);
        return model;
    };
    // Two states draw the plane alike when neither changes a room of it.
    GameData shownModel = modelIn(game.RoomStateChoice());
    const bool shownChanges = StateChangesPlane(shownModel, planeNumber);
    std::vector<AtlasStateLevels> states;
    for (const RoomState state : kRoomStates) {
        if (state == game.RoomStateChoice()) continue;
        GameData model = modelIn(state);
        AtlasStateLevels levels;
        levels.state = state;
        if (shownChanges || StateChangesPlane(model, planeNumber)) {
            const RgbImage picture = PlanePicture(model, planeNumber, shared);
            levels.same = !shown.pictures.empty() && picture.Pixels() == shown.pictures.front().Pixels();
            if (!levels.same)
                if (FileResult tiles = WritePlaneTiles(picture, folder, shared.claims, levels.levels, failedPath,
                                                       nullptr, &shown);
                    !tiles)
                    return tiles;
        }
        states.push_back(std::move(levels));
    }
    return WriteDataFile(folder + AtlasStateDataName(planeNumber),
                         AtlasStatesScript(planeNumber, game.RoomStateChoice(), states), failedPath);
}

// The plane's "Sprites" layer: its pictures and its data.
FileResult WriteSpriteLayer(const GameData& game, int planeNumber, const std::string& folder, AtlasShared& shared,
                            std::string& failedPath) {
    AtlasPlaneSprites sprites = PlaneAtlasSprites(game, planeNumber, shared.book);
    sprites.baked = shared.bakeSprites;
    if (FileResult pictures = shared.spriteFiles.Write(folder, sprites, shared.book, failedPath); !pictures)
        return pictures;
    return WriteDataFile(folder + AtlasSpriteDataName(planeNumber), AtlasSpritesScript(planeNumber, sprites),
                         failedPath);
}

FileResult WritePlane(const GameData& game, int planeNumber, const std::string& folder, AtlasShared& shared,
                      std::string& failedPath) {
    const std::vector<std::string>& planeNames = PlaneNames(game.Game());
    AtlasPlane plane;
    plane.plane = planeNumber;
    plane.text =
        planeNumber < static_cast<int>(planeNames.size()) ? planeNames[static_cast<size_t>(planeNumber)] : "";
    plane.where = game.DescribePlane(planeNumber);
    plane.size = game.PlaneDimensions(planeNumber);
    plane.rooms = PlaneRooms(game, planeNumber);
    try {
        plane.contents = PlaneContents(game, plane, shared.places);
        NamePlace(shared.names, plane);
        const RgbImage picture = PlanePicture(game, planeNumber, shared);
        plane.width = picture.Width();
        plane.height = picture.Height();
        KnownLevels shown;
        if (FileResult tiles =
                WritePlaneTiles(picture, folder, shared.claims, plane.levels, failedPath, &shown.pictures);
            !tiles)
            return tiles;
        shown.levels = plane.levels;
        if (FileResult states = WriteStateTiles(game, planeNumber, shown, folder, shared, failedPath); !states)
            return states;
        if (FileResult layer = WriteSpriteLayer(game, planeNumber, folder, shared, failedPath); !layer) return layer;
        if (shared.animation != nullptr)
            if (FileResult moving = WritePlaneAnimation(*shared.animation, planeNumber, folder, failedPath,
                                                        (*shared.animated)[static_cast<size_t>(planeNumber)]);
                !moving)
                return moving;
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return WriteWholeFile(folder + AtlasPlaneDataName(planeNumber), AtlasPlaneScript(plane));
}

// The page's script, styles and Leaflet, as the program carries them.
BatchResult WriteStaticFiles(const std::string& folder, int planes) {
    BatchResult result;
    result.total = planes;
    for (const std::string name : {kTileFolder, kDataFolder, kSpriteFolder})
        if (FileResult made = MakeFolderFor(folder, name); !made) {
            result.result = made;
            result.failedPath = folder + name;
            return result;
        }
    for (const EmbeddedFile& file : EmbeddedFiles()) {
        if (std::string(file.name) == kPageTemplate || std::string(file.name) == kAtlasAnimationScript) continue;
        FileResult written = MakeFolderFor(folder, file.name);
        if (written) written = WriteWholeFile(folder + file.name, file.bytes, file.size);
        if (!written) {
            result.result = written;
            result.failedPath = folder + file.name;
            return result;
        }
    }
    return result;
}

// With planes that have moving cells (`animated`, per plane), their data
// and the page's script that moves them.
BatchResult WriteIndex(const GameData& game, const std::string& folder, const std::vector<char>& animated,
                       BatchResult result) {
    std::vector<std::string> scripts{kInfoData}, pageScripts;
    for (int p = 0; p < game.PlaneCount(); ++p) scripts.push_back(AtlasPlaneDataName(p));
    for (int p = 0; p < game.PlaneCount(); ++p) scripts.push_back(AtlasSpriteDataName(p));
    for (int p = 0; p < game.PlaneCount(); ++p) scripts.push_back(AtlasStateDataName(p));
    for (size_t p = 0; p < animated.size(); ++p)
        if (animated[p]) scripts.push_back(AtlasAnimationDataName(static_cast<int>(p)));
    if (std::find(animated.begin(), animated.end(), 1) != animated.end()) {
        pageScripts.push_back(kAtlasAnimationScript);
        const EmbeddedFile* script = FindEmbeddedFile(kAtlasAnimationScript);
        if (FileResult written = WriteWholeFile(folder + script->name, script->bytes, script->size); !written) {
            result.result = written;
            result.failedPath = folder + script->name;
            return result;
        }
    }
    const EmbeddedFile* page = FindEmbeddedFile(kPageTemplate);
    const std::string pageText(reinterpret_cast<const char*>(page->bytes), page->size);
    const struct {
        std::string name;
        std::string text;
    } files[] = {{kInfoData, AtlasInfoScript(game)}, {kPage, AtlasPageText(pageText, game, scripts, pageScripts)}};
    for (const auto& file : files)
        if (FileResult written = WriteWholeFile(folder + file.name, file.text); !written) {
            result.result = written;
            result.failedPath = folder + file.name;
            return result;
        }
    return result;
}

}  // namespace

bool AtlasInThisBuild() { return FindEmbeddedFile(kLeaflet) != nullptr; }

std::string AtlasPlaneDataName(int plane) {
    return "data/plane" + HexDigits(static_cast<uint32_t>(plane), 2) + ".js";
}

BatchResult ExportAtlas(const GameData& game, const std::string& folderName, const BatchOptions& options) {
    std::string folder = folderName;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    const int planes = std::max(0, game.PlaneCount());
    if (!AtlasInThisBuild()) {
        BatchResult missing;
        missing.total = planes;
        missing.result = FileResult::Failure("the atlas is not in this build (it was built without Leaflet)");
        missing.failedPath = folder + kLeaflet;
        return missing;
    }
    if (BatchResult statics = WriteStaticFiles(folder, planes); !statics) return statics;

    std::vector<std::string> paths;
    for (int p = 0; p < planes; ++p) paths.push_back(folder + AtlasPlaneDataName(p));
    std::vector<std::string> failedTiles(paths.size());
    TileClaims claims;
    const RoomPlaces places(game);
    const PlaceNames names(game);
    ObjectSpriteBook book(game.Image());
    AtlasSpriteFiles spriteFiles;
    std::optional<AtlasAnimationSheets> animation;
    if (!options.sprites) animation.emplace(game, folder);
    std::vector<char> animated(paths.size(), 0);
    AtlasShared shared{places, names, claims, book, spriteFiles, options.sprites,
                       animation ? &*animation : nullptr, &animated};
    BatchResult result = RunBatchFiles(paths, options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            return WritePlane(game, static_cast<int>(index), folder, shared, failedTiles[index]);
        };
    });
    if (!result) {
        // Name the tile, when it was a tile that failed.
        const auto failed = std::find(paths.begin(), paths.end(), result.failedPath);
        if (failed != paths.end() && !failedTiles[static_cast<size_t>(failed - paths.begin())].empty())
            result.failedPath = failedTiles[static_cast<size_t>(failed - paths.begin())];
        return result;
    }
    return WriteIndex(game, folder, animated, result);
}

FileResult ExportAtlas(const GameData& game, const std::string& folder, const ExportProgress& progress) {
    BatchOptions options;
    options.progress = progress;
    return ExportAtlas(game, folder, options).result;
}

}  // namespace quillot

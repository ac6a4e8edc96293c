/*
 * Writes planes as TMX maps and the tilesets they point into. A walk of each plane records every
 * room's layout and tileset; the tilesets in use, once sorted, decide each one's range of tile
 * numbers in a map, and TmxText turns the layouts into cells. The batch exports go through
 * WriteMapsAndTilesets, which finishes all walks before any file is written and then chooses what
 * to write from a file's index in one path list. The single-map and single-tileset writers bypass
 * the batch and write no sprites.
 */
#include "export/tiled/TiledMap.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "export/batch/FileNaming.h"
#include "export/batch/ParallelBatch.h"
#include "export/files/FileOutput.h"
#include "export/files/MarkupText.h"
#include "export/png/PngWriter.h"
#include "export/rooms/RoomFacts.h"
#include "export/rooms/RoomWalk.h"
#include "export/tiled/TiledContents.h"
#include "export/tiled/TiledSheets.h"
#include "export/tiled/TiledSprites.h"
#include "model/PlaneGeometry.h"
#include "model/PlaceNames.h"
#include "model/Renderers.h"

namespace quillot {
namespace {

constexpr int kTilePixels = kMetatilePixels;  // a Tiled tile is one metatile
// Also the step between the first tile numbers of two tilesets in a map, so the sheets and the
// numbering must change together.
constexpr int kTilesPerSheet = 256;
constexpr int kSheetColumns = 16;

// The name goes in unescaped and also forms the image source, so it must be plain text and the PNG
// must lie beside the .tsx. The image is 16 * 16 = 256 pixels wide and 256 / 16 * 16 = 256 high.
std::string TsxText(const std::string& name) {
    std::ostringstream tsx;
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.8\" name=\"" << name << "\" tilewidth=\"" << kTilePixels << "\" tileheight=\""
        << kTilePixels << "\" tilecount=\"" << kTilesPerSheet << "\" columns=\"" << kSheetColumns << "\">\n"
        << " <image source=\"" << name << ".png\" width=\"" << kSheetColumns * kTilePixels << "\" height=\""
        << kTilesPerSheet / kSheetColumns * kTilePixels << "\"/>\n"
        << "</tileset>\n";
    return tsx.str();
}

// The tileset export's sheet, on a fresh model.
FileResult WriteTiledSheet(const GameData& game, const TiledTileset& tileset, const std::string& path) {
    // A separate model over the same image holds no graphics from an earlier area, and loading
    // into it leaves the caller's game as it was.
    GameData fresh;
    fresh.Attach(game.Image());
    fresh.LoadArea(tileset.area, tileset.season < 0 ? 0 : tileset.season);
    return ExportTileset(fresh, path);
}

// The set drops repeats and sorts by area, season and variant. TmxText numbers tiles by position
// in this list, so the order must be the same for the same walk.
std::vector<TiledTileset> UsedTilesets(const TiledPlaneWalk& walk) {
    std::set<TiledTileset> used(walk.tilesets.begin(), walk.tilesets.end());
    return {used.begin(), used.end()};
}

// The sprite layer of a map, and the tileset its tiles come from.
struct MapSprites {
    const std::vector<TiledSpriteObject>* objects = nullptr;  // none: the map has no sprite layer
    // Must be set whenever `objects` is: TmxText tests only `objects` and then dereferences both.
    const std::vector<TiledSpriteImage>* images = nullptr;
};

// `rooms` and `walk` must come from the same plane and share their indexes: layouts[i] and
// tilesets[i] belong to rooms[i].
std::string TmxText(const GameData& game, int plane, const std::vector<RoomFacts>& rooms, const TiledPlaneWalk& walk,
                    const MapSprites& sprites = {}) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const std::vector<IndexedImage>& layouts = walk.layouts;
    const std::vector<TiledTileset> tilesets = UsedTilesets(walk);
    // TMX reserves tile number 0 for an empty cell, so numbering starts at 1: three tilesets begin
    // at 1, 257 and 513.
    std::map<TiledTileset, int> firstGid;
    for (size_t t = 0; t < tilesets.size(); ++t)
        firstGid[tilesets[t]] = 1 + static_cast<int>(t) * kTilesPerSheet;

    int contentsObjects = 0;
    // Built ahead of the map header because the header's next object id needs its count. The room
    // rectangles take ids from 1 up, so with 64 rooms the contents start at 65.
    const std::string contentsLayer =
        TiledContentsLayer(game, plane, rooms, 3, static_cast<int>(rooms.size()) + 1, contentsObjects);

    // The sprite tiles follow the last metatile tileset: after three of them they start at 1 + 3 *
    // 256 = 769.
    const int spriteGid = 1 + static_cast<int>(tilesets.size()) * kTilesPerSheet;
    const int spriteObjects = sprites.objects != nullptr ? static_cast<int>(sprites.objects->size()) : 0;

    const int width = size.roomsAcross * size.metatilesAcross;
    const int height = size.roomsDown * size.metatilesDown;
    // Cells that no layout covers keep 0 and stay empty in the map.
    std::vector<int> cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Cell by cell as the plane export draws: each room's whole picture, in
    // the walk's order, so a layout larger than the plane's rooms covers
    // its neighbours where the plane shows it over them.
    for (const size_t i : walk.order) {
        const IndexedImage& layout = layouts[i];
        const int gid = firstGid[walk.tilesets[i]];
        const int columns = RoomPictureColumns(layout);
        for (int r = 0; r < layout.Height(); ++r)
            for (int c = 0; c < columns; ++c) {
                const int x = rooms[i].x * size.metatilesAcross + c;
                const int y = rooms[i].y * size.metatilesDown + r;
                // Clips a layout that reaches past the plane. Without the test on x, a cell beyond
                // the right edge would land at the start of the next row.
                if (x >= width || y >= height) continue;
                // A later room in the walk overwrites an earlier one. Metatile 18 of the second
                // tileset is stored as 257 + 18 = 275.
                cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    gid + layout.At(c, r);
            }
    }

    std::ostringstream tmx;
    // The next ids must lie above every id in use: layers take 1 to 3, or 4 with sprites, and 64
    // rooms, 30 contents entries and 5 sprites take object ids 1 to 99, so the next is 100.
    tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width
        << "\" height=\"" << height << "\" tilewidth=\"" << kTilePixels << "\" tileheight=\"" << kTilePixels
        << "\" infinite=\"0\" nextlayerid=\"" << (sprites.objects != nullptr ? 5 : 4) << "\" nextobjectid=\""
        << rooms.size() + 1 + contentsObjects + spriteObjects << "\">\n";
    for (const TiledTileset& tileset : tilesets)
        tmx << " <tileset firstgid=\"" << firstGid[tileset] << "\" source=\"" << TiledTilesetName(tileset)
            << ".tsx\"/>\n";
    if (sprites.objects != nullptr)
        tmx << " <tileset firstgid=\"" << spriteGid << "\" source=\"" << kTiledSpriteTileset << ".tsx\"/>\n";
    tmx << " <layer id=\"1\" name=\"" << kTiledTileLayer << "\" width=\"" << width << "\" height=\"" << height
        << "\">\n  <data encoding=\"csv\">\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            tmx << cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Every cell but the very last is followed by a comma, including the one ending a row,
            // because the line breaks do not separate values.
            if (x + 1 < width || y + 1 < height) tmx << ',';
        }
        tmx << '\n';
    }
    tmx << "</data>\n </layer>\n <objectgroup id=\"2\" name=\"" << kTiledRoomLayer << "\">\n";
    const int roomWidth = size.metatilesAcross * kTilePixels;
    const int roomHeight = size.metatilesDown * kTilePixels;
    int id = 1;
    const PlaceNames names(game);
    const int group = game.DescribePlane(plane).roomGroup;
    for (const RoomFacts& room : rooms) {
        const RoomName& name = names.Of(group, room.room);
        tmx << "  <object id=\"" << id++ << "\" name=\"room " << room.x << "," << room.y << "\" x=\""
            << room.x * roomWidth << "\" y=\"" << room.y * roomHeight << "\" width=\"" << roomWidth
            << "\" height=\"" << roomHeight << "\">\n   <properties>\n"
            << "    <property name=\"room\" type=\"int\" value=\"" << room.room << "\"/>\n"
            << "    <property name=\"area\" type=\"int\" value=\"" << room.area << "\"/>\n"
            << "    <property name=\"layoutGroup\" type=\"int\" value=\"" << room.layoutGroup << "\"/>\n";
        // Only named rooms get a name, so maps of a cartridge without texts stay as they were.
        if (name.Has()) tmx << "    <property name=\"name\" value=\"" << EscapeMarkup(name.Name()) << "\"/>\n";
        tmx << "   </properties>\n  </object>\n";
    }
    tmx << " </objectgroup>\n" << contentsLayer;
    // Comes after the contents layer and takes up the object ids where that one stopped: 95 after
    // 64 rooms and 30 contents entries.
    if (sprites.objects != nullptr)
        tmx << TiledSpriteLayer(*sprites.objects, *sprites.images, spriteGid, 4,
                                static_cast<int>(rooms.size()) + 1 + contentsObjects);
    tmx << "</map>\n";
    return tmx.str();
}

// The tilesets first, then the maps, as one batch.
BatchResult WriteMapsAndTilesets(const GameData& game, const std::vector<int>& planes,
                                 const std::vector<std::string>& mapPaths, const std::string& folder,
                                 const BatchOptions& options) {
    // Every plane walked once, up front: the sheets it is drawn with name
    // the tilesets, and the maps reuse the walk.
    std::vector<std::vector<RoomFacts>> rooms;
    // `planes`, `mapPaths`, `rooms`, `walks` and, with sprites, `sprites` all share one index per
    // map.
    std::vector<TiledPlaneWalk> walks;
    std::set<TiledTileset> used;
    std::map<TiledTileset, RgbImage> variantSheets;
    for (const int plane : planes) {
        rooms.push_back(PlaneRooms(game, plane));
        walks.push_back(WalkTiledPlane(game, plane, rooms.back()));
        used.insert(walks.back().tilesets.begin(), walks.back().tilesets.end());
        // The variant in the key is a hash of the pixels, so planes that show the same changed
        // sheet share one entry, and insert keeps the first.
        variantSheets.insert(walks.back().variantSheets.begin(), walks.back().variantSheets.end());
    }
    const std::vector<TiledTileset> tilesets(used.begin(), used.end());

    // With sprites, every plane's sprites, and one picture for each look
    // they take, in a tileset the maps share.
    std::optional<ObjectSpriteBook> book;
    // Stays empty without the sprites option, as do `images` and `book`; the code below must not
    // index or dereference them then.
    std::vector<std::vector<TiledSpriteObject>> sprites;
    std::vector<TiledSpriteImage> images;
    if (options.sprites) {
        book.emplace(game.Image());
        std::set<TiledSpriteImage> looks;
        for (const int plane : planes) {
            sprites.push_back(PlaneTiledSprites(game, plane, *book));
            for (const TiledSpriteObject& object : sprites.back()) looks.insert(object.image);
        }
        // The maps, the picture files and the sprite .tsx all work from this one sorted list, so
        // it must not change after this point.
        images.assign(looks.begin(), looks.end());
    }

    // Each tileset is two files: its sheet, then its description.
    std::vector<std::string> paths;
    // The writer below relies on this alternation: for tileset k, index 2k is the sheet and 2k + 1
    // the description.
    for (const TiledTileset& tileset : tilesets) {
        paths.push_back(folder + TiledTilesetName(tileset) + ".png");
        paths.push_back(folder + TiledTilesetName(tileset) + ".tsx");
    }
    for (const TiledSpriteImage& image : images) paths.push_back(folder + TiledSpriteFileName(image));
    if (options.sprites) paths.push_back(folder + kTiledSpriteTileset + ".tsx");
    // These two bounds divide the path list. With 3 tilesets and 5 sprite images, 0 to 5 are
    // tileset files, 6 to 10 the images, 11 the sprite .tsx, and the maps start at 12.
    const size_t sheetFiles = 2 * tilesets.size();
    const size_t tilesetFiles = paths.size();
    paths.insert(paths.end(), mapPaths.begin(), mapPaths.end());
    // The writers capture the locals by reference, so the walks, sheets and lists must stay alive
    // until the batch returns.
    return RunBatchFiles(paths, options, [&]() -> BatchFileWriter {
        return [&](size_t index) {
            if (index >= sheetFiles && index < tilesetFiles) {
                const size_t image = index - sheetFiles;
                // The one index past the images is the sprite tileset's description, which falls
                // through to the next line.
                if (image < images.size()) return WriteRgbaPng(paths[index], TiledSpritePicture(*book, images[image]));
                return WriteWholeFile(paths[index], TiledSpriteTsx(images));
            }
            if (index < sheetFiles && index % 2 == 0) {
                const TiledTileset& tileset = tilesets[index / 2];
                // A variant sheet came from graphics an earlier area left behind, so loading its
                // area afresh would not reproduce it; the pixels kept from the walk are written
                // instead.
                if (tileset.variant != 0) return WriteRgbPng(paths[index], variantSheets.at(tileset));
                return WriteTiledSheet(game, tileset, paths[index]);
            }
            if (index < sheetFiles)
                return WriteWholeFile(paths[index], TsxText(TiledTilesetName(tilesets[index / 2])));
            // Maps come last in the path list, so subtracting the files before them gives the
            // index shared by the per-plane lists.
            const size_t map = index - tilesetFiles;
            const MapSprites mapSprites =
                options.sprites ? MapSprites{&sprites[map], &images} : MapSprites{};
            return WriteWholeFile(mapPaths[map], TmxText(game, planes[map], rooms[map], walks[map], mapSprites));
        };
    });
}

}  // namespace

std::string TiledTilesetName(const TiledTileset& tileset) {
    const std::string name = StripExtension(TilesetFileName("tileset_", tileset.area, tileset.season));
    return tileset.variant == 0 ? name : name + "_v" + HexDigits(tileset.variant, 8);
}

// Takes a full walk of the plane, because a room's variant is known only from the graphics loaded
// when the walk reaches it.
std::vector<TiledTileset> PlaneTiledTilesets(const GameData& game, int plane) {
    return UsedTilesets(WalkTiledPlane(game, plane, PlaneRooms(game, plane)));
}

FileResult WriteTiledTileset(const GameData& game, const TiledTileset& tileset, const std::string& folder) {
    const std::string name = TiledTilesetName(tileset);
    // A failed description returns at once and the sheet is not attempted. `folder` is joined as
    // it stands, so it must be empty or end in a separator.
    if (FileResult tsx = WriteWholeFile(folder + name + ".tsx", TsxText(name)); !tsx) return tsx;
    return WriteTiledSheet(game, tileset, folder + name + ".png");
}

FileResult WriteTiledMap(const GameData& game, int plane, const std::string& path) {
    const std::vector<RoomFacts> rooms = PlaneRooms(game, plane);
    // With no sprites passed, the map gets neither a sprite layer nor a sprite tileset.
    return WriteWholeFile(path, TmxText(game, plane, rooms, WalkTiledPlane(game, plane, rooms)));
}

std::string FolderOf(const std::string& path) {
    // Either kind of slash counts and the last one wins: "out/maps/a.tmx" gives "out/maps/".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

BatchResult ExportTiledPlane(const GameData& game, int plane, const std::string& path,
                             const BatchOptions& options) {
    // The map refers to its tilesets by bare file name, so they go into the map's own folder.
    return WriteMapsAndTilesets(game, {plane}, {path}, FolderOf(path), options);
}

BatchResult ExportAllTiledPlanes(const GameData& game, const std::string& folder,
                                 const BatchOptions& options) {
    // The shared writer appends names directly to this prefix, so a missing final slash is added
    // here; an empty folder stays empty.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<int> planes;
    std::vector<std::string> paths;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        planes.push_back(p);
        // The plane number is written as two hex digits, so plane 16 goes to plane10.tmx.
        paths.push_back(prefix + "plane" + HexDigits(static_cast<uint32_t>(p), 2) + ".tmx");
    }
    return WriteMapsAndTilesets(game, planes, paths, prefix, options);
}

}  // namespace quillot

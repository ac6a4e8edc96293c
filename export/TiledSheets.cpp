/*
 * Gives the rooms of a plane their layouts and the tile sheets they are drawn with. A walking
 * model selects the rooms one after another, and its sheet is compared with the one the same area
 * gives when loaded alone in a fresh model. Where the two differ, the room's tileset gets a hash
 * of the pixels as its variant and the sheet is kept beside it.
 */
#include "export/TiledSheets.h"

#include <algorithm>
#include <numeric>

namespace quillot {
namespace {

bool SamePicture(const RgbImage& a, const RgbImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

// A name for a sheet that depends only on its pixels, so that maps written
// one by one or as a batch name the same variant alike (FNV-1a, never 0).
uint32_t SheetHash(const RgbImage& sheet) {
    uint32_t hash = 2166136261u;
    for (const uint32_t pixel : sheet.Pixels())
        for (int b = 0; b < 3; ++b) {
            hash ^= (pixel >> (8 * b)) & 0xFF;
            hash *= 16777619u;
        }
    return hash == 0 ? 1 : hash;
}

}  // namespace

RgbImage TrueColourSheet(const GameData& game) {
    const IndexedImage sheet = RenderMetatileSheet(game.Metatiles());
    const RgbPalette& colours = game.Colours();
    RgbImage picture(sheet.Width(), sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) picture.At(x, y) = PaletteColour(colours, sheet.At(x, y));
    return picture;
}

// Rooms are visited by area, but results are stored under their index in `rooms`, so layouts and
// tilesets line up with the input.
TiledPlaneWalk WalkTiledPlane(const GameData& game, int plane, const std::vector<RoomFacts>& rooms) {
    TiledPlaneWalk walk;
    walk.layouts.resize(rooms.size());
    walk.tilesets.resize(rooms.size());
    GameData walker;
    walker.Attach(game.Image());
    std::vector<size_t> order(rooms.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so rooms of one area keep their given order: areas 5, 3, 5 are visited as 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rooms[a].area < rooms[b].area; });

    std::map<TiledTileset, RgbImage> ownSheets;  // each area's sheet, loaded alone
    uint64_t lastKey = GameData::kStaleKey;
    RgbImage sheet;
    for (const size_t i : order) {
        RoomSelection room;
        room.plane = plane;
        room.x = rooms[i].x;
        room.y = rooms[i].y;
        walker.SelectRoom(room);
        walk.layouts[i] = walker.RoomLayout();
        // The sheet is drawn again only when the graphics state changed; a stale key counts as no
        // match.
        if (walker.GraphicsStateKey() != lastKey || lastKey == GameData::kStaleKey) {
            sheet = TrueColourSheet(walker);
            lastKey = walker.GraphicsStateKey();
        }
        // Without seasons the number is -1, so such an area's rooms share one tileset; LoadArea
        // below gets 0 instead.
        TiledTileset tileset{rooms[i].area, game.AreaHasSeasons(rooms[i].area) ? rooms[i].season : -1};
        auto own = ownSheets.find(tileset);
        if (own == ownSheets.end()) {
            GameData alone;
            alone.Attach(game.Image());
            alone.LoadArea(tileset.area, tileset.season < 0 ? 0 : tileset.season);
            own = ownSheets.emplace(tileset, TrueColourSheet(alone)).first;
        }
        // The variant is set after the lookup in ownSheets, which needs the plain area and season.
        // Rooms with the same differing sheet share one entry, as emplace keeps the first.
        if (!SamePicture(sheet, own->second)) {
            tileset.variant = SheetHash(sheet);
            walk.variantSheets.emplace(tileset, sheet);
        }
        walk.tilesets[i] = tileset;
    }
    return walk;
}

}  // namespace quillot

#include "export/tiled/TiledSheets.h"

#include "export/rooms/RoomWalk.h"

#include <algorithm>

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

TiledPlaneWalk WalkTiledPlane(const GameData& game, int plane, const std::vector<RoomFacts>& rooms) {
    TiledPlaneWalk walk;
    walk.layouts.resize(rooms.size());
    walk.tilesets.resize(rooms.size());
    GameData walker;
    walker.Attach(game.Image());
    walker.SetRoomState(game.RoomStateChoice());
    walker.SetRoomVariants(game.RoomVariantChoice());
    const PlaneSize size = walker.PlaneDimensions(plane);

    std::map<TiledTileset, RgbImage> ownSheets;  // each area's sheet, loaded alone
    uint64_t sheetAt = 0;                          // generations start at 1
    RgbImage sheet;
    // The plane export's walk, so that each room has the sheet it is drawn with.
    WalkPlaneRooms(walker, plane, PlaneVariant{}, WalkLoads::Everything, [&](const RoomSelection& room) {
        const size_t i = static_cast<size_t>(room.y * size.roomsAcross + room.x);
        if (i >= rooms.size()) return;
        walk.order.push_back(i);
        walk.layouts[i] = walker.RoomLayout();
        if (walker.Generations().Graphics() != sheetAt) {
            sheet = TrueColourSheet(walker);
            sheetAt = walker.Generations().Graphics();
        }
        TiledTileset tileset{rooms[i].area, game.AreaHasSeasons(rooms[i].area) ? rooms[i].season : -1};
        auto own = ownSheets.find(tileset);
        if (own == ownSheets.end()) {
            GameData alone;
            alone.Attach(game.Image());
            alone.LoadArea(tileset.area, tileset.season < 0 ? 0 : tileset.season);
            own = ownSheets.emplace(tileset, TrueColourSheet(alone)).first;
        }
        if (!SamePicture(sheet, own->second)) {
            tileset.variant = SheetHash(sheet);
            walk.variantSheets.emplace(tileset, sheet);
        }
        walk.tilesets[i] = tileset;
    });
    return walk;
}

}  // namespace quillot

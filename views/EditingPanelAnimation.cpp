// The editing panel's views during View > Animate Tiles: each step draws
// again only the tiles it changed, the metatiles and room cells that show
// them and the room's pixels in the minimap.

#include <set>

#include "model/AnimationClock.h"
#include "model/Renderers.h"
#include "views/EditingPanel.h"
#include "views/PictureBitmaps.h"

namespace quillot {

void EditingPanel::ShowMapImage(const wxImage& image, const std::vector<wxRect>* parts) {
    if (parts != nullptr)
        mapView->ShowImageParts(image, *parts);
    else
        mapView->ShowImage(image);
}

void EditingPanel::ShowAnimationStep(const std::vector<int>& tiles) {
    if (!document_.HasImage() || tiles.empty()) return;
    const GameData& model = document_.Model();

    // Video RAM: the tile sheet has bank 0 on the left, bank 1 on the right.
    std::vector<wxRect> tileRects;
    for (const int t : tiles)
        tileRects.emplace_back(128 * (t / 512) + 8 * (t % 16), 8 * ((t % 512) / 16), 8, 8);
    vramDrawnAt_ = model.Generations().videoRam;
    vramView->ShowImageParts(ToImage(RenderTileSheet(model.Tiles()), GreyPalette()), tileRects);

    const std::vector<int> metatiles = MetatilesShowing(model, tiles);
    if (metatiles.empty()) return;
    std::vector<wxRect> metatileRects;
    for (const int m : metatiles) metatileRects.emplace_back(16 * (m % 16), 16 * (m / 16), 16, 16);
    tilesetDrawnAt_ = model.Generations().Graphics();
    tilesetView->ShowImageParts(ToImage(RenderMetatileSheet(model.Metatiles()), model.Colours()), metatileRects);

    // The room's cells that show a changed metatile.
    const std::set<int> moving(metatiles.begin(), metatiles.end());
    const IndexedImage& layout = model.RoomLayout();
    std::vector<wxRect> cells;
    for (int y = 0; y < layout.Height(); ++y)
        for (int x = 0; x < layout.Width(); ++x)
            if (moving.count(layout.Row(y)[x])) cells.emplace_back(16 * x, 16 * y, 16, 16);
    if (cells.empty()) return;
    RefreshMapView(&cells);

    // The minimap: one pixel per metatile of the room on show, its own
    // columns only, as the minimaps are built.
    const int plane = document_.Current().plane;
    if (document_.Alone() || plane < 0 || size_t(plane) >= minimapBitmaps_.size()) return;
    const RoomSelection& room = document_.Current();
    const int columns = std::min(model.PlaneRoomWidth(plane), layout.Width());
    const int rows = std::min(model.PlaneRoomHeight(plane), layout.Height());
    if (columns <= 0 || rows <= 0) return;
    wxImage pixels(columns, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const uint32_t colour = model.MetatileAverageColour(layout.Row(y)[x]);
            pixels.SetRGB(x, y, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    const int column = (room.x & 15) & (model.PlaneGridWidth(plane) - 1);
    const int row = (room.y & 15) & (model.PlaneGridHeight(plane) - 1);
    minimapView->ShowPart(pixels, wxPoint(column * model.PlaneRoomWidth(plane), row * model.PlaneRoomHeight(plane)));
}

}  // namespace quillot

// The picture of a whole plane, room by room, each in its own area's
// graphics and palette.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "export/PictureAssembly.h"
#include "export/RoomWalk.h"
#include "model/GameData.h"

namespace quillot {
namespace {

constexpr int kMetatileSize = 16;
constexpr int kMetatilePixels = kMetatileSize * kMetatileSize;

// The loaded area's 256 metatiles in colour, made once per change of
// graphics, tileset or palette rather than once per room: the rooms of an
// area follow each other in the walk.
class ColourMetatiles {
public:
    void Update(const GameData& walker) {
        const uint64_t at = walker.Generations().Graphics();
        if (made_ && at == madeAt_) return;
        made_ = true;
        madeAt_ = at;
        // Colour numbers past the palette's end are black.
        std::array<uint32_t, 256> colours{};
        const RgbPalette& palette = walker.Colours();
        for (int c = 0; c < 256; ++c) colours[static_cast<size_t>(c)] = PaletteColour(palette, c);
        const MetatileCache& metatiles = walker.Metatiles();
        pixels_.assign(256 * kMetatilePixels, colours[0]);
        for (size_t m = 0; m < 256 && m < metatiles.size(); ++m) {
            const IndexedImage& metatile = metatiles[m];
            uint32_t* to = pixels_.data() + m * kMetatilePixels;
            const int w = std::min(metatile.Width(), kMetatileSize);
            const int h = std::min(metatile.Height(), kMetatileSize);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // A room picture leaves out pixels of 255 (its blit's
                    // key): they show the room's own 0.
                    const uint8_t c = metatile.At(x, y);
                    to[y * kMetatileSize + x] = colours[c == 255 ? 0 : c];
                }
        }
    }
    const uint32_t* Row(int metatile, int row) const {
        return pixels_.data() + static_cast<size_t>(metatile) * kMetatilePixels + row * kMetatileSize;
    }

private:
    bool made_ = false;
    uint64_t madeAt_ = 0;
    std::vector<uint32_t> pixels_;
};

// Draws the room picture of `layout` (as RenderRoom makes it, in colour) at
// (dx, dy) of the plane picture, clipped to it.
void DrawRoomInColour(RgbImage& plane, const IndexedImage& layout, const ColourMetatiles& metatiles, int dx,
                      int dy) {
    const int columns = RoomPictureColumns(layout);
    for (int cy = 0; cy < layout.Height(); ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            const int left = dx + kMetatileSize * cx, top = dy + kMetatileSize * cy;
            const int from = std::max(0, -left), to = std::min(kMetatileSize, plane.Width() - left);
            if (to <= from) continue;
            const int m = layout.At(cx, cy);
            for (int r = std::max(0, -top); r < kMetatileSize && top + r < plane.Height(); ++r)
                std::memcpy(plane.Row(top + r) + left + from, metatiles.Row(m, r) + from,
                            sizeof(uint32_t) * static_cast<size_t>(to - from));
        }
}

}  // namespace

RgbImage ComposePlaneWith(GameData& walker, int plane, const PlaneVariant& variant) {
    const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
    RgbImage picture(geometry.Width(), geometry.Height(), kPlaneBackground);

    ColourMetatiles metatiles;
    WalkPlaneRooms(walker, plane, variant, WalkLoads::Everything, [&](const RoomSelection& room) {
        const PixelRect rect = geometry.RoomRect(room.x, room.y);
        metatiles.Update(walker);
        DrawRoomInColour(picture, walker.RoomLayout(), metatiles, rect.x, rect.y);
    });
    return picture;
}

RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant) {
    GameData walker;
    walker.Attach(game.Image());
    return ComposePlaneWith(walker, plane, variant);
}

}  // namespace quillot

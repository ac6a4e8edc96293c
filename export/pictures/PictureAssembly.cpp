// The picture of a whole plane, room by room, each in its own area's
// graphics and palette.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "export/pictures/LentWalker.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomWalk.h"
#include "model/GameData.h"
#include "model/PlaneGeometry.h"
#include "model/RoomReach.h"

namespace quillot {
namespace {

constexpr int kMetatileArea = kMetatilePixels * kMetatilePixels;

// The loaded area's metatiles in colour, each made once per change of
// graphics, tileset or palette (and only if a room uses it) rather than
// once per room: the rooms of an area follow each other in the walk.
class ColourMetatiles {
public:
    explicit ColourMetatiles(const GameData& walker) : walker_(walker) {}

    // Forgets the metatiles made from older graphics.
    void Update() {
        const uint64_t at = walker_.Generations().Graphics();
        if (made_.size() == 256 && at == madeAt_) return;
        madeAt_ = at;
        made_.assign(256, false);
        pixels_.resize(256 * kMetatileArea);
        // Colour numbers past the palette's end are black; a room picture
        // leaves out pixels of 255 (its blit's key), which show its 0.
        const RgbPalette& palette = walker_.Colours();
        for (int c = 0; c < 256; ++c) colours_[static_cast<size_t>(c)] = PaletteColour(palette, c);
        colours_[255] = colours_[0];
    }
    // 16 rows of 16 pixels.
    const uint32_t* Pixels(int metatile) {
        if (!made_[static_cast<size_t>(metatile)]) Make(metatile);
        return pixels_.data() + static_cast<size_t>(metatile) * kMetatileArea;
    }

private:
    void Make(int m) {
        made_[static_cast<size_t>(m)] = true;
        uint32_t* to = pixels_.data() + static_cast<size_t>(m) * kMetatileArea;
        std::fill_n(to, kMetatileArea, colours_[0]);
        const IndexedImage& metatile = walker_.Metatile(m);
        const int w = std::min(metatile.Width(), kMetatilePixels);
        const int h = std::min(metatile.Height(), kMetatilePixels);
        for (int y = 0; y < h; ++y) {
            const uint8_t* from = metatile.Row(y);
            for (int x = 0; x < w; ++x) to[y * kMetatilePixels + x] = colours_[from[x]];
        }
    }

    const GameData& walker_;
    uint64_t madeAt_ = 0;
    std::vector<bool> made_;
    std::array<uint32_t, 256> colours_{};
    std::vector<uint32_t> pixels_;
};

// Draws the room picture of `layout` (as RenderRoom makes it, in colour) at
// (dx, dy) of the plane picture, clipped to it.
void DrawRoomInColour(RgbImage& plane, const IndexedImage& layout, ColourMetatiles& metatiles, int dx,
                      int dy) {
    const int columns = RoomPictureColumns(layout);
    for (int cy = 0; cy < layout.Height(); ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            const int left = dx + kMetatilePixels * cx, top = dy + kMetatilePixels * cy;
            const int from = std::max(0, -left), to = std::min(kMetatilePixels, plane.Width() - left);
            if (to <= from) continue;
            const uint32_t* metatile = metatiles.Pixels(layout.At(cx, cy));
            for (int r = std::max(0, -top); r < kMetatilePixels && top + r < plane.Height(); ++r)
                std::memcpy(plane.Row(top + r) + left + from, metatile + r * kMetatilePixels + from,
                            sizeof(uint32_t) * static_cast<size_t>(to - from));
        }
}

}  // namespace

void DimPlaneRoom(RgbImage& plane, const PixelRect& rect) {
    for (int y = std::max(0, rect.y); y < std::min(plane.Height(), rect.y + rect.height); ++y) {
        uint32_t* row = plane.Row(y);
        for (int x = std::max(0, rect.x); x < std::min(plane.Width(), rect.x + rect.width); ++x)
            row[x] = ((row[x] >> 1) & 0x7F7F7F) + ((kPlaneBackground >> 1) & 0x7F7F7F);
    }
}

std::vector<PixelRect> UnreachedRoomRects(const GameData& walker, int plane, bool addTwo) {
    std::vector<PixelRect> rects;
    std::optional<int> group = walker.PlaneWholeGroup(plane);
    if (!group) return rects;
    if (addTwo) *group |= 2;
    const RoomReach reach(walker);
    const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
    const PlaneSize& size = geometry.Size();
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x)
            if (!reach.Reached(*group, walker.RoomIndex(x, y, kOverworldFloor))) rects.push_back(geometry.RoomRect(x, y));
    return rects;
}

RgbImage ComposePlaneWith(GameData& walker, int plane, const PlaneVariant& variant) {
    const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
    RgbImage picture(geometry.Width(), geometry.Height(), kPlaneBackground);

    ColourMetatiles metatiles(walker);
    WalkPlaneRooms(walker, plane, variant, WalkLoads::Everything, [&](const RoomSelection& room) {
        const PixelRect rect = geometry.RoomRect(room.x, room.y);
        metatiles.Update();
        DrawRoomInColour(picture, walker.RoomLayout(), metatiles, rect.x, rect.y);
    });
    for (const PixelRect& rect : UnreachedRoomRects(walker, plane, variant.addTwo)) DimPlaneRoom(picture, rect);
    return picture;
}

RgbImage ComposePlane(const GameData& game, int plane, const PlaneVariant& variant) {
    GameData walker;
    walker.Attach(game.Image());
    walker.SetRoomState(game.RoomStateChoice());
    walker.SetRoomVariants(game.RoomVariantChoice());
    return ComposePlaneWith(walker, plane, variant);
}

}  // namespace quillot

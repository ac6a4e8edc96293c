// The plane minimaps: one pixel per metatile, in the metatile's mean colour,
// for every room of every plane.

#include "export/pictures/Minimaps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "export/pictures/LentWalker.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomWalk.h"
#include "model/GameData.h"

namespace quillot {
namespace {

constexpr uint32_t kEmptyColour = 0xFFFFFFFF;  // any value with bit 31 set
constexpr int kMinimapWidth = 160;
constexpr int kMinimapHeight = 128;

}  // namespace

std::vector<RgbImage> BuildPlaneMinimaps(const GameData& game) {
    GameData walker;
    walker.Attach(game.Image());
    walker.SetRoomState(game.RoomStateChoice());
    walker.SetRoomVariants(game.RoomVariantChoice());
    return BuildPlaneMinimapsWith(walker);
}

std::vector<RgbImage> BuildPlaneMinimapsWith(GameData& walker) {
    std::vector<RgbImage> images(static_cast<size_t>(std::max(0, walker.PlaneCount())),
                                 RgbImage(kMinimapWidth, kMinimapHeight));
    for (RgbImage& image : images) image.Fill(kPlaneBackground);

    std::array<uint32_t, 256> cache;
    cache.fill(kEmptyColour);
    uint64_t cachedAt = 0;  // generations start at 1
    std::vector<int> planes(images.size());
    for (size_t p = 0; p < planes.size(); ++p) planes[p] = static_cast<int>(p);
    WalkRooms(walker, planes, PlaneVariant{}, WalkLoads::Everything, [&](const RoomSelection& room) {
        const int p = room.plane, x = room.x, y = room.y;
        const PlaneSize size = walker.PlaneDimensions(p);

        // Mean colours depend on graphics, tileset and palette alike.
        if (walker.Generations().Graphics() != cachedAt) {
            cache.fill(kEmptyColour);
            cachedAt = walker.Generations().Graphics();
        }
        const IndexedImage& roomLayout = walker.RoomLayout();

        // One pixel per metatile; only the room's own columns (15 of a
        // 16-wide layout) and only cells the layout really has.
        RgbImage& minimap = images[static_cast<size_t>(p)];
        const int columns = std::min(size.metatilesAcross, roomLayout.Width());
        for (int r = 0; r < roomLayout.Height(); ++r) {
            const int py = y * size.metatilesDown + r;
            if (py < 0 || py >= minimap.Height()) continue;
            const uint8_t* row = roomLayout.Row(r);
            for (int c = 0; c < columns; ++c) {
                const int px = x * size.metatilesAcross + c;
                if (px < 0 || px >= minimap.Width()) continue;
                uint32_t& colour = cache[row[c]];
                if (colour & 0x80000000u) colour = walker.MetatileAverageColour(row[c]);
                minimap.At(px, py) = colour;
            }
        }
    });
    return images;
}

}  // namespace quillot

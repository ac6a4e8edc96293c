// The plane minimaps: one pixel per metatile, in the metatile's mean colour,
// for every room of every plane.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "export/PictureAssembly.h"
#include "model/GameData.h"

namespace quillot {
namespace {

constexpr uint32_t kEmptyColour = 0xFFFFFFFF;  // any value with bit 31 set
constexpr size_t kMinimapKeyReserve = 2688;
constexpr int kMinimapWidth = 160;
constexpr int kMinimapHeight = 128;

int KeyPlane(uint32_t key) { return static_cast<int>((key >> 16) & 0x7F); }

// Every room of every plane, in ascending order of season and area, then
// plane, row and column.
std::vector<uint32_t> MinimapRoomOrder(const GameData& game) {
    std::vector<uint32_t> keys;
    keys.reserve(kMinimapKeyReserve);
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const PlaneSize size = game.PlaneDimensions(p);
        const int season = game.SeasonFor(p);
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x) {
                const auto seasonArea =
                    static_cast<uint32_t>(season * 128 + game.RoomAreaAt(x, y, p));
                keys.push_back((seasonArea << 23) + static_cast<uint32_t>(p) * 65536u +
                               static_cast<uint32_t>(y) * 256u + static_cast<uint32_t>(x));
            }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

std::vector<RgbImage> BuildPlaneMinimaps(const GameData& game) {
    GameData walker;
    walker.Attach(game.Image());
    return BuildPlaneMinimapsWith(walker);
}

std::vector<RgbImage> BuildPlaneMinimapsWith(GameData& walker) {
    std::vector<RgbImage> images(static_cast<size_t>(std::max(0, walker.PlaneCount())),
                                 RgbImage(kMinimapWidth, kMinimapHeight));
    for (RgbImage& image : images) image.Fill(kPlaneBackground);

    std::array<uint32_t, 256> cache;
    cache.fill(kEmptyColour);
    bool first = true;
    for (const uint32_t key : MinimapRoomOrder(walker)) {
        RoomSelection room;
        room.plane = KeyPlane(key);
        room.x = RoomKeyColumn(key);
        room.y = RoomKeyRow(key);
        const int p = room.plane, x = room.x, y = room.y;
        const PlaneSize size = walker.PlaneDimensions(p);

        const uint64_t before = walker.GraphicsStateKey();
        walker.SelectRoom(room);
        // Mean colours depend on graphics, tileset and palette alike.
        if (first || walker.GraphicsStateKey() != before) {
            cache.fill(kEmptyColour);
            first = false;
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
    }
    return images;
}

}  // namespace quillot

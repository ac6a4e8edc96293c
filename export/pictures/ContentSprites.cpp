#include "export/pictures/ContentSprites.h"

#include <algorithm>

#include "export/pictures/ContentMarkers.h"
#include "export/pictures/PictureAssembly.h"
#include "model/PlaneGeometry.h"
#include "model/objects/RoomSprites.h"

namespace quillot {
namespace {

// Half way to the grey of the plane background: there, or not, by a state
// the picture cannot know.
uint32_t Dimmed(uint32_t colour) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFF;
        out |= ((c + 0x80) / 2) << shift;
    }
    return out;
}

// The sprite's colour numbers through the palette set, clipped to the room
// and the picture.
void PutSprite(RgbImage& picture, const MarkerRoom& room, const IndexedSprite& sprite, const uint32_t* colours,
               int y, int x) {
    // The sprite's box in picture pixels, cut to the room and the picture.
    const int top = room.top + y + sprite.top, left = room.left + x + sprite.left;
    const int y0 = std::max({top, room.top, 0});
    const int x0 = std::max({left, room.left, 0});
    const int y1 = std::min({top + sprite.pixels.Height(), room.top + room.height, picture.Height()});
    const int x1 = std::min({left + sprite.pixels.Width(), room.left + room.width, picture.Width()});
    for (int py = y0; py < y1; ++py) {
        const uint8_t* from = sprite.pixels.Row(py - top) - left;
        uint32_t* to = picture.Row(py);
        for (int px = x0; px < x1; ++px)
            if (const uint8_t c = from[px]; c != 0) to[px] = colours[c & 31];
    }
}

}  // namespace

void DrawRoomContents(RgbImage& picture, ObjectSpriteBook& book, int paletteSet, const MarkerRoom& room,
                      const RoomContents& contents, const std::optional<int>& state, ContentLayers layers) {
    if (!layers.sprites) {
        if (layers.markers) DrawRoomContentMarkers(picture, room, contents, state);
        return;
    }
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    std::vector<bool> drawn(placed.size(), false);
    const SpritePalettes& palettes = book.Palettes(paletteSet);
    uint32_t plain[32], dimmed[32];
    for (size_t c = 0; c < 32; ++c) {
        plain[c] = palettes.colours[c];
        dimmed[c] = Dimmed(palettes.colours[c]);
    }
    // Painted last to first, so that the first entry lies on top.
    for (size_t i = placed.size(); i-- > 0;) {
        const PlacedMarker& m = placed[i];
        std::optional<SpriteRef> ref;
        int y = 0, x = 0;
        if (m.kind == MarkerKind::Chest) {
            const Chest& chest = contents.chests[m.index];
            if (!chest.used) continue;
            ref = SpriteRefOf(chest);
            y = TreasureY(chest.yx);
            x = TreasureX(chest.yx);
        } else if (m.kind == MarkerKind::Enemy || m.kind == MarkerKind::Interaction || m.kind == MarkerKind::Part ||
                   m.kind == MarkerKind::ItemDrop) {
            const RoomObject& object = contents.objects.objects[m.index];
            ref = SpriteRefOf(object);
            y = object.y.value_or(0);
            x = object.x.value_or(0);
        }
        if (!ref) continue;
        const IndexedSprite& sprite = book.Indexed(ref->kind, ref->id, ref->subid);
        if (sprite.pixels.Empty()) continue;
        PutSprite(picture, room, sprite, m.hollow ? dimmed : plain, y, x);
        drawn[i] = true;
    }
    if (layers.markers)
        DrawRoomContentMarkers(picture, room, contents, state, [&](size_t i) { return !drawn[i]; });
}

void DrawPlaneContents(RgbImage& picture, const GameData& game, int plane, ContentLayers layers,
                       const PlaneVariant& variant, ObjectSpriteBook* shared) {
    if (!layers.sprites) {
        if (layers.markers) DrawPlaneContentMarkers(picture, game, plane, variant);
        return;
    }
    std::optional<ObjectSpriteBook> own;
    if (shared == nullptr) own.emplace(game.Image());
    ObjectSpriteBook& book = shared != nullptr ? *shared : *own;
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    const int group = PlaneVariantGroup(game, plane, variant.addTwo);
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, group);
    const int season = game.SeasonFor(plane, variant.season);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const int room = game.RoomIndex(x, y, where.floor) & 0xFF;
            const MarkerRoom at = MarkerRoomFor(game, game.PlaneHasLargeRooms(plane), x * size.metatilesAcross * kMetatilePixels,
                                                y * size.metatilesDown * kMetatilePixels);
            RoomSelection selection{plane, x, y, variant.addTwo, variant.season};
            const ResolvedRoom resolved = game.ResolveRoom(selection);
            const int paletteSet = game.AreaRecord(resolved.area, resolved.season).Byte(4);
            DrawRoomContents(picture, book, paletteSet, at, rooms[static_cast<size_t>(room)],
                             RoomConditionState(game, group, room, season), layers);
        }
}

RgbImage ComposePlaneLayers(const GameData& game, int plane, ContentLayers layers, ObjectSpriteBook* book) {
    RgbImage picture = ComposePlane(game, plane);
    DrawPlaneContents(picture, game, plane, layers, {}, book);
    return picture;
}

}  // namespace quillot

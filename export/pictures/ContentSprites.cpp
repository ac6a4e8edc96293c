#include "export/pictures/ContentSprites.h"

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

void PutSprite(RgbImage& picture, const MarkerRoom& room, const SpritePicture& sprite, int y, int x, bool dim) {
    const int top = y + sprite.top, left = x + sprite.left;
    for (int sy = 0; sy < sprite.pixels.Height(); ++sy) {
        const int ry = top + sy;
        if (ry < 0 || ry >= room.height || room.top + ry < 0 || room.top + ry >= picture.Height()) continue;
        const uint32_t* from = sprite.pixels.Row(sy);
        uint32_t* to = picture.Row(room.top + ry);
        for (int sx = 0; sx < sprite.pixels.Width(); ++sx) {
            const int rx = left + sx;
            if (!(from[sx] & kOpaque) || rx < 0 || rx >= room.width || room.left + rx < 0 ||
                room.left + rx >= picture.Width())
                continue;
            const uint32_t colour = from[sx] & 0xFFFFFF;
            to[room.left + rx] = dim ? Dimmed(colour) : colour;
        }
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
        const SpritePicture& sprite = book.Picture(ref->kind, ref->id, ref->subid, paletteSet);
        if (sprite.pixels.Empty()) continue;
        PutSprite(picture, room, sprite, y, x, m.hollow);
        drawn[i] = true;
    }
    if (layers.markers)
        DrawRoomContentMarkers(picture, room, contents, state, [&](size_t i) { return !drawn[i]; });
}

void DrawPlaneContents(RgbImage& picture, const GameData& game, int plane, ContentLayers layers,
                       const PlaneVariant& variant) {
    if (!layers.sprites) {
        if (layers.markers) DrawPlaneContentMarkers(picture, game, plane, variant);
        return;
    }
    ObjectSpriteBook book(game.Image());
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

RgbImage ComposePlaneLayers(const GameData& game, int plane, ContentLayers layers) {
    RgbImage picture = ComposePlane(game, plane);
    DrawPlaneContents(picture, game, plane, layers);
    return picture;
}

}  // namespace quillot

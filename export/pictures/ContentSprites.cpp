/*
 * Paints sprites for the chests and objects of a room and lets markers stand in for whatever got
 * no sprite. PaintedRoomSprites turns the placed markers into clipped rectangles, DrawRoomContents
 * copies their pixels and ticks off each marker served, and a last pass draws the markers left
 * over. The two passes are tied by a marker's place in PlaceContentMarkers' list, so both need the
 * same room, contents and state. For a plane, ForEachPlaneContentsRoom supplies these room by
 * room, with one sprite book for all.
 */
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
        // The mean of the channel and 0x80: 0 becomes 64 and 255 becomes 191, so no channel
        // carries into the next.
        out |= ((c + 0x80) / 2) << shift;
    }
    return out;
}

}  // namespace

std::vector<PaintedSprite> PaintedRoomSprites(ObjectSpriteBook& book, const MarkerRoom& room,
                                              const RoomContents& contents, const std::vector<PlacedMarker>& placed,
                                              int pictureHeight, int pictureWidth) {
    // The entries point at sprites obtained from `book`, so they are to be used while it lives.
    std::vector<PaintedSprite> painted;
    // Painted last to first, so that the first entry lies on top.
    for (size_t i = placed.size(); i-- > 0;) {
        const PlacedMarker& m = placed[i];
        std::optional<SpriteRef> ref;
        int y = 0, x = 0;
        if (m.kind == MarkerKind::Chest) {
            const Chest& chest = contents.chests[m.index];
            // No sprite for such a chest, so its marker remains.
            if (!chest.used) continue;
            ref = SpriteRefOf(chest);
            y = TreasureY(chest.yx);
            x = TreasureX(chest.yx);
        } else if (m.kind == MarkerKind::Enemy || m.kind == MarkerKind::Interaction || m.kind == MarkerKind::Part ||
                   m.kind == MarkerKind::ItemDrop) {
            // The index counts objects here but chests above: the marker's kind decides which list
            // it belongs to.
            const RoomObject& object = contents.objects.objects[m.index];
            ref = SpriteRefOf(object);
            y = object.y.value_or(0);
            x = object.x.value_or(0);
        }
        // Warps end here, as no branch above gives them a sprite.
        if (!ref) continue;
        const IndexedSprite& sprite = book.Indexed(ref->kind, ref->id, ref->subid);
        if (sprite.pixels.Empty()) continue;
        PaintedSprite p;
        p.ref = *ref;
        p.sprite = &sprite;
        p.dimmed = m.hollow;
        p.marker = i;
        // The sprite's own top and left are offsets from the object's position. These two stay
        // unclipped, because the painter needs them to find the matching sprite row and column.
        p.top = room.top + y + sprite.top;
        p.left = room.left + x + sprite.left;
        // The overlap of sprite, room and picture, with y1 and x1 exclusive. A sprite 16 high at
        // -4 in a room at 0 gets y0 = 0 and y1 = 12; without an overlap y1 is not above y0, or x1
        // not above x0, and nothing is painted.
        p.y0 = std::max({p.top, room.top, 0});
        p.x0 = std::max({p.left, room.left, 0});
        p.y1 = std::min({p.top + sprite.pixels.Height(), room.top + room.height, pictureHeight});
        p.x1 = std::min({p.left + sprite.pixels.Width(), room.left + room.width, pictureWidth});
        // Still counted as drawn when cut away, so no marker stands in for it.
        painted.push_back(p);
    }
    return painted;
}

std::array<uint32_t, 32> SpriteColours(ObjectSpriteBook& book, int paletteSet, bool dimmed) {
    const SpritePalettes& palettes = book.Palettes(paletteSet);
    std::array<uint32_t, 32> colours{};
    for (size_t c = 0; c < 32; ++c) colours[c] = dimmed ? Dimmed(palettes.colours[c]) : palettes.colours[c];
    return colours;
}

void DrawRoomContents(RgbImage& picture, ObjectSpriteBook& book, int paletteSet, const MarkerRoom& room,
                      const RoomContents& contents, const std::optional<int>& state, ContentLayers layers) {
    if (!layers.sprites) {
        if (layers.markers) DrawRoomContentMarkers(picture, room, contents, state);
        return;
    }
    // Must be placed with the same arguments as the marker pass below, or the places in `drawn`
    // would mean other markers.
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    std::vector<bool> drawn(placed.size(), false);
    // Both colour tables are made once per room, not once per sprite.
    const std::array<uint32_t, 32> plain = SpriteColours(book, paletteSet, false);
    const std::array<uint32_t, 32> dimmed = SpriteColours(book, paletteSet, true);
    for (const PaintedSprite& p : PaintedRoomSprites(book, room, contents, placed, picture.Height(), picture.Width())) {
        const uint32_t* colours = p.dimmed ? dimmed.data() : plain.data();
        for (int py = p.y0; py < p.y1; ++py) {
            // Shifted by p.left so that the picture's column indexes the sprite too: with left =
            // 40, px = 43 reads sprite column 3.
            const uint8_t* from = p.sprite->pixels.Row(py - p.top) - p.left;
            uint32_t* to = picture.Row(py);
            // Colour 0 is transparent and leaves the picture as it is; the mask keeps the index
            // within the 32 colours.
            for (int px = p.x0; px < p.x1; ++px)
                if (const uint8_t c = from[px]; c != 0) to[px] = colours[c & 31];
        }
        drawn[p.marker] = true;
    }
    // Markers go over the sprites, and only where no sprite was ticked off.
    if (layers.markers)
        DrawRoomContentMarkers(picture, room, contents, state, [&](size_t i) { return !drawn[i]; });
}

void ForEachPlaneContentsRoom(const GameData& game, int plane, const PlaneVariant& variant,
                              const std::function<void(const PlaneContentsRoom&)>& visit) {
    const PlaneDescription where = game.DescribePlane(plane);
    const PlaneSize size = game.PlaneDimensions(plane);
    const int group = PlaneVariantGroup(game, plane, variant.addTwo);
    // Belongs to this call: the contents pointer given to `visit` must not be kept after the walk.
    const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, group);
    const int season = game.SeasonFor(plane, variant.season);
    for (int y = 0; y < size.roomsDown; ++y)
        for (int x = 0; x < size.roomsAcross; ++x) {
            const int room = game.RoomIndex(x, y, where.floor) & 0xFF;
            PlaneContentsRoom at;
            at.at = MarkerRoomFor(game, game.PlaneHasLargeRooms(plane), x * size.metatilesAcross * kMetatilePixels,
                                  y * size.metatilesDown * kMetatilePixels);
            RoomSelection selection{plane, x, y, variant.addTwo, variant.season};
            // Resolved for each place, since the palette set comes from the area of the room shown
            // there.
            const ResolvedRoom resolved = game.ResolveRoom(selection);
            at.room = room;
            at.paletteSet = game.AreaRecord(resolved.area, resolved.season).Byte(4);
            at.contents = &rooms[static_cast<size_t>(room)];
            at.state = RoomConditionState(game, group, room, season);
            visit(at);
        }
}

void DrawPlaneContents(RgbImage& picture, const GameData& game, int plane, ContentLayers layers,
                       const PlaneVariant& variant, ObjectSpriteBook* shared) {
    if (!layers.sprites) {
        if (layers.markers) DrawPlaneContentMarkers(picture, game, plane, variant);
        return;
    }
    // Filled only when the caller shares no book, which spares building one that would go unused.
    std::optional<ObjectSpriteBook> own;
    if (shared == nullptr) own.emplace(game.Image());
    ObjectSpriteBook& book = shared != nullptr ? *shared : *own;
    ForEachPlaneContentsRoom(game, plane, variant, [&](const PlaneContentsRoom& room) {
        DrawRoomContents(picture, book, room.paletteSet, room.at, *room.contents, room.state, layers);
    });
}

RgbImage ComposePlaneLayers(const GameData& game, int plane, ContentLayers layers, ObjectSpriteBook* book) {
    RgbImage picture = ComposePlane(game, plane);
    // A null book is allowed and makes the call use one of its own.
    DrawPlaneContents(picture, game, plane, layers, {}, book);
    return picture;
}

}  // namespace quillot

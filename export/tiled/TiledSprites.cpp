/*
 * Turns the sprites painted in a plane's rooms into Tiled tile objects, and writes the tileset and
 * the object layer that show them. PlaneTiledSprites collects the objects, each carrying a
 * description of its picture instead of pixels; TiledSpritePicture renders such a description and
 * TiledSpriteFileName names it. TiledSpriteTsx and TiledSpriteLayer must get the same image list,
 * sorted by operator< and without duplicates, because a picture's position in it is its tile id in
 * both.
 */
#include "export/tiled/TiledSprites.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "export/contents/MarkerPlacement.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/ContentSprites.h"
#include "export/sprites/SpriteExport.h"
#include "model/PlaneGeometry.h"

namespace quillot {
namespace {

// The sort key leaves out `whole`, so images that differ only in that flag count as one tile.
auto Key(const TiledSpriteImage& i) {
    return std::make_tuple(static_cast<int>(i.ref.kind), i.ref.id, i.ref.subid, i.paletteSet, i.dimmed, i.top, i.left,
                           i.height, i.width);
}

}  // namespace

bool TiledSpriteImage::operator<(const TiledSpriteImage& other) const { return Key(*this) < Key(other); }

std::string TiledSpriteFileName(const TiledSpriteImage& image) {
    std::string name = StripExtension(SpriteFileName(image.ref)) + "_p" + HexDigits(static_cast<uint32_t>(image.paletteSet), 2);
    if (image.dimmed) name += "_dim";
    // Different cuts of one sprite need different names. Top 0, left 8, width 8 and height 16 add
    // "_c0_8_8x16".
    if (!image.whole)
        name += "_c" + std::to_string(image.top) + "_" + std::to_string(image.left) + "_" + std::to_string(image.width) +
                "x" + std::to_string(image.height);
    return name + ".png";
}

RgbImage TiledSpritePicture(ObjectSpriteBook& book, const TiledSpriteImage& image) {
    const IndexedSprite& sprite = book.Indexed(image.ref.kind, image.ref.id, image.ref.subid);
    const std::array<uint32_t, 32> colours = SpriteColours(book, image.paletteSet, image.dimmed);
    RgbImage picture(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t c = sprite.pixels.At(image.left + x, image.top + y);
            // Colour 0 becomes a fully zero pixel, which is the transparency; any other index gets
            // its colour with the top byte replaced by kOpaque. The mask keeps the index inside
            // the 32 colours.
            picture.At(x, y) = c == 0 ? 0u : (kOpaque | (colours[c & 31] & 0xFFFFFFu));
        }
    return picture;
}

TiledSpriteImage TiledSpriteImageOf(const PaintedSprite& p, int paletteSet) {
    TiledSpriteImage image;
    image.ref = p.ref;
    image.paletteSet = paletteSet;
    image.dimmed = p.dimmed;
    // Plane coordinates become offsets inside the sprite's box: a box at 20 whose visible rows run
    // from 24 to 36 gives top 4 and height 12.
    image.top = p.y0 - p.top;
    image.left = p.x0 - p.left;
    image.height = p.y1 - p.y0;
    image.width = p.x1 - p.x0;
    image.whole = image.top == 0 && image.left == 0 && image.height == p.sprite->pixels.Height() &&
                  image.width == p.sprite->pixels.Width();
    return image;
}

std::vector<TiledSpriteObject> PlaneTiledSprites(const GameData& game, int plane, ObjectSpriteBook& book) {
    const PlaneSize size = game.PlaneDimensions(plane);
    const int height = size.roomsDown * size.metatilesDown * kMetatilePixels;
    const int width = size.roomsAcross * size.metatilesAcross * kMetatilePixels;
    std::vector<TiledSpriteObject> objects;
    ForEachPlaneContentsRoom(game, plane, {}, [&](const PlaneContentsRoom& room) {
        const std::vector<PlacedMarker> placed = PlaceContentMarkers(room.at, *room.contents, room.state);
        for (const PaintedSprite& p : PaintedRoomSprites(book, room.at, *room.contents, placed, height, width)) {
            // A sprite with no pixels left after the cut would need a picture of zero size, so it
            // gets no object.
            if (p.y1 <= p.y0 || p.x1 <= p.x0) continue;
            TiledSpriteObject object;
            // The room's palette set is part of the image, so one sprite in rooms with different
            // sets yields several tiles.
            object.image = TiledSpriteImageOf(p, room.paletteSet);
            object.x = p.x0;
            // Tiled places a tile object by its bottom-left corner, hence y1, one past the last
            // row drawn.
            object.bottom = p.y1;
            objects.push_back(object);
        }
    });
    return objects;
}

std::string TiledSpriteTsx(const std::vector<TiledSpriteImage>& images) {
    // Starting at 1 keeps the tile size positive even for an empty list.
    int tileWidth = 1, tileHeight = 1;
    for (const TiledSpriteImage& image : images) {
        tileWidth = std::max(tileWidth, image.width);
        tileHeight = std::max(tileHeight, image.height);
    }
    std::ostringstream tsx;
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.8\" name=\"" << kTiledSpriteTileset << "\" tilewidth=\"" << tileWidth
        << "\" tileheight=\"" << tileHeight << "\" tilecount=\"" << images.size() << "\" columns=\"0\">\n"
        << " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n";
    for (size_t t = 0; t < images.size(); ++t)
        tsx << " <tile id=\"" << t << "\">\n  <image width=\"" << images[t].width << "\" height=\"" << images[t].height
            << "\" source=\"" << TiledSpriteFileName(images[t]) << "\"/>\n </tile>\n";
    tsx << "</tileset>\n";
    return tsx.str();
}

std::string TiledSpriteLayer(const std::vector<TiledSpriteObject>& objects,
                             const std::vector<TiledSpriteImage>& images, int firstGid, int layerId,
                             int firstObjectId) {
    std::ostringstream xml;
    // Index order: Tiled paints them as listed, as the plane export does.
    xml << " <objectgroup id=\"" << layerId << "\" name=\"" << kTiledSpriteLayer << "\" draworder=\"index\">\n";
    // The objects take consecutive ids from here, so the caller must keep as many free as there
    // are objects.
    int id = firstObjectId;
    for (const TiledSpriteObject& object : objects) {
        // The binary search relies on `images` holding every object's picture in operator< order.
        // With firstGid 257, a picture at index 3 gets gid 260.
        const auto at = std::lower_bound(images.begin(), images.end(), object.image);
        const SpriteRef& ref = object.image.ref;
        xml << "  <object id=\"" << id++ << "\" gid=\"" << firstGid + (at - images.begin()) << "\" x=\"" << object.x
            << "\" y=\"" << object.bottom << "\" width=\"" << object.image.width << "\" height=\""
            << object.image.height << "\">\n   <properties>\n"
            << "    <property name=\"kind\" value=\"" << SpriteKindName(ref.kind) << "\"/>\n"
            << "    <property name=\"id\" type=\"int\" value=\"" << ref.id << "\"/>\n"
            << "    <property name=\"subid\" type=\"int\" value=\"" << ref.subid << "\"/>\n"
            << "   </properties>\n  </object>\n";
    }
    xml << " </objectgroup>\n";
    return xml.str();
}

}  // namespace quillot

#pragma once
// What View > Object Sprites shows, without the toolkit: the sprites of a
// room's objects and chest treasures over the room view's picture (with
// the markers of what has none while Room Contents is on, as
// `quillot-export map --sprites --contents` draws them), the status bar's
// text for the sprite or marker under the mouse and the warp a click lands
// on; the same for a whole plane, whose picture the exporter's own
// DrawPlaneContents marks. The pictures come from the cartridge's
// ObjectSpriteBook, made once and shared by every room drawn.

#include <optional>
#include <string>
#include <vector>

#include "export/contents/MarkerPlacement.h"
#include "export/pictures/ContentSprites.h"
#include "model/GameData.h"
#include "model/PlaneGeometry.h"
#include "model/RoomContents.h"
#include "model/objects/SpritePictures.h"

namespace quillot {

// One room of a picture as its sprites are drawn there: `room` gives its
// place in the picture (picture pixels), `pictureHeight`/`pictureWidth` the
// picture's size, which cuts the sprites as the drawing does.
struct SpriteScene {
    ObjectSpriteBook* book = nullptr;
    GameId game = Unknown;
    MarkerRoom room;
    const RoomContents* contents = nullptr;
    std::optional<int> state;
    bool markers = false;  // Room Contents is on: markers for what has no sprite
    int pictureHeight = 0, pictureWidth = 0;
};
// What the sprites and markers under picture pixel (x, y) stand for, the
// topmost first (the markers lie over the sprites), in the markers' words.
std::string SpriteHoverText(const SpriteScene& scene, int x, int y);
// The warp whose marker is the topmost under (x, y); null for none.
const Warp* SpriteWarpAt(const SpriteScene& scene, int x, int y);

class RoomSpritesView {
public:
    // Reads what room `room` of group `group` holds, drawn in the room
    // view's shape (the map export's: 15 x 11 or 10 x 8 metatiles).
    void Show(ObjectSpriteBook& book, const GameData& game, int group, int room, const std::optional<int>& state,
              bool largeRoom, bool markers);
    void Clear() { shown_ = false; }
    bool Shown() const { return shown_; }

    // The room view's picture in colour with the sprites over it, in the
    // sprite palettes of palette set `paletteSet`.
    RgbImage Draw(const IndexedImage& picture, const RgbPalette& colours, int paletteSet) const;
    std::string HoverText(int x, int y) const;
    const Warp* WarpAt(int x, int y) const;

private:
    SpriteScene Scene(int pictureHeight, int pictureWidth) const;

    bool shown_ = false;
    ObjectSpriteBook* book_ = nullptr;
    GameId game_ = Unknown;
    RoomContents contents_;
    std::optional<int> state_;
    MarkerRoom room_;
    bool markers_ = false;
};

class PlaneSpritesView {
public:
    // The plane's sprites drawn into its picture (ComposePlane's of the
    // variant), as the plane export draws them; kept for hovering.
    void Show(ObjectSpriteBook& book, const GameData& game, int plane, const PlaneVariant& variant, bool markers,
              RgbImage& picture);
    void Clear() { cells_.clear(); }
    bool Shown() const { return !cells_.empty(); }
    std::string HoverText(int x, int y) const;
    const Warp* WarpAt(int x, int y) const;

private:
    struct Cell {
        MarkerRoom at;
        int room = 0;
        std::optional<int> state;
    };
    std::optional<SpriteScene> SceneAt(int x, int y) const;

    ObjectSpriteBook* book_ = nullptr;
    GameId game_ = Unknown;
    std::vector<RoomContents> rooms_;  // the group's 256 rooms
    std::vector<Cell> cells_;          // row by row
    PlaneSize size_{0, 0, 0, 0};
    int height_ = 0, width_ = 0;
    bool markers_ = false;
};

}  // namespace quillot

#include "document/SpritesView.h"

#include "document/ContentWords.h"
#include "export/pictures/ContentMarkers.h"

namespace quillot {
namespace {

bool IsWarp(MarkerKind kind) {
    return kind == MarkerKind::WarpTile || kind == MarkerKind::WarpEdge || kind == MarkerKind::WarpScreen;
}

// The scene's entries as they are stacked: the markers drawn (those of the
// entries without a sprite, while markers are shown), then the sprites'
// painted pixels, each part topmost first.
struct Stack {
    std::vector<PlacedMarker> placed;
    std::vector<size_t> markers;  // places in `placed` whose marker is under the point
    std::vector<size_t> sprites;  // the same for the sprites
};

Stack StackUnder(const SpriteScene& scene, int x, int y) {
    Stack stack;
    if (scene.book == nullptr || scene.contents == nullptr) return stack;
    stack.placed = PlaceContentMarkers(scene.room, *scene.contents, scene.state);
    std::vector<bool> drawn(stack.placed.size(), false);
    const std::vector<PaintedSprite> painted = PaintedRoomSprites(
        *scene.book, scene.room, *scene.contents, stack.placed, scene.pictureHeight, scene.pictureWidth);
    // Painted in order, so the last one lies on top.
    for (auto p = painted.rbegin(); p != painted.rend(); ++p) {
        drawn[p->marker] = true;
        if (x < p->x0 || x >= p->x1 || y < p->y0 || y >= p->y1) continue;
        // Its own pixels only: colour 0 shows what lies beneath.
        if (p->sprite->pixels.At(x - p->left, y - p->top) != 0) stack.sprites.push_back(p->marker);
    }
    if (!scene.markers) return stack;
    const int roomX = x - scene.room.left, roomY = y - scene.room.top;
    for (size_t i = stack.placed.size(); i-- > 0;)
        if (!drawn[i] && stack.placed[i].Covers(roomX, roomY)) stack.markers.push_back(i);
    return stack;
}

}  // namespace

std::string SpriteHoverText(const SpriteScene& scene, int x, int y) {
    Stack stack = StackUnder(scene, x, y);
    if (stack.placed.empty()) return std::string();
    std::vector<size_t> under = std::move(stack.markers);
    under.insert(under.end(), stack.sprites.begin(), stack.sprites.end());
    return ContentHoverWords(scene.game, *scene.contents, stack.placed, under);
}

const Warp* SpriteWarpAt(const SpriteScene& scene, int x, int y) {
    const Stack stack = StackUnder(scene, x, y);
    // The first marker under the pointer decides, as without sprites; a
    // sprite takes no click.
    if (stack.markers.empty()) return nullptr;
    const PlacedMarker& top = stack.placed[stack.markers.front()];
    return IsWarp(top.kind) ? &scene.contents->warps[top.index] : nullptr;
}

void RoomSpritesView::Show(ObjectSpriteBook& book, const GameData& game, int group, int room,
                           const std::optional<int>& state, bool largeRoom, bool markers) {
    book_ = &book;
    game_ = game.Game();
    contents_ = ReadRoomContents(game, group & 7, room & 0xFF);
    state_ = state;
    room_ = MarkerRoomFor(game, largeRoom);
    markers_ = markers;
    shown_ = true;
}

SpriteScene RoomSpritesView::Scene(int pictureHeight, int pictureWidth) const {
    SpriteScene scene;
    scene.book = book_;
    scene.game = game_;
    scene.room = room_;
    scene.contents = &contents_;
    scene.state = state_;
    scene.markers = markers_;
    scene.pictureHeight = pictureHeight;
    scene.pictureWidth = pictureWidth;
    return scene;
}

// As the map export draws it (MapPictureWithSprites), over the view's canvas.
RgbImage RoomSpritesView::Draw(const IndexedImage& picture, const RgbPalette& colours, int paletteSet) const {
    RgbImage drawn = MarkedPicture(picture, colours, room_, RoomContents{}, state_);
    if (shown_)
        DrawRoomContents(drawn, *book_, paletteSet, room_, contents_, state_, ContentLayers{markers_, true});
    return drawn;
}

// Every pixel of the room lies in the picture: the room's shape cuts.
std::string RoomSpritesView::HoverText(int x, int y) const {
    if (!shown_) return std::string();
    return SpriteHoverText(Scene(room_.height, room_.width), x, y);
}

const Warp* RoomSpritesView::WarpAt(int x, int y) const {
    return shown_ ? SpriteWarpAt(Scene(room_.height, room_.width), x, y) : nullptr;
}

void PlaneSpritesView::Show(ObjectSpriteBook& book, const GameData& game, int plane, const PlaneVariant& variant,
                            bool markers, RgbImage& picture) {
    DrawPlaneContents(picture, game, plane, ContentLayers{markers, true}, variant, &book);
    book_ = &book;
    game_ = game.Game();
    markers_ = markers;
    size_ = game.PlaneDimensions(plane);
    height_ = picture.Height();
    width_ = picture.Width();
    rooms_ = ReadGroupRoomContents(game, PlaneVariantGroup(game, plane, variant.addTwo));
    cells_.clear();
    // The rooms as the drawing walked them, row by row.
    ForEachPlaneContentsRoom(game, plane, variant, [this](const PlaneContentsRoom& room) {
        cells_.push_back({room.at, room.room, room.state});
    });
}

std::optional<SpriteScene> PlaneSpritesView::SceneAt(int x, int y) const {
    const std::optional<RoomPixel> under = PlaneGeometry(size_).RoomAt(x, y);
    if (!under) return std::nullopt;
    const size_t cell = static_cast<size_t>(under->row * size_.roomsAcross + under->column);
    if (cell >= cells_.size()) return std::nullopt;
    const size_t room = static_cast<size_t>(cells_[cell].room);
    if (room >= rooms_.size()) return std::nullopt;
    SpriteScene scene;
    scene.book = book_;
    scene.game = game_;
    scene.room = cells_[cell].at;
    scene.contents = &rooms_[room];
    scene.state = cells_[cell].state;
    scene.markers = markers_;
    scene.pictureHeight = height_;
    scene.pictureWidth = width_;
    return scene;
}

std::string PlaneSpritesView::HoverText(int x, int y) const {
    const std::optional<SpriteScene> scene = SceneAt(x, y);
    return scene ? SpriteHoverText(*scene, x, y) : std::string();
}

const Warp* PlaneSpritesView::WarpAt(int x, int y) const {
    const std::optional<SpriteScene> scene = SceneAt(x, y);
    return scene ? SpriteWarpAt(*scene, x, y) : nullptr;
}

}  // namespace quillot

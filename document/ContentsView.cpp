/*
 * Holds the contents of one room, or of every room in a plane's group, so that drawing, hovering
 * and clicking work from one reading. Show must come first: it stores the contents, the condition
 * state and the room shape that the other methods pass to the marker code. The plane view first
 * turns a picture pixel into a room and a pixel within it, then uses the same hover and warp
 * search as the single room.
 */
#include "document/ContentsView.h"

#include "document/ContentWords.h"
#include "model/PlaneGeometry.h"
#include "model/RoomConditions.h"

namespace quillot {
namespace {

// Finds the warp by walking the placed markers from the last, topmost one. The result points into
// `contents`, so it lasts only as long as that object's warp list stays unchanged.
const Warp* TopWarp(const MarkerRoom& room, const RoomContents& contents, const std::optional<int>& state, int x,
                    int y) {
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    for (auto m = placed.rbegin(); m != placed.rend(); ++m) {
        if (!m->Covers(x, y)) continue;
        // The first marker under the pointer decides: a chest on a warp tile is the chest.
        const bool warp = m->kind == MarkerKind::WarpTile || m->kind == MarkerKind::WarpEdge ||
                          m->kind == MarkerKind::WarpScreen;
        return warp ? &contents.warps[m->index] : nullptr;
    }
    return nullptr;
}

}  // namespace

void RoomContentsView::Show(const GameData& game, int group, int room, int season, bool largeRoom) {
    game_ = game.Game();
    // The masks keep the group within 0-7 and the room within 0-255.
    contents_ = ReadRoomContents(game, group & 7, room & 0xFF);
    state_ = RoomConditionState(game, group, room, season);
    room_ = MarkerRoomFor(game, largeRoom);
    shown_ = true;
}

RgbImage RoomContentsView::Mark(const IndexedImage& picture, const RgbPalette& colours) const {
    // Without contents the caller still gets the coloured picture, drawn with an empty set of
    // contents.
    if (!shown_) return MarkedPicture(picture, colours, room_, RoomContents{});
    return MarkedPicture(picture, colours, room_, contents_, state_);
}

void RoomContentsView::Mark(std::vector<uint8_t>& rgb24, int width, int height) const {
    if (shown_) DrawRoomContentMarkers(rgb24, width, height, room_, contents_, state_);
}

std::string RoomContentsView::HoverText(int x, int y) const {
    if (!shown_) return std::string();
    return ContentHoverText(game_, room_, contents_, state_, x, y);
}

std::string RoomContentsView::InfoText() const {
    return shown_ ? ContentsInfoText(game_, contents_, state_) : std::string();
}

const Warp* RoomContentsView::WarpAt(int x, int y) const {
    // The pointer leads into contents_, which the next Show replaces, so use it before then.
    return shown_ ? TopWarp(room_, contents_, state_, x, y) : nullptr;
}

void PlaneContentsView::Show(const GameData& game, int plane, const PlaneVariant& variant) {
    game_ = game.Game();
    // The add-2 rule can change the group, so the same plane may read other rooms under another
    // variant.
    const int group = PlaneVariantGroup(game, plane, variant.addTwo);
    rooms_ = ReadGroupRoomContents(game, group);
    size_ = game.PlaneDimensions(plane);
    largeRooms_ = game.PlaneHasLargeRooms(plane);
    roomShape_ = MarkerRoomFor(game, largeRooms_);
    const int floor = game.PlaneFloor(plane);
    const int season = game.SeasonFor(plane, variant.season);
    // Both lists are filled by appending; cells of the plane shown before would otherwise stay in
    // front and shift every lookup.
    grid_.clear();
    states_.clear();
    for (int y = 0; y < size_.roomsDown; ++y)
        for (int x = 0; x < size_.roomsAcross; ++x) {
            // The mask keeps the number within the group's 256 rooms, as it later serves as an
            // index into rooms_.
            const int room = game.RoomIndex(x, y, floor) & 0xFF;
            grid_.push_back(room);
            states_.push_back(RoomConditionState(game, group, room, season));
        }
}

void PlaneContentsView::Mark(RgbImage& picture) const {
    const PlaneGeometry geometry(size_);
    PlaneMarkerPainter painter;
    for (int y = 0; y < size_.roomsDown; ++y)
        for (int x = 0; x < size_.roomsAcross; ++x) {
            const size_t cell = static_cast<size_t>(y * size_.roomsAcross + x);
            if (cell >= grid_.size()) return;
            // A copy is moved to the room's place in the plane. roomShape_ must keep its own left
            // and top, because RoomAt hands it out together with pixels counted from the room's
            // corner.
            MarkerRoom at = roomShape_;
            const PixelRect rect = geometry.RoomRect(x, y);
            at.left = rect.x;
            at.top = rect.y;
            painter.Draw(picture, at, grid_[cell], rooms_[static_cast<size_t>(grid_[cell])], states_[cell]);
        }
}

std::optional<PlaneContentsView::Placed> PlaneContentsView::RoomAt(int x, int y, int& roomX, int& roomY) const {
    // Clear empties rooms_ alone and leaves the old grid and size, so this test has to come before
    // they are used.
    if (rooms_.empty()) return std::nullopt;
    const std::optional<RoomPixel> under = PlaneGeometry(size_).RoomAt(x, y);
    if (!under) return std::nullopt;
    // Same row-by-row order as in Show: with 16 rooms across, column 3 of row 2 is cell 35.
    const size_t cell = static_cast<size_t>(under->row * size_.roomsAcross + under->column);
    if (cell >= grid_.size()) return std::nullopt;
    roomX = under->x;
    roomY = under->y;
    // Points into rooms_, so the result must be used before the next Show or Clear. roomX and
    // roomY are written only when a room is found.
    return Placed{&rooms_[static_cast<size_t>(grid_[cell])], roomShape_, states_[cell]};
}

std::string PlaneContentsView::HoverText(int x, int y) const {
    int rx = 0, ry = 0;
    const std::optional<Placed> at = RoomAt(x, y, rx, ry);
    if (!at) return std::string();
    return ContentHoverText(game_, at->room, *at->contents, at->state, rx, ry);
}

const Warp* PlaneContentsView::WarpAt(int x, int y) const {
    int rx = 0, ry = 0;
    const std::optional<Placed> at = RoomAt(x, y, rx, ry);
    if (!at) return nullptr;
    return TopWarp(at->room, *at->contents, at->state, rx, ry);
}

std::string WithContentsText(const std::string& contents, const std::string& rest) {
    // The two spaces are added only between two texts that both have words.
    if (contents.empty()) return rest;
    if (rest.empty()) return contents;
    return contents + "  " + rest;
}

}  // namespace quillot

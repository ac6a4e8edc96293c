// Each image's plane is walked as the plane export walks it (a fresh model,
// rooms in order of area, row and column), keeping what every room was
// drawn from; then the rooms are compared pairwise.

#include "export/diff/CartridgeDiff.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>

#include "export/pictures/ContentMarkers.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomFacts.h"
#include "export/rooms/RoomWalk.h"

namespace quillot {
namespace {

using ColourTable = std::array<uint32_t, 256>;

// What one room was drawn from. Rooms of one area share their metatiles
// and colours.
struct DrawnRoom {
    IndexedImage layout;
    std::shared_ptr<const MetatileCache> metatiles;
    std::shared_ptr<const ColourTable> colours;
};

ColourTable ColoursOf(const RgbPalette& palette) {
    ColourTable table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = PaletteColour(palette, c);
    return table;
}

// Every room of the plane, row by row, drawn in the plane export's order.
std::vector<DrawnRoom> DrawPlaneRooms(const Bytes& image, int plane, const PlaneSize& size) {
    GameData walker;
    walker.Attach(image);
    std::vector<DrawnRoom> rooms(static_cast<size_t>(size.roomsAcross * size.roomsDown));
    uint64_t sharedAt = 0;  // generations start at 1
    std::shared_ptr<const MetatileCache> metatiles;
    std::shared_ptr<const ColourTable> colours;
    WalkPlaneRooms(walker, plane, PlaneVariant{}, WalkLoads::Everything, [&](const RoomSelection& room) {
        if (walker.Generations().Graphics() != sharedAt) {
            sharedAt = walker.Generations().Graphics();
            metatiles = std::make_shared<const MetatileCache>(walker.Metatiles());
            colours = std::make_shared<const ColourTable>(ColoursOf(walker.Colours()));
        }
        DrawnRoom& drawn = rooms[static_cast<size_t>(room.y * size.roomsAcross + room.x)];
        drawn.layout = walker.RoomLayout();
        drawn.metatiles = metatiles;
        drawn.colours = colours;
    });
    return rooms;
}

bool SamePixels(const IndexedImage& a, const IndexedImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

// The room's pictures in colour are the same.
bool SameColours(const IndexedImage& a, const ColourTable& ca, const IndexedImage& b, const ColourTable& cb) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        if (ca[a.Pixels()[i]] != cb[b.Pixels()[i]]) return false;
    return true;
}

// Which of the three kinds of change a room that looks different shows.
unsigned Classify(const DrawnRoom& before, const IndexedImage& beforePicture, const DrawnRoom& after,
                  const IndexedImage& afterPicture) {
    unsigned changes = 0;
    if (!SamePixels(before.layout, after.layout)) changes |= kLayoutChanged;
    if (!SamePixels(beforePicture, RenderRoom(*after.metatiles, before.layout))) changes |= kGraphicsChanged;
    std::bitset<256> used;
    for (const uint8_t c : afterPicture.Pixels()) used.set(c);
    for (size_t c = 0; c < used.size(); ++c)
        if (used[c] && (*before.colours)[c] != (*after.colours)[c]) changes |= kPaletteChanged;
    return changes;
}

// Draws the room at (dx, dy), dimmed or outlined: the picture's change
// outermost, the contents' inside it.
void DrawRoom(RgbImage& plane, const IndexedImage& picture, const ColourTable& colours, int dx, int dy,
              unsigned changes) {
    const int right = std::min(picture.Width(), plane.Width() - dx);
    const int bottom = std::min(picture.Height(), plane.Height() - dy);
    const bool looks = (changes & ~unsigned{kContentsChanged}) != 0;
    const bool holds = (changes & kContentsChanged) != 0;
    if (dx < 0 || dy < 0 || right <= 0) return;
    for (int y = 0; y < bottom; ++y) {
        const uint8_t* from = picture.Row(y);
        uint32_t* to = plane.Row(dy + y) + dx;
        // Most rooms are unchanged: only dimmed, with no ring to find.
        if (changes == 0) {
            for (int x = 0; x < right; ++x) to[x] = Dimmed(colours[from[x]]);
            continue;
        }
        for (int x = 0; x < right; ++x) {
            const uint32_t colour = colours[from[x]];
            // Which ring of kOutlineWidth pixels from the room's edge, 0 the outermost.
            const int ring =
                std::min(std::min(x, y), std::min(picture.Width() - 1 - x, picture.Height() - 1 - y)) / kOutlineWidth;
            if (looks && ring == 0) to[x] = kChangedOutline;
            else if (holds && ring == (looks ? 1 : 0)) to[x] = kContentsOutline;
            else to[x] = colour;
        }
    }
}

}  // namespace

PlaneDiff DiffPlane(const Bytes& original, const Bytes& modified, int plane, const std::set<int>& contentsChanged) {
    GameData model;
    model.Attach(modified);
    const PlaneSize size = model.PlaneDimensions(plane);
    const std::vector<DrawnRoom> before = DrawPlaneRooms(original, plane, size);
    const std::vector<DrawnRoom> after = DrawPlaneRooms(modified, plane, size);
    const std::vector<RoomFacts> facts = PlaneRooms(model, plane);
    const int group = PlaneVariantGroup(model, plane, false);

    PlaneDiff diff;
    std::vector<unsigned> changes(after.size(), 0);
    std::vector<IndexedImage> pictures(after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const IndexedImage beforePicture = RenderRoom(*before[i].metatiles, before[i].layout);
        pictures[i] = RenderRoom(*after[i].metatiles, after[i].layout);
        if (!SameColours(beforePicture, *before[i].colours, pictures[i], *after[i].colours))
            changes[i] = Classify(before[i], beforePicture, after[i], pictures[i]);
        if (contentsChanged.count(group * kRoomsPerGroup + (facts[i].room & 0xFF))) changes[i] |= kContentsChanged;
        if (changes[i] != 0) diff.rooms.push_back(ChangedRoom{facts[i].x, facts[i].y, facts[i].room, changes[i]});
    }
    if (diff.rooms.empty()) return diff;

    const PlaneGeometry geometry(size);
    diff.picture = RgbImage(geometry.Width(), geometry.Height());
    diff.picture.Fill(kPlaneBackground);
    for (size_t i = 0; i < after.size(); ++i) {
        const PixelRect rect = geometry.RoomRect(facts[i].x, facts[i].y);
        DrawRoom(diff.picture, pictures[i], *after[i].colours, rect.x, rect.y, changes[i]);
    }
    return diff;
}

std::string DescribeChanges(unsigned changes) {
    std::string text;
    const auto add = [&](unsigned bit, const char* word) {
        if (!(changes & bit)) return;
        if (!text.empty()) text += ", ";
        text += word;
    };
    add(kLayoutChanged, "layout");
    add(kGraphicsChanged, "graphics/tileset");
    add(kPaletteChanged, "palette");
    add(kContentsChanged, "contents");
    return text;
}

}  // namespace quillot

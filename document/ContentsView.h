#pragma once
// What View > Room Contents shows, without the toolkit: a room's contents
// read once per room shown, its markers over the room view's picture, the
// status bar's text for the marker under the mouse, the room information's
// lines, and the warp a click lands on; the same for a whole plane.

#include <optional>
#include <string>
#include <vector>

#include "export/pictures/ContentMarkers.h"
#include "model/GameData.h"
#include "model/RoomContents.h"

namespace quillot {

class RoomContentsView {
public:
    // Reads what room `room` of group `group` holds; its conditions are read
    // in `season` where the room's area has seasons.
    void Show(const GameData& game, int group, int room, int season, bool largeRoom);
    void Clear() { shown_ = false; }
    bool Shown() const { return shown_; }
    const RoomContents& Contents() const { return contents_; }
    const std::optional<int>& State() const { return state_; }

    // The room view's picture in colour with the markers over it.
    RgbImage Mark(const IndexedImage& picture, const RgbPalette& colours) const;
    // The markers drawn into the picture's 24-bit rows (as the toolkit takes them).
    void Mark(std::vector<uint8_t>& rgb24, int width, int height) const;
    // The markers under pixel (x, y) of the room, in words; empty for none.
    std::string HoverText(int x, int y) const;
    // The lines for the room information; "Nothing in this room" for an
    // empty room, empty while the contents are not shown.
    std::string InfoText() const;
    // The warp whose marker is under (x, y), the topmost; null for none.
    const Warp* WarpAt(int x, int y) const;

private:
    bool shown_ = false;
    GameId game_ = Unknown;
    RoomContents contents_;
    std::optional<int> state_;
    MarkerRoom room_;
};

class PlaneContentsView {
public:
    // Reads the contents of every room of the plane's group as the variant
    // reaches it.
    void Show(const GameData& game, int plane, const PlaneVariant& variant);
    void Clear() { rooms_.clear(); }
    bool Shown() const { return !rooms_.empty(); }
    // Draws the markers of every room into the plane picture.
    void Mark(RgbImage& picture) const;
    // The markers under pixel (x, y) of the plane picture, in words.
    std::string HoverText(int x, int y) const;
    // The warp whose marker is under (x, y); null for none.
    const Warp* WarpAt(int x, int y) const;

private:
    struct Placed {
        const RoomContents* contents = nullptr;
        MarkerRoom room;
        std::optional<int> state;
    };
    // The room under a plane pixel, and the pixel within it.
    std::optional<Placed> RoomAt(int x, int y, int& roomX, int& roomY) const;

    GameId game_ = Unknown;
    std::vector<RoomContents> rooms_;                 // the group's 256 rooms
    std::vector<int> grid_;                          // room number of each grid cell, row by row
    std::vector<std::optional<int>> states_;          // per grid cell
    PlaneSize size_{0, 0, 0, 0};
    bool largeRooms_ = false;
    MarkerRoom roomShape_;
};

// A hover text with the contents' words first: "Chest: Rupees (30)  Metatile ...".
std::string WithContentsText(const std::string& contents, const std::string& rest);

}  // namespace quillot

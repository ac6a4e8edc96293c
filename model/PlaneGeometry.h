#pragma once
// The pixel geometry of a plane picture: rooms side by side on the plane's
// grid, each as many metatiles of 16 x 16 pixels as the plane's rooms have.
// Everything that turns grid positions into pixels or back asks this type.

#include <optional>

namespace quillot {

constexpr int kMetatilePixels = 16;

struct PlaneSize {
    int roomsAcross, roomsDown, metatilesAcross, metatilesDown;
};

struct PixelRect {
    int x, y, width, height;
};

// The room under a pixel of a plane picture.
struct RoomPixel {
    int column, row;  // the room's grid position
    int x, y;         // the pixel within the room
};

class PlaneGeometry {
public:
    explicit PlaneGeometry(const PlaneSize& size) : size_(size) {}

    const PlaneSize& Size() const { return size_; }
    int RoomWidth() const { return size_.metatilesAcross * kMetatilePixels; }
    int RoomHeight() const { return size_.metatilesDown * kMetatilePixels; }
    int Width() const { return size_.roomsAcross * RoomWidth(); }
    int Height() const { return size_.roomsDown * RoomHeight(); }

    PixelRect RoomRect(int column, int row) const {
        return {column * RoomWidth(), row * RoomHeight(), RoomWidth(), RoomHeight()};
    }

    // None outside the picture.
    std::optional<RoomPixel> RoomAt(int x, int y) const {
        const int width = RoomWidth(), height = RoomHeight();
        if (x < 0 || y < 0 || width <= 0 || height <= 0) return std::nullopt;
        if (x >= Width() || y >= Height()) return std::nullopt;
        return RoomPixel{x / width, y / height, x % width, y % height};
    }

private:
    PlaneSize size_;
};

}  // namespace quillot

#pragma once
// Room by room comparison of two images of the same game: which rooms of a
// plane look different, and why (their layout, the graphics or tileset
// drawn, the palette), with a picture of the modified plane that outlines
// the changed rooms and dims the others.

#include <string>
#include <vector>

#include "model/GameData.h"

namespace quillot {

enum RoomChange : unsigned {
    kLayoutChanged = 1,    // other metatile numbers
    kGraphicsChanged = 2,  // the same numbers draw other metatile pictures
    kPaletteChanged = 4,   // colours the room shows are other colours
};

struct ChangedRoom {
    int x;
    int y;
    int room;          // room number in the modified image
    unsigned changes;  // RoomChange bits
};

struct PlaneDiff {
    std::vector<ChangedRoom> rooms;  // row by row
    RgbImage picture;                // empty when no room changed
};

// The outline of changed rooms, and how unchanged ones are dimmed.
constexpr uint32_t kChangedOutline = 0xFF00FF;
constexpr int kOutlineWidth = 2;
inline uint32_t Dimmed(uint32_t colour) { return (colour >> 1) & 0x7F7F7F; }

// Compares `plane` of both images, each room drawn on a fresh model (as the
// plane export draws it).
PlaneDiff DiffPlane(const Bytes& original, const Bytes& modified, int plane);

// "layout, graphics/tileset, palette" or the part of it that applies.
std::string DescribeChanges(unsigned changes);

}  // namespace quillot

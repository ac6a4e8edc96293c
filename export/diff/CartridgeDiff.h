#pragma once
// Room by room comparison of two images of the same game: which rooms of a
// plane look different, and why (their layout, the graphics or tileset
// drawn, the palette), or hold other things (ContentsDiff.h), with a picture
// of the modified plane that outlines the changed rooms and dims the others.

#include <set>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace quillot {

enum RoomChange : unsigned {
    kLayoutChanged = 1,    // other metatile numbers
    kGraphicsChanged = 2,  // the same numbers draw other metatile pictures
    kPaletteChanged = 4,   // colours the room shows are other colours
    kContentsChanged = 8,  // chests, warps or objects differ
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

// The outline of changed rooms (magenta), of rooms whose contents changed
// (cyan, inside the other where both did), and how unchanged ones are dimmed.
constexpr uint32_t kChangedOutline = 0xFF00FF;
constexpr uint32_t kContentsOutline = 0xFFFF00;
constexpr int kOutlineWidth = 2;
inline uint32_t Dimmed(uint32_t colour) { return (colour >> 1) & 0x7F7F7F; }

// Compares `plane` of both images, each room drawn on a fresh model (as the
// plane export draws it). `contentsChanged`: the rooms whose contents
// differ, as group * 256 + room.
PlaneDiff DiffPlane(const Bytes& original, const Bytes& modified, int plane,
                    const std::set<int>& contentsChanged = {});

// "layout, graphics/tileset, palette, contents" or the part of it that applies.
std::string DescribeChanges(unsigned changes);

}  // namespace quillot

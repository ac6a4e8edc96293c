/*
 * Builds the dungeon tile sheet and draws the rooms from small text maps. Room looks its metatiles
 * up by the names that DungeonSheet gives them, so the sheet handed to MakeDungeons must hold
 * those names. MakeDungeons walks the floor plans, draws one Room per letter, takes a number from
 * the counter of the plan's group and writes it into that floor's 8 x 8 grid. The rooms of the two
 * fixed lists are drawn last, under numbers the counters were told to skip.
 */
#include "tools/demo/DemoDungeon.h"

#include <algorithm>
#include <set>

#include "tools/demo/DemoTiles.h"

namespace quillot::demo {
namespace {

constexpr int kW = 16;  // stored width; column 15 is never shown
constexpr int kH = 11;

struct FloorPlan {
    int number;       // index into the floor table
    int group;        // 4 or 5
    const char* label;  // name plate of the entrance room
    std::array<const char*, 8> map;  // '.' no room; S entrance, C chest, P pool, T torches, X statues, B blocks, R pillars
};

// Each map is eight strings of eight characters, read as map[y][x]. Letters next to each other in
// a row or column get doors between them, so moving one letter also changes the walls of its
// neighbours.
const FloorPlan kFloors[] = {
    {0, 4, "MAKU", {"........", "...S....", "...R....", "...T....", "...C....", "........", "........", "........"}},
    {2, 4, "LEVEL 1", {"........", "...C....", "..XPX...", ".RTRTR..", "..BRB...", "...S....", "........", "........"}},
    {4, 4, "LEVEL 2", {"........", ".RTTTR..", ".P...P..", ".X...X..", ".RBSBC..", "........", "........", "........"}},
    {14, 5, "LEVEL 6", {"........", "..CPP...", "..T.X...", "RRTBX...", "..S.R...", "........", "........", "........"}},
    {17, 5, "LEVEL 7", {"RTTTTTR.", "P.....X.", "P.CRR.X.", "P...B.X.", "RRRSRRR.", "........", "........", "........"}},
};

// Starts as floor inside walls. Later calls overwrite cells, so the last one to touch a cell wins.
// The sheet is held by reference and has to outlive the room.
class Room {
public:
    Room(const MetatileSheet& s) : s_(s), cells_(kW * kH, s["floor"]) {
        for (int x = 0; x < kW; ++x) Set(x, 0, "wall"), Set(x, kH - 1, "wall");
        for (int y = 0; y < kH; ++y) Set(0, y, "wall"), Set(14, y, "wall"), Set(15, y, "wall");
    }
    // There is no bounds check: x must be 0 to 15 and y 0 to 10. Cell (7, 5) is index 5 * 16 + 7 =
    // 87.
    void Set(int x, int y, const std::string& name) { cells_[static_cast<size_t>(y * kW + x)] = s_[name]; }
    void Rect(int x0, int y0, int x1, int y1, const std::string& name) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, name);
    }
    // Piece names count rows from 1 but columns from 0, so the lower right piece of "secret" is
    // "secret2_4".
    void Plate(const std::string& picture) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 5; ++dx) Set(5 + dx, 1 + dy, picture + std::to_string(dy + 1) + "_" + std::to_string(dx));
    }
    void Doors(bool north, bool south, bool west, bool east) {
        if (north) Set(7, 0, "doorn");
        if (south) Set(7, kH - 1, "doors");
        if (west) Set(0, 5, "doorside");
        if (east) Set(14, 5, "doorside");
    }
    // Draws inside the walls only, so doors set earlier stay. The plate is used by 'S' alone; the
    // other kinds ignore it.
    void Feature(char kind, const std::string& plate) {
        switch (kind) {
            case 'S':
                Set(7, 6, "stairs");
                Set(3, 2, "torch"), Set(11, 2, "torch");
                if (!plate.empty()) Plate(plate);
                break;
            case 'C':
                Rect(4, 3, 10, 7, "carpet");
                Set(7, 5, "chest");
                break;
            case 'P': Rect(4, 3, 10, 7, "pool"); break;
            case 'T':
                for (int x = 2; x <= 12; x += 3) Set(x, 1, "torch"), Set(x, kH - 2, "torch");
                Rect(1, 5, 13, 5, "carpet");
                break;
            case 'X':
                for (int x = 3; x <= 11; x += 2) Set(x, 3, "statue"), Set(x, 7, "statue");
                break;
            case 'B':
                // y / 2 is odd on rows 2 and 6, which start at column 3; rows 4 and 8 start at
                // column 2. This staggers the blocks.
                for (int y = 2; y <= 8; y += 2)
                    for (int x = 2 + (y / 2) % 2; x <= 12; x += 3) Set(x, y, "block");
                break;
            // 'R' lands here, as would any letter without a case of its own.
            default:
                for (int x : {2, 12})
                    for (int y : {2, 8}) Set(x, y, "pillar");
        }
    }
    const Bytes& Cells() const { return cells_; }

private:
    const MetatileSheet& s_;
    Bytes cells_;
};

// Room numbers handed out per group, skipping those of the fixed lists.
class Numbers {
public:
    Numbers(int first, const std::vector<int>& taken) : next_(first), taken_(taken.begin(), taken.end()) {
        taken_.insert(Dungeons::kEmptyRoom);
    }
    // Moving next_ on keeps the numbers distinct without adding them to taken_. Starting at 0x10
    // with 0x11 taken, the calls give 0x10, 0x12, 0x13.
    int Next() {
        while (taken_.count(next_)) ++next_;
        return next_++;
    }

private:
    int next_;
    std::set<int> taken_;
};

// Name plates are all 8 letters wide, so every plate is 5 x 2 metatiles.
std::string Centred(const std::string& text) {
    // "MAKU" gets two spaces on each side. "LEVEL 1" has one space to spare, which goes to the
    // right. Longer text is cut to 8 letters.
    const size_t left = (8 - std::min<size_t>(8, text.size())) / 2;
    return (std::string(left, ' ') + text + std::string(8, ' ')).substr(0, 8);
}

}  // namespace

MetatileSheet DungeonSheet() {
    using namespace dungeon;
    MetatileSheet s;
    s.Add("wall", P(Brick, 0));
    s.Add("floor", P(Floor, 1));
    s.Add("carpet", P(Carpet, 4));
    s.Add("pillar", Mirrored{Pillar, 5});
    s.Add("torch", P(TorchTop, 2), P(TorchTop, 2, true), P(TorchBottom, 2), P(TorchBottom, 2, true));
    s.Add("statue", P(StatueTop, 5), P(StatueTop, 5, true), P(StatueBottom, 5), P(StatueBottom, 5, true));
    s.Add("chest", P(ChestTop, 2), P(ChestTop, 2, true), P(ChestBottom, 2), P(ChestBottom, 2, true));
    s.Add("stairs", P(Stairs, 5));
    s.Add("pool", P(Pool, 3));
    s.Add("void", P(Void, 0));
    s.Add("doorn", P(Door, 0), P(Door, 0, true), P(Void, 0), P(Void, 0));
    s.Add("doors", P(Void, 0), P(Void, 0), P(Door, 0, false, true), P(Door, 0, true, true));
    s.Add("doorside", P(Void, 0));
    s.Add("block", Mirrored{Block, 5});
    for (const FloorPlan& f : kFloors) s.AddPicture(f.label, SignBoard({Centred(f.label)}));
    s.AddPicture("secret", SignBoard({Centred("SECRET")}));
    return s;
}

Dungeons MakeDungeons(const MetatileSheet& sheet, int floorCount, const std::vector<int>& fixed4,
                      const std::vector<int>& fixed5) {
    Dungeons d;
    std::array<uint8_t, 64> empty;
    empty.fill(static_cast<uint8_t>(Dungeons::kEmptyRoom));
    d.floors.assign(static_cast<size_t>(floorCount), empty);
    std::vector<int> taken4 = fixed4;
    taken4.push_back(0);
    Numbers numbers4(0x10, taken4), numbers5(0x20, fixed5);

    Room dark(sheet);
    dark.Rect(0, 0, kW - 1, kH - 1, "void");
    d.group4.rooms[Dungeons::kEmptyRoom] = dark.Cells();
    d.group5.rooms[Dungeons::kEmptyRoom] = dark.Cells();
    // Cells of the first fixed list past its five rooms show room 0.
    d.group4.rooms[0] = dark.Cells();

    for (const FloorPlan& f : kFloors) {
        // Skipping here keeps the index into d.floors in range, and a skipped floor uses up no
        // room numbers.
        if (f.number >= floorCount) continue;
        DungeonGroup& group = f.group == 4 ? d.group4 : d.group5;
        Numbers& numbers = f.group == 4 ? numbers4 : numbers5;
        // Positions off the grid count as no room, so a room on the rim keeps its wall there.
        const auto at = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 8 && y < 8 && f.map[static_cast<size_t>(y)][x] != '.';
        };
        // Numbers follow reading order. If 0x10 and 0x11 are not fixed, the 'S' of MAKU at (3, 1)
        // becomes room 0x10 in cell 8 * 1 + 3 = 11, and the 'R' below it room 0x11 in cell 19.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (!at(x, y)) continue;
                Room room(sheet);
                room.Doors(at(x, y - 1), at(x, y + 1), at(x - 1, y), at(x + 1, y));
                room.Feature(f.map[static_cast<size_t>(y)][x], f.label);
                const int number = numbers.Next();
                group.rooms[number] = room.Cells();
                d.floors[static_cast<size_t>(f.number)][static_cast<size_t>(8 * y + x)] = static_cast<uint8_t>(number);
            }
    }
    // The fixed lists: rooms of every kind, the first of each kind behind a
    // name plate.
    const std::string kinds = "CPTXBR";
    // The kinds repeat after six rooms, so rooms 0 and 6 both hold a chest. Doors is not called,
    // which leaves the walls closed.
    for (size_t i = 0; i < fixed4.size(); ++i) {
        Room room(sheet);
        room.Feature(kinds[i % kinds.size()], "");
        room.Plate("secret");
        d.group4.rooms[fixed4[i]] = room.Cells();
        d.group4.treasureRooms.push_back(fixed4[i]);
    }
    for (size_t i = 0; i < fixed5.size(); ++i) {
        Room room(sheet);
        room.Feature(kinds[i % kinds.size()], "");
        if (i % kinds.size() == 0) room.Plate("secret");
        d.group5.rooms[fixed5[i]] = room.Cells();
        d.group5.treasureRooms.push_back(fixed5[i]);
    }
    return d;
}

}  // namespace quillot::demo

/*
 * Paints whole maps of metatiles in layers, from which single rooms are then cut. Each map
 * function covers a Canvas with ground and lays landmarks over it, a later layer replacing an
 * earlier one. Canvas also keeps a Kind per cell, through which the layers depend on each other:
 * Road turns water into bridges, Shores looks for water that meets land, and ClassifyRooms counts
 * water and town cells at the end. Variation comes from functions of position and salt, so the
 * same code paints the same map again.
 */
#include "tools/demo/DemoOverworld.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/demo/DemoTiles.h"

namespace quillot::demo {
namespace {

constexpr int W = Overworld::kWidth;
constexpr int H = Overworld::kHeight;

// A repeatable value in [0, 1) for a cell.
double Hash(int x, int y, int salt) {
    // The arithmetic is unsigned so that overflow wraps, which is well defined and part of the
    // mixing.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits and divides by 2^24, so the largest result, 0xFFFFFF / 0x1000000,
    // stays just below 1.
    return (h & 0xFFFFFF) / double(0x1000000);
}

// Smooth hills of value for clumps of trees and tall grass.
double Clumps(int x, int y, double scale, int salt) {
    // The sum lies between -3 and 3 and changes slowly from cell to cell, so the cells above a
    // threshold form patches. A larger scale makes the patches smaller; the salt shifts them.
    return std::sin(x * 0.21 * scale + salt) + std::sin(y * 0.17 * scale + 2 * salt) +
           std::sin((x + y) * 0.11 * scale + 3 * salt);
}

// Road, Shores and ClassifyRooms test for Water and Town; no later step tells Open from Solid.
enum class Kind : uint8_t { Open, Water, Town, Solid };

struct Canvas {
    const MetatileSheet& sheet;
    Overworld world;
    std::vector<Kind> kinds = std::vector<Kind>(W * H, Kind::Open);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    // Cells off the map are ignored, so shapes may hang over the edge. Leaving out the kind resets
    // the cell to Open, whatever it was before.
    void Set(int x, int y, const std::string& name, Kind kind = Kind::Open) {
        if (!Inside(x, y)) return;
        world.cells[static_cast<size_t>(y * W + x)] = sheet[name];
        kinds[static_cast<size_t>(y * W + x)] = kind;
    }
    Kind KindAt(int x, int y) const { return Inside(x, y) ? kinds[static_cast<size_t>(y * W + x)] : Kind::Solid; }
    void Stamp(int x, int y, const std::string& picture, int w, int h, Kind kind) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                Set(x + dx, y + dy, picture + std::to_string(dy + 1) + "_" + std::to_string(dx), kind);
    }
    // Both corners are included. The range is clipped to the map, so paint is called with valid
    // cells only.
    void Fill(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& paint) {
        for (int y = std::max(0, y0); y <= std::min(H - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(W - 1, x1); ++x) paint(x, y);
    }
};

// Paints every cell, so it has to come before the landmarks. A lower forest value gives more
// trees.
void Meadow(Canvas& c, int salt, double forest) {
    c.Fill(0, 0, W - 1, H - 1, [&](int x, int y) {
        const double r = Hash(x, y, salt);
        const double clump = Clumps(x, y, 1.0, salt);
        if (clump > forest) c.Set(x, y, "tree", Kind::Solid);
        else if (clump > forest - 0.25 && r < 0.5) c.Set(x, y, "bush", Kind::Solid);
        else if (Clumps(x, y, 1.7, salt + 5) > 1.9) c.Set(x, y, "tallgrass");
        else if (r < 0.05) c.Set(x, y, "flowers");
        else if (r < 0.30) c.Set(x, y, "tufts");
        else c.Set(x, y, "grass");
    });
    // The forest rim around the world.
    c.Fill(0, 0, W - 1, H - 1, [&](int x, int y) {
        if (x < 2 || y < 2 || x >= W - 2 || y >= H - 2) c.Set(x, y, "tree", Kind::Solid);
    });
}

// The rectangle is the plateau; the cliff takes two more rows below it.
void Ridge(Canvas& c, int x0, int y0, int x1, int y1, int salt) {
    c.Fill(x0, y0, x1, y1, [&](int x, int y) {
        // Both calls to Hash get the same arguments, so the metatile and its kind agree.
        c.Set(x, y, Hash(x, y, salt) < 0.14 ? "rock" : "path", Hash(x, y, salt) < 0.14 ? Kind::Solid : Kind::Open);
    });
    c.Fill(x0, y1 + 1, x1, y1 + 1, [&](int x, int y) { c.Set(x, y, "clifftop", Kind::Solid); });
    c.Fill(x0, y1 + 2, x1, y1 + 2, [&](int x, int y) { c.Set(x, y, "cliff", Kind::Solid); });
    // A gap two cells wide through both cliff rows. For the present's ridge, pass is (62 + 110) /
    // 2 = 86, so columns 86 and 87 open in rows 21 and 22, and the road starting at row 23 meets
    // them at column 86.
    const int pass = (x0 + x1) / 2;
    c.Fill(pass, y1 + 1, pass + 1, y1 + 2, [&](int x, int y) { c.Set(x, y, "path"); });
}

void Lake(Canvas& c, double cx, double cy, double rx, double ry, bool river) {
    c.Fill(0, 0, W - 1, H - 1, [&](int x, int y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        // An ellipse whose limit swings between 0.85 and 1.15, which makes the bank uneven.
        if (dx * dx + dy * dy < 1.0 + 0.15 * std::sin(x * 0.7 + y * 0.3)) c.Set(x, y, "water", Kind::Water);
    });
    if (!river) return;
    // Starts two rows above the lake's nominal lower end so that river and lake join, then runs to
    // the bottom of the map, through the forest rim.
    for (int y = static_cast<int>(cy + ry) - 2; y < H; ++y) {
        // The river drifts west by 0.2 cells a row and winds up to 4 cells either way. In the
        // present it starts at row 56 with centre at about 124.8, which gives columns 123 to 125.
        const double centre = cx - 4 - (y - cy - ry) * 0.2 + 4 * std::sin(y / 6.0);
        for (int x = static_cast<int>(centre) - 1; x <= static_cast<int>(centre) + 1; ++x) c.Set(x, y, "water", Kind::Water);
    }
}

// Water cells that touch land show a strip of shore on that side.
void Shores(Canvas& c) {
    std::vector<std::pair<int, std::string>> edits;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (c.KindAt(x, y) != Kind::Water) continue;
            // Cells off the map are not land, so water running off the edge gets no shore there.
            const auto land = [&](int ax, int ay) { return c.Inside(ax, ay) && c.KindAt(ax, ay) != Kind::Water; };
            // One side is chosen, in the order north, south, west, east: a cell with land to the
            // north and west gets "shore_n".
            const char* name = land(x, y - 1) ? "shore_n" : land(x, y + 1) ? "shore_s"
                             : land(x - 1, y) ? "shore_w" : land(x + 1, y) ? "shore_e" : nullptr;
            if (name) edits.emplace_back(y * W + x, name);
        }
    // The kind stays Water, so ClassifyRooms still counts shore cells as water.
    for (const auto& [at, name] : edits) c.Set(at % W, at / W, name, Kind::Water);
}

// A bridge cell becomes Open. Shores therefore treats it as land, and a second road across it
// would lay plain path.
void Road(Canvas& c, int x0, int y0, int x1, int y1) {
    c.Fill(x0, y0, x1, y1, [&](int x, int y) {
        if (c.KindAt(x, y) == Kind::Water) c.Set(x, y, "bridge");
        else c.Set(x, y, "path");
    });
}

// The whole rectangle becomes Kind::Town first, replacing what was there, so roads up to the gates
// have to be laid afterwards.
void Town(Canvas& c, int x0, int y0, int x1, int y1, bool ruined, int salt) {
    c.Fill(x0, y0, x1, y1, [&](int x, int y) { c.Set(x, y, Hash(x, y, salt) < 0.1 ? "flowers" : "grass", Kind::Town); });
    // A fence around it with gates in the middle of each side.
    c.Fill(x0, y0, x1, y1, [&](int x, int y) {
        const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
        const bool gate = std::abs(x - (x0 + x1) / 2) <= 1 || std::abs(y - (y0 + y1) / 2) <= 1;
        if (edge && !gate && !(ruined && Hash(x, y, salt + 1) < 0.4)) c.Set(x, y, "fence", Kind::Town);
    });
    const int cx = (x0 + x1) / 2;
    // Each block takes 7 rows: a free row at y, houses at y + 1 to y + 3, a paved street at y + 4
    // and y + 5, and another free row. For rows 76 to 110, y is 78, 85, 92 and 99; 106 would need
    // row 111.
    for (int y = y0 + 2; y + 5 < y1; y += 7) {
        c.Fill(x0 + 1, y + 4, x1 - 1, y + 5, [&](int x, int yy) { c.Set(x, yy, "paving", Kind::Town); });
        for (int x = x0 + 3; x + 3 < x1; x += 5) {
            // Skips lots that would reach into the main street. With x0 = 30 and x1 = 80, cx is 55
            // and the lot at column 53 is left out, while 48 and 58 stay.
            if (x <= cx && x + 3 >= cx - 1) continue;  // the main street
            const double lot = Hash(x, y, salt + 2);
            // About 60 percent of the lots in a ruined town lose their house, against 15 percent
            // otherwise.
            if (ruined ? lot < 0.6 : lot < 0.15) {  // ruins, or a garden
                c.Set(x + 1, y + 2, ruined ? "rock" : "tree", Kind::Town);
                c.Set(x, y + 3, "flowers", Kind::Town);
                continue;
            }
            c.Stamp(x, y + 1, "house", 3, 3, Kind::Town);
        }
    }
    // Laid last so that it runs unbroken from gate to gate across the side streets.
    c.Fill(cx - 1, y0, cx, y1, [&](int x, int y) { c.Set(x, y, "paving", Kind::Town); });
}

// Has to follow Road: the clearing wipes the road's cells in this room, and the last Fill puts
// them back as far as row 7, where the road goes on below.
void FirstRoom(Canvas& c, const std::string& board) {
    // A clearing in the top-left room with the signboard and a path south.
    c.Fill(2, 2, 9, 7, [&](int x, int y) { c.Set(x, y, Hash(x, y, 9) < 0.25 ? "flowers" : "grass"); });
    c.Stamp(2, 2, board, 5, 2, Kind::Solid);
    c.Fill(4, 4, 5, 7, [&](int x, int y) { c.Set(x, y, "path"); });
}

// Needs the finished kinds, so it runs last. A room has 80 cells: more than 8 town cells make it
// Town even beside a lake, and otherwise 32 water cells, or 40 percent, make it Lake.
void ClassifyRooms(Canvas& c, bool sea) {
    for (int ry = 0; ry < 16; ++ry)
        for (int rx = 0; rx < 16; ++rx) {
            int water = 0, town = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x) {
                    const Kind k = c.KindAt(rx * 10 + x, ry * 8 + y);
                    water += k == Kind::Water;
                    town += k == Kind::Town;
                }
            RoomLook look = sea ? RoomLook::Sea : town > 8 ? RoomLook::Town : water >= 32 ? RoomLook::Lake : RoomLook::Field;
            c.world.looks[static_cast<size_t>(ry * 16 + rx)] = look;
        }
}

}  // namespace

// x and y must be 0 to 15 and are not checked. Room (3, 2) starts at index 16 * 160 + 30 = 2590.
Bytes Overworld::Room(int x, int y) const {
    Bytes out;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col)
            out.push_back(cells[static_cast<size_t>((y * 8 + row) * kWidth + x * 10 + col)]);
    return out;
}

// The painters look metatiles up by these names, so renaming one means changing its callers too.
// Four parts go top left, top right, bottom left, bottom right.
MetatileSheet LandSheet() {
    using namespace land;
    MetatileSheet s;
    s.Add("grass", P(Grass, 0));
    s.Add("tufts", P(Grass, 0), P(Tufts, 0), P(Tufts, 0, true), P(Grass, 0, true));
    s.Add("tallgrass", P(TallGrass, 0));
    s.Add("flowers", P(Flower, 1), P(Grass, 0), P(Grass, 0, true), P(Flower, 1, true));
    s.Add("path", P(Path, 4), P(Path, 4, true), P(Path, 4, false, true), P(Path, 4, true, true));
    s.Add("paving", P(Paving, 4));
    s.Add("tree", P(TreeTop, 2), P(TreeTop, 2, true), P(TreeBottom, 2), P(TreeBottom, 2, true));
    s.Add("bush", Mirrored{Bush, 2});
    s.Add("rock", Mirrored{Rock, 4});
    s.Add("water", P(Water, 3));
    // Opposite shores share one tile: "shore_s" flips ShoreTop vertically and "shore_e" flips
    // ShoreLeft horizontally.
    s.Add("shore_n", P(ShoreTop, 3), P(ShoreTop, 3, true), P(Water, 3), P(Water, 3));
    s.Add("shore_s", P(Water, 3), P(Water, 3), P(ShoreTop, 3, false, true), P(ShoreTop, 3, true, true));
    s.Add("shore_w", P(ShoreLeft, 3), P(Water, 3), P(ShoreLeft, 3, false, true), P(Water, 3));
    s.Add("shore_e", P(Water, 3), P(ShoreLeft, 3, true), P(Water, 3), P(ShoreLeft, 3, true, true));
    s.Add("cliff", P(Cliff, 4));
    s.Add("clifftop", P(CliffTop, 4));
    s.Add("fence", P(Fence, 4));
    s.Add("bridge", P(Bridge, 4));
    // A house of 3 x 3 metatiles: roof, eaves, walls with windows and a door.
    const auto t = [](uint8_t tile, int pal, bool flip = false) { return P(tile, pal, flip, false, true); };
    using namespace town;
    // Six rows of six tiles make the 3 x 3 metatiles that Town stamps, named "house1_0" to
    // "house3_2".
    s.AddPicture("house", {
        {t(RoofCorner, 5), t(RoofTop, 5), t(RoofTop, 5), t(RoofTop, 5), t(RoofTop, 5), t(RoofCorner, 5, true)},
        {t(RoofSide, 5), t(Roof, 5), t(Roof, 5), t(Roof, 5), t(Roof, 5), t(RoofSide, 5, true)},
        {t(EaveCorner, 5), t(Eave, 5), t(Eave, 5), t(Eave, 5), t(Eave, 5), t(EaveCorner, 5, true)},
        {t(WallSide, 7), t(Window, 7), t(Wall, 7), t(Wall, 7), t(Window, 7), t(WallSide, 7, true)},
        {t(WallSide, 7), t(Wall, 7), t(DoorTop, 7), t(DoorTop, 7, true), t(Wall, 7), t(WallSide, 7, true)},
        {t(WallSide, 7), t(Wall, 7), t(DoorBottom, 7), t(DoorBottom, 7, true), t(Wall, 7), t(WallSide, 7, true)},
    });
    // Boards whose longest line has 7 or 8 letters are stamped 5 x 2, those with 4 letters 3 x 2.
    // A longer text needs a new size at its Stamp call.
    s.AddPicture("hello", SignBoard({"QUILLOT", "DEMO MAP"}));
    s.AddPicture("longago", SignBoard({"QUILLOT", "LONG AGO"}));
    s.AddPicture("townsign", SignBoard({"TOWN"}));
    s.AddPicture("lakesign", SignBoard({"LAKE"}));
    s.AddPicture("peaksign", SignBoard({"PEAK"}));
    return s;
}

MetatileSheet SeaSheet() {
    using namespace sea;
    MetatileSheet s;
    const auto b = [](uint8_t tile, int pal, bool flipH = false, bool flipV = false) { return P(tile, pal, flipH, flipV, true); };
    s.Add("sand", b(Sand, 0), b(Sand, 0, true), b(Sand, 0, false, true), b(Sand, 0, true, true));
    s.Add("weed", b(WeedTop, 1), b(Sand, 0), b(WeedBottom, 1), b(WeedTop, 1, true));
    s.Add("coral", Mirrored{Coral, 2, true});
    s.Add("bubbles", b(Bubbles, 3), b(Sand, 0), b(Sand, 0, true), b(Bubbles, 3, true, true));
    s.Add("shell", b(Sand, 0), b(Shell, 2), b(Shell, 2, true), b(Sand, 0));
    // Comes from the land tiles, so it goes without the bank flag that Coral carries.
    s.Add("rock", Mirrored{land::Rock, 4});
    s.AddPicture("seasign", SignBoard({"QUILLOT", "SEA"}));
    return s;
}

Overworld MakePresent(const MetatileSheet& land) {
    Canvas c{land, {}};
    Meadow(c, 1, 1.7);
    Ridge(c, 62, 4, 110, 20, 3);
    c.Stamp(84, 8, "peaksign", 3, 2, Kind::Solid);
    Lake(c, 128, 44, 20, 14, true);
    c.Stamp(104, 34, "lakesign", 3, 2, Kind::Solid);
    Town(c, 30, 76, 80, 110, false, 4);
    c.Stamp(50, 72, "townsign", 3, 2, Kind::Solid);
    // The main road crosses the river, where Road lays a bridge. The next three branch off to the
    // first room, the town's north gate and the ridge.
    Road(c, 4, 64, 156, 65);
    Road(c, 4, 4, 5, 64);
    Road(c, 54, 66, 55, 76);
    Road(c, 85, 23, 86, 63);
    // Comes after the roads so that water beside the bridge also gets its shore.
    Shores(c);
    FirstRoom(c, "hello");
    ClassifyRooms(c, false);
    return c.world;
}

Overworld MakePast(const MetatileSheet& land) {
    Canvas c{land, {}};
    Meadow(c, 7, 1.6);  // older, thicker woods
    Ridge(c, 50, 4, 120, 26, 8);
    Lake(c, 120, 50, 28, 20, true);
    Town(c, 36, 80, 84, 112, true, 9);
    Road(c, 4, 4, 5, 70);
    Road(c, 4, 70, 60, 71);
    // Columns 59 and 60 line up with the town's main street, as (36 + 84) / 2 = 60.
    Road(c, 59, 72, 60, 80);
    Shores(c);
    FirstRoom(c, "longago");
    ClassifyRooms(c, false);
    return c.world;
}

Overworld MakeSeaFloor(const MetatileSheet& sea, bool deep) {
    Canvas c{sea, {}};
    const int salt = deep ? 21 : 11;
    c.Fill(0, 0, W - 1, H - 1, [&](int x, int y) {
        const double r = Hash(x, y, salt);
        if (Clumps(x, y, 1.3, salt) > 1.8) c.Set(x, y, "coral", Kind::Solid);
        else if (Clumps(x, y, 0.9, salt + 1) > 1.6) c.Set(x, y, "weed");
        else if (r < 0.03) c.Set(x, y, "rock", Kind::Solid);
        else if (r < 0.06) c.Set(x, y, "shell");
        else if (r < 0.10) c.Set(x, y, "bubbles");
        else c.Set(x, y, "sand");
    });
    // A reef around the edge, a rocky trench and the walls of a sunken town.
    c.Fill(0, 0, W - 1, H - 1, [&](int x, int y) {
        if (x < 2 || y < 2 || x >= W - 2 || y >= H - 2) c.Set(x, y, "coral", Kind::Solid);
        // Distance from a line that waves 12 rows up and down. Cells within 1.5 rows of it turn to
        // rock four times in five, so the trench has openings.
        const double trench = y - (deep ? 90 : 40) - 12 * std::sin(x / 11.0);
        if (std::abs(trench) < 1.5 && Hash(x, y, salt + 3) < 0.8) c.Set(x, y, "rock", Kind::Solid);
    });
    const int rx = deep ? 90 : 40, ry = deep ? 20 : 70;
    for (int i = 0; i < 4; ++i) {
        // Four buildings of 11 x 9 cells in a 2 x 2 grid. On the shallow floor their corners are
        // (40, 70), (54, 70), (40, 82) and (54, 82).
        const int x0 = rx + (i % 2) * 14, y0 = ry + (i / 2) * 12;
        c.Fill(x0, y0, x0 + 10, y0 + 8, [&](int x, int y) {
            const bool wall = x == x0 || x == x0 + 10 || y == y0 || y == y0 + 8;
            // The middle column is left open in the top and bottom walls, so each building has an
            // entrance whatever the hash removes.
            const bool gap = x == x0 + 5 || Hash(x, y, salt + 4) < 0.2;
            c.Set(x, y, wall && !gap ? "rock" : (Hash(x, y, salt + 5) < 0.1 ? "shell" : "sand"),
                  wall && !gap ? Kind::Solid : Kind::Open);
        });
    }
    // Clears the first room after the other layers, so that no coral or rock is left around the
    // signboard inside the reef.
    c.Fill(2, 2, 9, 7, [&](int x, int y) { c.Set(x, y, "sand"); });
    c.Stamp(2, 2, "seasign", 5, 2, Kind::Solid);
    ClassifyRooms(c, true);
    return c.world;
}

}  // namespace quillot::demo

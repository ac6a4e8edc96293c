// The plane list, room numbers, seasons, room-to-area tables, layout groups
// and the decoding of room layouts.

#include <gtest/gtest.h>

#include "model/Renderers.h"
#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

// Checks how a plane number and a grid position turn into a floor, a room group, a room number, an
// area and finally a decoded layout. The plain tests attach blank or nearly blank images, since a
// plane number is interpreted by game alone. RoomsTest instead fills a small world whose tables
// point at one another, and its layout tests rely on that whole chain. GameData remembers the
// room, layout group and area it loaded last, so the order of calls within a test matters.
GameData Attached(const Bytes& image) {
    GameData game;
    game.Attach(image);
    return game;
}

// Planes 4 to 29 have floor plane - 4, and room group 5 takes over from group 4 at floor 14.
// Planes 32 to 39 show room groups 0 to 7 on floor -1.
TEST(Planes, AgesPlaneList) {
    ImageFixture fixture(Ages);
    GameData game;
    game.Attach(fixture.bytes);
    EXPECT_EQ(game.PlaneCount(), 40);
    // Floors below -1 follow 28 - plane: 30 gives -2 and 31 gives -3. Planes past the end of the
    // list continue the rule, 40 giving -12 and 100 giving -72, with room group 4.
    const struct {
        int plane, floor, roomGroup;
    } cases[] = {
        {0, -1, 0}, {3, -1, 3}, {4, 0, 4}, {17, 13, 4}, {18, 14, 5}, {29, 25, 5},
        {30, -2, 4}, {31, -3, 5}, {32, -1, 0}, {35, -1, 3}, {39, -1, 7}, {40, -12, 4}, {100, -72, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plane);
        const PlaneDescription d = game.DescribePlane(c.plane);
        EXPECT_EQ(d.floor, c.floor);
        EXPECT_EQ(d.roomGroup, c.roomGroup);
        EXPECT_EQ(game.PlaneFloor(c.plane), c.floor);
        EXPECT_EQ(game.PlaneRoomGroup(c.plane), c.roomGroup);
    }
}

// The offsets differ from Ages: a dungeon floor is plane - 5, and floors below -1 are 25 - plane,
// so 38 gives -13. Past the end the room group is 5, not 4.
TEST(Planes, SeasonsPlaneList) {
    ImageFixture fixture(Seasons);
    GameData game;
    game.Attach(fixture.bytes);
    EXPECT_EQ(game.PlaneCount(), 38);
    const struct {
        int plane, floor, roomGroup;
    } cases[] = {
        {0, -1, 0}, {3, -1, 0}, {4, -1, 1}, {5, 0, 4}, {18, 13, 4}, {19, 14, 5}, {26, 21, 5},
        {27, -2, 4}, {28, -3, 5}, {29, -1, 0}, {33, -1, 4}, {36, -1, 7}, {37, -1, 0}, {38, -13, 5},
        {40, -15, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plane);
        EXPECT_EQ(game.PlaneFloor(c.plane), c.floor);
        EXPECT_EQ(game.PlaneRoomGroup(c.plane), c.roomGroup);
    }
}

// A dungeon floor is a grid of 8 by 8, a whole room group one of 16 by 16. Plane 36 shows group 4
// and so combines the bigger grid with large rooms.
TEST(Planes, DimensionsFollowFloorAndRoomGroup) {
    ImageFixture fixture(Ages);
    GameData game;
    game.Attach(fixture.bytes);
    const struct {
        int plane;
        PlaneSize size;
        bool large;
    } cases[] = {
        {0, {16, 16, 10, 8}, false}, {3, {16, 16, 10, 8}, false}, {4, {8, 8, 15, 11}, true},
        {30, {8, 8, 15, 11}, true}, {32, {16, 16, 10, 8}, false}, {36, {16, 16, 15, 11}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plane);
        const PlaneSize s = game.PlaneDimensions(c.plane);
        EXPECT_EQ(s.roomsAcross, c.size.roomsAcross);
        EXPECT_EQ(s.roomsDown, c.size.roomsDown);
        EXPECT_EQ(s.metatilesAcross, c.size.metatilesAcross);
        EXPECT_EQ(s.metatilesDown, c.size.metatilesDown);
        EXPECT_EQ(game.PlaneHasLargeRooms(c.plane), c.large);
    }
}

// Positions in these lists are plane numbers, so inserting or removing a name shifts the ones
// after it. The size checks come first because the indexing below relies on them.
TEST(Planes, NamesOfBothLists) {
    ASSERT_EQ(PlaneNames(Ages).size(), 40u);
    ASSERT_EQ(PlaneNames(Seasons).size(), 38u);
    EXPECT_TRUE(PlaneNames(Unknown).empty());
    EXPECT_EQ(PlaneNames(Ages)[5], "Maku Road (past)");
    EXPECT_EQ(PlaneNames(Ages)[17], "Black Tower");
    EXPECT_EQ(PlaneNames(Ages)[18], "Level 6 (Present)");
    EXPECT_EQ(PlaneNames(Ages)[31], "*Missing dungeons on plane 5");
    EXPECT_EQ(PlaneNames(Seasons)[4], "Subrosia");
    EXPECT_EQ(PlaneNames(Seasons)[19], "Hero's Cave 2");
    EXPECT_EQ(PlaneNames(Seasons)[26], "Ganon Dungeon");
    EXPECT_EQ(PlaneNames(Seasons)[27], "*Missing dungeons on plane 4");
    // The planes of whole room groups follow the map planes.
    EXPECT_EQ(PlaneNames(Ages)[32], "Group 0: all rooms");
    EXPECT_EQ(PlaneNames(Ages)[39], "Group 7: all rooms");
    EXPECT_EQ(PlaneNames(Seasons)[32], "Group 3: all rooms");
    EXPECT_EQ(PlaneNames(Seasons)[37], "Overworld (as first seen)");
}

// Plane 2 of Seasons gives season 2 by itself. An override wins, and 0 counts as one: plane 3 with
// override 0 gives 0. Ages gives 0 whatever is asked.
TEST(Planes, SeasonForPlaneAndOverride) {
    ImageFixture ages(Ages), seasons(Seasons);
    const GameData a = Attached(ages.bytes);
    const GameData s = Attached(seasons.bytes);
    const struct {
        int plane;
        std::optional<int> override_;
        int ages, seasons;
    } cases[] = {
        {2, std::nullopt, 0, 2}, {4, std::nullopt, 0, 0}, {0, 3, 0, 3},
        {12, 3, 0, 3},           {3, 0, 0, 0},            {-1, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        const int override_ = c.override_.value_or(-1);
        EXPECT_EQ(a.SeasonFor(c.plane, c.override_), c.ages) << c.plane << "/" << override_;
        EXPECT_EQ(s.SeasonFor(c.plane, c.override_), c.seasons) << c.plane << "/" << override_;
    }
}

TEST(Rooms, RoomNumbersFromGridPositions) {
    ImageFixture ages(Ages), seasons(Seasons);
    // Floor 2 starts 64 * 2 bytes into the table; row 3, column 5 adds 8 * 3 + 5.
    ages.Put(1, kAgesTables.floorLayoutTable + 64 * 2 + 8 * 3 + 5, {0x4D});
    const GameData a = Attached(ages.bytes);
    const GameData s = Attached(seasons.bytes);
    // Zeros that match neither game: floor -1 still works by arithmetic, but there is no room list
    // for floor -2.
    Bytes unknownImage(0x200, 0);
    const GameData u = Attached(unknownImage);
    // On floor -1 positions wrap at 16 and the room is y * 16 + x, so (17, 3) gives 0x31. Floors
    // from 0 up wrap at 8, so (13, 11) reads the same cell as (5, 3). Floors -2 and -3 use fixed
    // lists, where a position without a room gives 0.
    const struct {
        const GameData* game;
        int x, y, floor, room;
    } cases[] = {
        {&a, 17, 3, -1, 0x31}, {&a, 15, 15, -1, 0xFF}, {&a, 5, 3, 2, 0x4D}, {&a, 13, 11, 2, 0x4D},
        {&a, 4, 0, -2, 0xD4},  {&a, 5, 0, -2, 0},      {&a, 0, 2, -3, 0xAB}, {&a, 3, 2, -3, 0xAE},
        {&a, 4, 2, -3, 0},     {&a, 0, 3, -3, 0xF6},   {&a, 5, 3, -3, 0xFB}, {&a, 6, 3, -3, 0},
        {&a, 7, 1, -3, 0x0F},  {&a, 0, 0, -4, 0},
        {&s, 7, 1, -2, 0xEF},  {&s, 0, 2, -2, 0},      {&s, 7, 2, -3, 0x17}, {&s, 0, 3, -3, 0xB0},
        {&s, 7, 7, -3, 0xD7},
        {&u, 0, 0, -2, 0},     {&u, 1, 1, -1, 0x11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.game->RoomIndex(c.x, c.y, c.floor), c.room)
            << c.game->Game() << " (" << c.x << "," << c.y << ") floor " << c.floor;
}

// A small Ages world: room groups 0, 4 and 6 with their room-to-area
// arrays, areas naming layout groups, and the layout groups themselves.
class RoomsTest : public testing::Test {
protected:
    // Builds each link from room to layout: group pointer, area byte, area record, layout group
    // record, room word and stream. The image is attached last, once the bytes are in place.
    void SetUp() override {
        const GameTables& t = kAgesTables;
        fixture_.PutWord(4, t.roomAreaTable + 2 * 0, 0x6000);
        fixture_.PutWord(4, t.roomAreaTable + 2 * 4, 0x6100);
        fixture_.PutWord(4, t.roomAreaTable + 2 * 6, 0x6200);
        fixture_.Put(4, 0x6000 + 0x23, {0x81});  // room 0x23 of group 0: area 1 (bit 7 ignored)
        fixture_.Put(4, 0x6100 + 0x05, {0x02});  // room 5 of group 4: area 2
        fixture_.Put(4, 0x6200 + 0x05, {0x03});  // room 5 of group 6: area 3
        fixture_.Put(1, t.floorLayoutTable + 1, {0x05});  // plane 4, cell (1, 0): room 5
        // Areas: 1 -> small group 1; 2 -> large group 0; 3 -> group 9 (beyond the table).
        fixture_.Put(4, t.areaTable + 8 * 1, {0, 0, 0, 0, 0, 0, 1, 0xFF});
        // The layout group number is byte 6 of the record.
        fixture_.Put(4, t.areaTable + 8 * 2, {0, 0, 0, 0, 0, 0, 0, 0xFF});
        fixture_.Put(4, t.areaTable + 8 * 3, {0, 0, 0, 0, 0, 0, 9, 0xFF});
        // Layout group 0: large; dictionary at 0x11:0x4000, streams from 0x12:0x4200.
        fixture_.Put(4, t.layoutGroupTable + 0, {0, 0x11, 0x00, 0x40, 0x12, 0x00, 0x42, 0});
        // Each byte is the low byte of its own offset, so a copied cell shows where it came from.
        // The dictionary takes 0x1000 bytes, and the room words start right behind it at 0x5000.
        for (int i = 0; i < 0x1000; ++i) fixture_.Put(0x11, 0x4000 + i, {i & 0xFF});
        fixture_.PutWord(0x11, 0x5000 + 2 * 5, 0x0210);   // room 5: 0x4200 + 0x210 - 0x200
        fixture_.PutWord(0x11, 0x5000 + 2 * 6, 0x3F10);   // room 6: 0x7F10, stays in bank 0x12
        fixture_.PutWord(0x11, 0x5000 + 2 * 7, 0x4000);   // room 7: 0x8000 -> 0x13:0x4000
        PutLargeStream(0x12, 0x4210, 0x40);
        // The stream takes 0xC5 bytes and ends at 0x7FD4, so it fits in its bank.
        PutLargeStream(0x12, 0x7F10, 0x50);
        PutLargeStream(0x13, 0x4000, 0x60);
        // Layout group 1: small; words at 0x10:0x4000, streams from 0x20:0x7F00.
        fixture_.Put(4, t.layoutGroupTable + 8, {1, 0x10, 0x00, 0x40, 0x20, 0x00, 0x7F, 0});
        // The top two bits are the mode, the other 14 the offset. 0x8123 is mode 2 with 0x0123,
        // and 0x7F00 + 0x0123 = 0x8023 passes the end of the bank, hence 0x4023 in the next one.
        fixture_.PutWord(0x10, 0x4000 + 2 * 0x23, 0x8123);  // mode 2, stream at 0x21:0x4023
        fixture_.PutWord(0x10, 0x4000 + 2 * 0x24, 0x0010);  // mode 0 at 0x20:0x7F10
        fixture_.PutWord(0x10, 0x4000 + 2 * 0x25, 0x4020);  // mode 1 at 0x20:0x7F20
        for (int unit = 0; unit < 5; ++unit) {  // word control 0: sixteen literals per unit
            // Two control bytes and 16 literals make the step of 18. Five units give the 80 cells,
            // each holding its own index.
            fixture_.Put(0x21, 0x4023 + 18 * unit, {0x00, 0x00});
            for (int k = 0; k < 16; ++k) fixture_.Put(0x21, 0x4023 + 18 * unit + 2 + k, {16 * unit + k});
        }
        // The mode 1 stream written next replaces cells 16 to 35 of this room, so the mode 0 test
        // looks at cell 79, which stays intact.
        for (int k = 0; k < 80; ++k) fixture_.Put(0x20, 0x7F10 + k, {0x80 + k});
        fixture_.Put(0x20, 0x7F20, {0xFF, 0x66});  // mode 1: every unit all fill
        // Each unit covers eight cells, so ten are needed for the 80 of a small room.
        for (int unit = 1; unit < 10; ++unit) fixture_.Put(0x20, 0x7F20 + 2 * unit, {0xFF, 0x66});
        game_.Attach(fixture_.bytes);
    }
    // A large room stream: control 01, reference 0x0005 (3 bytes from offset
    // 5), then literals first, first + 1, ... for the remaining 173 cells.
    void PutLargeStream(unsigned bank, int address, int first) {
        // Control bits are used from bit 0 up, so 0x01 means one reference followed by seven
        // literals. 3 + 173 cells make the 16 * 11 = 176 of a large layout.
        fixture_.Put(bank, address, {0x01, 0x05, 0x00});
        address += 3;
        int pendingBits = 7;  // the rest of the first control byte
        for (int k = 0; k < 173; ++k) {
            // A control byte must stand directly before the eight items it describes, so a new one
            // is written only when the old bits are used up.
            if (pendingBits == 0) {
                fixture_.Put(bank, address++, {0x00});
                pendingBits = 8;
            }
            // The mask matters for the stream starting at 0x60, whose last value 0x60 + 172 =
            // 0x10C is stored as 0x0C.
            fixture_.Put(bank, address++, {(first + k) & 0xFF});
            --pendingBits;
        }
    }
    ImageFixture fixture_;
    GameData game_;
};

// RoomArea returns the raw byte with bit 7 still set, while RoomAreaAt clears it and also turns
// the grid position into a room: cell (1, 0) of plane 4 is room 5.
TEST_F(RoomsTest, RoomAreaReadsTheGroupsArray) {
    EXPECT_EQ(game_.RoomArea(0x23, 0), 0x81);
    EXPECT_EQ(game_.RoomAreaAt(3, 2, 0), 1);
    EXPECT_EQ(game_.RoomAreaAt(1, 0, 4), 2);
}

TEST_F(RoomsTest, SmallRoomWordSelectsModeAndBankedStream) {
    game_.LoadRoomLayout(0x23, 1);  // word 0x8123, B 0x7F00 in bank 0x20
    ASSERT_EQ(game_.RoomLayout().Width(), 10);
    ASSERT_EQ(game_.RoomLayout().Height(), 8);
    // The values run from 0 to 79 only if the stream is found in bank 0x21 and the control words
    // are skipped.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(game_.RoomLayout().Pixels()[i], i) << i;
    game_.LoadRoomLayout(0x24, 1);
    EXPECT_EQ(game_.RoomLayout().At(9, 7), 0x80 + 79) << "mode 0";
    game_.LoadRoomLayout(0x25, 1);
    EXPECT_EQ(game_.RoomLayout().Pixels(), Bytes(80, 0x66)) << "mode 1";
}

TEST_F(RoomsTest, LargeRoomStreamsWithBankCarry) {
    const struct {
        int room, first;
    } cases[] = {{5, 0x40}, {6, 0x50}, {7, 0x60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        game_.LoadRoomLayout(c.room, 0);
        // Layouts of large rooms are 16 cells wide although 15 are drawn, which is why the
        // rendered room below is 15 * 16 = 240 pixels wide.
        ASSERT_EQ(game_.RoomLayout().Width(), 16);
        ASSERT_EQ(game_.RoomLayout().Height(), 11);
        EXPECT_EQ(game_.RoomLayout().At(0, 0), 5);
        EXPECT_EQ(game_.RoomLayout().At(2, 0), 7);
        EXPECT_EQ(game_.RoomLayout().At(3, 0), c.first);
        // This is cell 10 * 16 + 15 = 175. The reference supplied the first three cells, so it
        // holds literal 172.
        EXPECT_EQ(game_.RoomLayout().At(15, 10), (c.first + 172) & 0xFF);
    }
    const MetatileCache metatiles(256, IndexedImage(16, 16));
    const IndexedImage room = RenderRoom(metatiles, game_.RoomLayout());
    EXPECT_EQ(room.Width(), 240);
    EXPECT_EQ(room.Height(), 176);
}

TEST_F(RoomsTest, SameRoomOrGroupBeyondTheTableKeepsTheLayout) {
    game_.LoadRoomLayout(0x23, 1);
    // A marker the stream does not have in this cell: if it survives the second load, the room was
    // not decoded again.
    GameDataTestAccess::RoomLayout(game_).At(0, 0) = 0xEE;
    game_.LoadRoomLayout(0x23, 1);
    EXPECT_EQ(game_.RoomLayout().At(0, 0), 0xEE);
    // A group out of range must leave both the pixels and the record of what is loaded, so that
    // the two still describe the same room.
    for (int group : {8, 9, 255, -1}) {
        game_.LoadRoomLayout(5, group);
        EXPECT_EQ(game_.RoomLayout().At(0, 0), 0xEE);
        EXPECT_EQ(game_.Loaded().roomIndex, 0x23);
        EXPECT_EQ(game_.Loaded().layoutGroup, 1);
    }
}

TEST_F(RoomsTest, SelectRoomTiesItTogether) {
    game_.SelectRoom({0, 3, 2, false});  // plane 0, room 0x23: area 1, small group 1
    EXPECT_EQ(game_.Loaded().roomIndex, 0x23);
    EXPECT_EQ(game_.Loaded().layoutGroup, 1);
    EXPECT_EQ(game_.Loaded().areaKey, 1);
    EXPECT_EQ(game_.RoomLayout().At(1, 0), 1);

    // Here the position is not the room number: the floor layout maps cell (1, 0) of floor 0 to
    // room 5.
    game_.SelectRoom({4, 1, 0, false});  // plane 4, room 5 of group 4: area 2, large group 0
    EXPECT_EQ(game_.Loaded().roomIndex, 5);
    EXPECT_EQ(game_.Loaded().layoutGroup, 0);
    EXPECT_EQ(game_.Loaded().areaKey, 2);
    EXPECT_EQ(game_.RoomLayout().Width(), 16);
}

TEST_F(RoomsTest, AddTwoReadsTheOtherRoomGroupButKeepsThePlaneShape) {
    // The area is taken over even though its layout group is out of range, so the area and room on
    // record need not belong together.
    game_.SelectRoom({4, 1, 0, true});  // room group 4 | 2 = 6: area 3, layout group 9
    EXPECT_EQ(game_.Loaded().areaKey, 3);
    EXPECT_EQ(game_.Loaded().roomIndex, -1) << "layout group 9 leaves the layout alone";
    // The grid and room width still follow plane 4 itself, not the room group that was read.
    EXPECT_EQ(game_.PlaneGridWidth(4), 8);
    EXPECT_EQ(game_.PlaneRoomWidth(4), 15);
}

// Everything about a selected room from one call, as SelectRoom loads it.
TEST_F(RoomsTest, ResolveRoomNamesWhatSelectRoomLoads) {
    const struct {
        RoomSelection room;
        int floor, roomGroup, index, area, layoutGroup;
        bool hasLayout;
    } cases[] = {
        {{0, 3, 2, false}, -1, 0, 0x23, 1, 1, true},
        {{0, 3 + 16, 2 + 32, false}, -1, 0, 0x23, 1, 1, true},  // the grid wraps
        {{4, 1, 0, false}, 0, 4, 5, 2, 0, true},
        {{4, 1, 0, true}, 0, 6, 5, 3, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.room.plane << " add-2 " << c.room.addTwo);
        const ResolvedRoom place = game_.ResolveRoom(c.room);
        EXPECT_EQ(place.floor, c.floor);
        EXPECT_EQ(place.roomGroup, c.roomGroup);
        EXPECT_EQ(place.room, c.index);
        EXPECT_EQ(place.area, c.area);
        EXPECT_EQ(place.season, 0);
        EXPECT_EQ(place.layoutGroup, c.layoutGroup);
        EXPECT_EQ(place.hasLayout, c.hasLayout);
        // A new object for each case, because a rejected layout keeps the previous room and a
        // shared one would show an old index instead of -1.
        GameData fresh;
        fresh.Attach(fixture_.bytes);
        fresh.SelectRoom(c.room);
        EXPECT_EQ(fresh.Loaded().areaKey, c.area);
        EXPECT_EQ(fresh.Loaded().roomIndex, c.hasLayout ? c.index : -1);
    }
}

TEST(Planes, GeometryPlacesRoomsAndPixels) {
    // Metatiles are 16 pixels square, so a room is 15 * 16 by 11 * 16 pixels and eight of them
    // span 1920 by 1408.
    const PlaneGeometry dungeon(PlaneSize{8, 8, 15, 11});
    EXPECT_EQ(dungeon.RoomWidth(), 240);
    EXPECT_EQ(dungeon.RoomHeight(), 176);
    EXPECT_EQ(dungeon.Width(), 1920);
    EXPECT_EQ(dungeon.Height(), 1408);
    const PixelRect rect = dungeon.RoomRect(2, 3);
    EXPECT_EQ(rect.x, 480);
    EXPECT_EQ(rect.y, 528);
    EXPECT_EQ(rect.width, 240);
    EXPECT_EQ(rect.height, 176);
    // The far edges are exclusive: x = 1919 is column 7 at 1919 - 7 * 240 = 239, and 1920 is
    // outside. Negative positions need a check of their own, since -1 / 240 is 0 in C++ and would
    // pass for column 0.
    const struct {
        int x, y;
        bool inside;
        int column, row, roomX, roomY;
    } cases[] = {
        {0, 0, true, 0, 0, 0, 0},          {239, 175, true, 0, 0, 239, 175},
        {240, 176, true, 1, 1, 0, 0},      {1919, 1407, true, 7, 7, 239, 175},
        {1920, 0, false, 0, 0, 0, 0},      {0, 1408, false, 0, 0, 0, 0},
        {-1, 5, false, 0, 0, 0, 0},        {5, -1, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const std::optional<RoomPixel> under = dungeon.RoomAt(c.x, c.y);
        ASSERT_EQ(under.has_value(), c.inside);
        // An outside point has no value to compare, and reading through an empty optional is
        // undefined.
        if (!under) continue;
        EXPECT_EQ(under->column, c.column);
        EXPECT_EQ(under->row, c.row);
        EXPECT_EQ(under->x, c.roomX);
        EXPECT_EQ(under->y, c.roomY);
    }
    // Rooms of zero size would make a division by the room width fail, so the plane must answer
    // without one.
    EXPECT_FALSE(PlaneGeometry(PlaneSize{0, 0, 0, 0}).RoomAt(0, 0)) << "an empty plane has no rooms";
}

TEST_F(RoomsTest, WithoutGraphicsTheAreaStays) {
    game_.SelectRoom({0, 3, 2, false});
    // Loads the room and layout but not the area, so area 1 from plane 0 remains beside room 5
    // from plane 4.
    game_.SelectRoomLayout({4, 1, 0, false});
    EXPECT_EQ(game_.Loaded().areaKey, 1);
    EXPECT_EQ(game_.Loaded().roomIndex, 5);
}

// Covers an object that was never attached and one given an empty image; both must keep -1 and an
// empty layout.
TEST(Rooms, SelectRoomWithoutAnImageDoesNothing) {
    GameData game;
    game.SelectRoom({0, 0, 0, false});
    Bytes empty;
    game.Attach(empty);
    game.SelectRoom({0, 0, 0, false});
    EXPECT_EQ(game.Loaded().roomIndex, -1);
    EXPECT_EQ(game.Loaded().areaKey, -1);
    EXPECT_TRUE(game.RoomLayout().Empty());
}

}  // namespace
}  // namespace quillot

/*
 * Adds room state tables to the two-area cartridge, and on top of those the rooms that have
 * variants. VariantsDescription starts from StatesDescription and writes into the states set
 * there. Tables and rooms are tied by value: the state records refer to room numbers, cells and
 * dungeon numbers of the same description, so a change to one side has to be carried to the other.
 */
#include "tests/support/StatesCartridge.h"

#include "tests/support/TwoAreaCartridge.h"

namespace quillot::test {

using namespace cart;

CartridgeDescription StatesDescription(GameId game) {
    CartridgeDescription desc = test::TwoAreaDescription(game);
    desc.areas[1].record.flags2 = 0x01;  // outdoors
    // An area with seasons has records of its own for them, so the flag goes into those as well.
    if (desc.areas[1].seasons)
        for (AreaRecordDesc& r : *desc.areas[1].seasons) r.flags2 = 0x01;
    desc.areas[3].record.flags1 = 0x05;  // dungeon 5
    Bytes& room2 = desc.layoutGroups[0].rooms[2].cells;
    room2[30] = room2[31] = 0xEB;
    Bytes& room5 = desc.layoutGroups[1].rooms[5].cells;
    room5[20] = 0x29;
    room5[40] = 0x0E;
    room5[21] = 0x28;
    room5[41] = 0x0F;

    StatesDesc s;
    // A record gives room, mask, position and metatile, with the row in the position's high four
    // bits: 0x0C is row 0, column 12, past the last column of a room 10 wide.
    s.tileChanges[0].records = {{2, 0x80, 0x11, 0xA1}, {2, 0xF0, 0x23, 0xA2}, {2, 0xF1, 0x24, 0xA3},
                                {2, 0x40, 0x11, 0xA4}, {2, 0x01, 0x0C, 0xA7}, {4, 0xF2, 0x05, 0xA5},
                                {4, 0x80, 0x06, 0xA6}, {6, 0x21, 0x70, 0xA8}};
    s.tileChanges[4].records = {{5, 0x02, 0x33, 0xB0}};
    // The false leaves this list open, so a reader of group 6 runs on into the record of group 7.
    s.tileChanges[6] = {{{0x10, 0x80, 0x12, 0xB1}}, false};
    s.tileChanges[7].records = {{0x10, 0x08, 0x13, 0xB2}};
    // Columns: Ages by collision mode (0 in every area here), Seasons by group.
    s.substitutions[{4, 0}] = {{0xC1, room2[7]}, {0xC2, room2[9]}};
    s.substitutions[{0, game == Ages ? 0 : 4}] = {{0xC3, room5[3]}};
    s.switchesGroup4 = {{5, 0x02, 0x34, 0x77}, {5, 0x81, 0x35, 0x55}, {7, 0x00, 0x36, 0x11}, {9, 0x10, 0x37, 0xA3}};
    s.switchesGroup5 = {{1, 0x01, 0x38, 0x22}};
    s.codeRooms[0] = {2, 9};
    s.codeRooms[2] = {3};
    // Bit 5 stands for dungeon 5, the number area 3 gets above.
    s.toggleDungeons = 1 << 5;
    desc.states = s;

    ContentsDesc contents;
    contents.chestLists = {{{{0x45, 2, 0, 0}, {0x46, 2, 0, 0}}, true}};
    MainWarpDesc warp;
    warp.room = 0xFF;
    contents.mainLists = {MainListDesc{{warp}, WarpEnd::Default}};
    contents.destinations[0] = {WarpDestinationDesc{}};
    contents.objectTables = {{}};
    desc.contents = contents;
    return desc;
}

namespace {

AreaRecordDesc Outdoor(uint8_t gfx, uint8_t flags2, uint8_t layoutGroup = 0) {
    AreaRecordDesc r;
    r.flags2 = flags2;
    r.primaryGfx = r.palette = r.tileset = gfx;
    r.layoutGroup = layoutGroup;
    return r;
}

// The secondary graphics come before the primary ones, as in AreaRecordDesc.
std::array<uint8_t, 8> RecordBytes(const AreaRecordDesc& r) {
    return {r.flags1, r.flags2, r.secondaryGfx, r.primaryGfx, r.palette, r.tileset, r.layoutGroup, r.animation};
}

}  // namespace

CartridgeDescription VariantsDescription(GameId game) {
    CartridgeDescription desc = StatesDescription(game);
    StatesDesc& s = *desc.states;
    desc.roomAreas[2].resize(256, 0);
    s.roomPacks.resize(game == Ages ? 512 : 256, 0);
    if (game == Ages) {
        desc.areas[5].record = Outdoor(2, 0x01);  // group 2's plain outdoor room: a swap
        desc.areas[6].record = Outdoor(2, 0x41);  // underwater: reached by diving, not a swap
        desc.roomAreas[2][0x12] = 5;
        desc.roomAreas[2][0x13] = 6;
        for (int a = 7; a <= 9; ++a) desc.areas[a].record = Outdoor(static_cast<uint8_t>(1 + a % 2), 0x01);
        desc.roomAreas[0][0x16] = 7;
        s.roomPacks[0x16] = 0x7F;
        desc.areas[13].record = Outdoor(1, 0x02);
        desc.areas[15].record = Outdoor(2, 0x02);
        desc.roomAreas[0][0x38] = 13;
        // Jabu-Jabu: dungeon 7 on floors 2 and 3 of the floor layouts.
        desc.areas[11].record = Outdoor(1, 0x08, 1);
        desc.areas[11].record.flags1 = 0x07;
        desc.areas[12].record = Outdoor(2, 0x48, 1);
        desc.areas[12].record.flags1 = 0x07;
        desc.roomAreas[4][0x20] = 11;
        desc.roomAreas[4][0x50] = 11;
        // Floor 3 holds rooms 0x40 to 0x7F, so room 0x50 sits at place 16.
        for (int p = 0; p < 64; ++p) desc.floors[3][static_cast<size_t>(p)] = static_cast<uint8_t>(64 + p);
        s.waterDungeon = std::array<uint8_t, 8>{0xC9, 0x20, 2, 2, 0, 0, 0, 0};
        for (const int room : {0x20, 0x50}) {
            Bytes& cells = desc.layoutGroups[1].rooms[room].cells;
            // Brings the room to 16 x 11 = 176 cells and keeps those it has. The four cells set
            // next form a 2 x 2 block in rows 1 and 2, columns 1 and 2.
            cells.resize(176, 0x01);
            cells[17] = 0xF3;
            cells[18] = 0xF7;
            cells[33] = 0x48;
            cells[34] = 0x4B;
        }
    } else {
        s.roomPacks[0x31] = 0xFF;
        for (int season = 0; season < 4; ++season)
            desc.seasonsVariants.lavaAreas[static_cast<size_t>(season)] =
                RecordBytes(Outdoor(static_cast<uint8_t>(1 + season % 2), 0x01));
        // Entry 0 keeps its default; companions 1, 2 and 3 get graphics 1, 2 and 1.
        for (int companion = 1; companion < 4; ++companion)
            desc.seasonsVariants.ruinedKeepAreas[static_cast<size_t>(companion)] =
                RecordBytes(Outdoor(static_cast<uint8_t>(2 - companion % 2), 0x01));
        desc.seasonsVariants.lavaRoomOffsets = {0xBC, 0xBE, 0xC4, 0xC6};
    }
    return desc;
}

}  // namespace quillot::test

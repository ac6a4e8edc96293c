#include "tests/support/StatesCartridge.h"

#include "tests/support/TwoAreaCartridge.h"

namespace quillot::test {

using namespace cart;

CartridgeDescription StatesDescription(GameId game) {
    CartridgeDescription desc = test::TwoAreaDescription(game);
    desc.areas[1].record.flags2 = 0x01;  // outdoors
    if (desc.areas[1].seasons)
        for (AreaRecordDesc& r : *desc.areas[1].seasons) r.flags2 = 0x01;
    desc.areas[3].record.flags1 = 0x05;  // dungeon 5
    Bytes& room2 = desc.layoutGroups[0].rooms[2].cells;
    room2[30] = room2[31] = 0xEB;
    Bytes& room5 = desc.layoutGroups[1].rooms[5].cells;
    room5[20] = 0x29;
    room5[40] = 0x0E;

    StatesDesc s;
    s.tileChanges[0].records = {{2, 0x80, 0x11, 0xA1}, {2, 0xF0, 0x23, 0xA2}, {2, 0xF1, 0x24, 0xA3},
                                {2, 0x40, 0x11, 0xA4}, {2, 0x01, 0x0C, 0xA7}, {4, 0xF2, 0x05, 0xA5},
                                {4, 0x80, 0x06, 0xA6}, {6, 0x21, 0x70, 0xA8}};
    s.tileChanges[4].records = {{5, 0x02, 0x33, 0xB0}};
    s.tileChanges[6] = {{{0x10, 0x80, 0x12, 0xB1}}, false};
    s.tileChanges[7].records = {{0x10, 0x08, 0x13, 0xB2}};
    // Columns: Ages by collision mode (0 in every area here), Seasons by group.
    s.substitutions[{4, 0}] = {{0xC1, room2[7]}, {0xC2, room2[9]}};
    s.substitutions[{0, game == Ages ? 0 : 4}] = {{0xC3, room5[3]}};
    s.switchesGroup4 = {{5, 0x02, 0x34, 0x77}, {5, 0x81, 0x35, 0x55}, {7, 0x00, 0x36, 0x11}, {9, 0x10, 0x37, 0xA3}};
    s.switchesGroup5 = {{1, 0x01, 0x38, 0x22}};
    s.codeRooms[0] = {2, 9};
    s.codeRooms[2] = {3};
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

}  // namespace quillot::test

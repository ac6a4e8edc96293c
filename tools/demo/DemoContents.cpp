#include "tools/demo/DemoContents.h"

namespace quillot::demo {
namespace {

using cart::MainWarpDesc;
using cart::WarpEnd;

using cart::Go;
using cart::Op;
using cart::Param;

}  // namespace

cart::ContentsDesc MakeDemoContents(int dungeonRoom) {
    const auto dungeon = static_cast<uint8_t>(dungeonRoom);
    cart::ContentsDesc c;
    // Chests: rupees and a sword in the present, a small key in the dungeon.
    c.chestLists = {
        {{{0x34, 0x11, 0x28, 0x04}, {0x45, 0x22, 0x05, 0x00}}, true},
        {{{0x25, 0x12, 0x28, 0x06}}, true},
        {{{0x57, dungeon, 0x30, 0x00}}, true},
        {{}, true},
    };
    c.chestListOfGroup = {0, 1, 3, 3, 2, 3, 3, 3};
    c.treasures[0x28].collectionMode = 0xE;
    for (uint8_t p : {0, 1, 2, 3, 7, 5, 0x0C}) c.treasures[0x28].bySubid.push_back(Param(p));
    c.treasures[0x05].collectionMode = 0x8;
    c.treasures[0x05].bySubid = {Param(1), Param(2)};
    c.treasures[0x30].record = Param(1);

    // Warps: the field's cave leads into the dungeon and back; a pair of
    // stairs joins present and past; the top edge of room 01 goes to the past.
    c.destinations[0] = {{0x11, 0x45, 0, 1}, {0x13, 0x44, 0, 1}};
    c.destinations[1] = {{0x12, 0x33, 0, 1}, {0x01, 0xFF, 0xF, 3}};
    c.destinations[4] = {{dungeon, 0x57, 0, 1}};
    c.positionLists = {{{{0x33, {1, 0, 2}}, {0x35, {0, 1, 2}}}, WarpEnd::Default}};
    c.mainLists = {
        {{{MainWarpDesc::Screen, 0x11, 0, {4, 0, 2}, 0}, {MainWarpDesc::Pointer, 0x12, 0, {}, 0},
          {MainWarpDesc::Edge, 0x01, 3, {1, 1, 3}, 0}},
         WarpEnd::NoDefault},
        {{{MainWarpDesc::Screen, 0x12, 0, {0, 1, 2}, 0}}, WarpEnd::NoDefault},
        {{{MainWarpDesc::Screen, dungeon, 0, {0, 0, 2}, 0}}, WarpEnd::NoDefault},
        {{}, WarpEnd::NoDefault},
    };
    c.mainListOfGroup = {0, 1, 3, 3, 2, 3, 3, 3};

    // Objects.
    c.objectStreams = {
        // 0: the field, with a shared sub-list of guards
        {{Op(0xF2, {}, {{0x3A, 0x03, 0x48, 0x48}}), Op(0xF1, {}, {{0x4E, 0x0B}}),
          Op(0xF8, {}, {{0x10, 0x00, 0x26}}), Op(0xFA, {0x01}, {{0x01, 0x52}, {0x03, 0x57}}),
          Op(0xF6, {0x60, 0x18, 0x00}), Go(0xF3, 1)},
         0xFF},
        // 1: guards
        {{Op(0xF7, {0x00}, {{0x48, 0x01, 0x38, 0x28}, {0x48, 0x01, 0x58, 0x78}})}, 0xFE},
        // 2: the past, with a condition
        {{Op(0xF0, {0x01}), Op(0xF2, {}, {{0xE1, 0x00, 0x38, 0x58}}),
          Go(0xF3, 1)},
         0xFF},
        // 3: the dungeon room, its boss before the event
        {{Op(0xF9, {}, {{0x01, 0x2D, 0x00, 0x00, 0x58, 0x78}}),
          Go(0xF4, 4)},
         0xFF},
        {{Op(0xF7, {0x02}, {{0x78, 0x00, 0x48, 0x98}})}, 0xFE},
    };
    c.objectTables = {{{0x11, 0}, {0x22, 2}}, {{0x12, 2}}, {{dungeonRoom, 3}}, {}};
    c.objectTableOfGroup = {0, 1, 3, 3, 2, 3, 2, 3};
    return c;
}

}  // namespace quillot::demo

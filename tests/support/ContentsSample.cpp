/*
 * Describes one set of room contents by hand: chests, treasures, warps and object streams, with
 * both ordinary records and awkward ones such as lists without an end, shared lists, a null
 * pointer and streams that lead to each other. SampleContents refers to lists by their index, from
 * the per-group arrays, from Pointer and from Go, so inserting or reordering an entry means
 * renumbering its users. The order also decides what an unterminated list runs into. The game
 * chosen changes a few list endings, one warp and two object streams.
 */
#include "tests/support/ContentsSample.h"

namespace quillot::test {
namespace {

using cart::ChestListDesc;
using cart::Go;
using cart::MainListDesc;
using cart::MainWarpDesc;
using cart::ObjectOpDesc;
using cart::ObjectStreamDesc;
using cart::Op;
using cart::Param;
using cart::PositionListDesc;
using cart::TreasureDesc;
using cart::TreasureRecordDesc;
using cart::WarpEnd;
using cart::WarpTargetDesc;

TreasureDesc Treasure(uint8_t mode, std::vector<TreasureRecordDesc> bySubid) {
    TreasureDesc t;
    t.collectionMode = mode;
    t.bySubid = std::move(bySubid);
    return t;
}

// Names a destination by group and by its index in that group's list below: To(4, 1) is {0xCE,
// 0x55, 0, 1}.
WarpTargetDesc To(uint8_t group, uint8_t index, uint8_t transition = 3) { return {group, index, transition}; }

MainWarpDesc Screen(uint8_t room, WarpTargetDesc to) { return {MainWarpDesc::Screen, room, 0, to, 0}; }
MainWarpDesc Edge(uint8_t room, uint8_t mask, WarpTargetDesc to) { return {MainWarpDesc::Edge, room, mask, to, 0}; }
// The index refers to positionLists; the target is left empty because the listed positions bring
// their own.
MainWarpDesc Pointer(uint8_t room, int list) { return {MainWarpDesc::Pointer, room, 0, {}, list}; }

// Streams reached through Go mostly pass 0xFE as their end instead of the default, and 0 leaves
// the ending out.
ObjectStreamDesc Stream(std::vector<ObjectOpDesc> ops, uint8_t end = 0xFF) { return {std::move(ops), end}; }

}  // namespace

cart::ContentsDesc SampleContents(GameId game) {
    const bool ages = game == Ages;
    const WarpEnd listEnd = ages ? WarpEnd::NoDefault : WarpEnd::Default;
    cart::ContentsDesc c;

    // Chests: list 0 has no end of its own and runs into list 1; list 3 is
    // shared by groups 2 and 3.
    c.chestLists = {
        ChestListDesc{{{0x49, 0x51, 0x28, 0x04}, {0x14, 0x51, 0x30, 0x00}, {0x23, 0x52, 0x28, 0x02}}, false},
        ChestListDesc{{{0x22, 0x10, 0x05, 0x01}, {0x33, 0x11, 0x2D, 0x00}, {0x44, 0x12, 0x06, 0x00},
                       {0x45, 0x13, 0x2D, 0x01}}, true},
        ChestListDesc{{}, true},
        ChestListDesc{{{0x57, 0x20, 0x40, 0x00}, {0x58, 0x21, 0x03, 0x00}, {0x59, 0x22, 0x00, 0x00}}, true},
    };
    // Indexed by group: groups 4 to 7 all take list 2, which has an end but no chests.
    c.chestListOfGroup = {0, 1, 3, 3, 2, 2, 2, 2};
    // A chest's third byte selects the treasure and its fourth the entry here, so 0x28 with 0x04
    // gives Param(4), which leads to the amount set in rupeeValues[4] below.
    c.treasures[0x28] = Treasure(0xE, {Param(0), Param(1), Param(2), Param(3), Param(4), Param(5)});
    c.treasures[0x30].record = Param(1);
    c.treasures[0x05] = Treasure(0x8, {Param(1), Param(2)});
    c.treasures[0x2D] = Treasure(0x9, {Param(0xFF), Param(0x04)});
    c.treasures[0x06].record = Param(12);
    c.treasures[0x06].collectionMode = 0xA;
    c.treasures[0x03].record = Param(0x10);
    c.treasures[0x03].collectionMode = 0x4;
    c.treasures[0x00].record = Param(0);
    // Used by the chest record with 0x40, the first in list 3.
    c.treasures[0x40].nullPointer = true;
    c.rupeeValues[4] = 0x0015;  // amounts come from the cartridge's own table

    // Warps.
    c.destinations[0] = {{0x38, 0xFF, 9, 3}, {0x28, 0x55, 0, 1}, {0xB6, 0x55, 0, 1}};
    c.destinations[1] = {{0x53, 0x63, 0, 1}};
    c.destinations[2] = {{0x5E, 0xF2, 0, 1}, {0x5E, 0xF6, 0, 1}};
    c.destinations[3] = {{0xEB, 0xF4, 9, 3}};
    c.destinations[4] = {{0x04, 0xFF, 0, 1}, {0xCE, 0x55, 0, 1}, {0x24, 0xFF, 0, 1}};
    c.destinations[5] = {{0xED, 0x91, 0, 1}};
    c.destinations[6] = {{0x01, 0x11, 0, 0}};
    c.destinations[7] = {{0x02, 0x22, 0, 0}};
    // Pointer records select these by index, so Pointer(0x68, 1) starts at the second list and, as
    // that has no end, goes on through the third.
    c.positionLists = {
        PositionListDesc{{{0x21, To(4, 0, 4)}, {0x28, To(4, 1, 4)}}, WarpEnd::Default},
        PositionListDesc{{{0x25, To(2, 0)}, {0x27, To(2, 1)}}, WarpEnd::None},  // runs into list 2
        PositionListDesc{{{0x26, To(4, 2)}, {0x61, To(5, 0)}}, WarpEnd::Default},
        PositionListDesc{{{0x33, To(0, 1)}}, listEnd},
        PositionListDesc{{{0x44, To(1, 0)}}, WarpEnd::None},  // runs into the first main list: stops
    };
    // Room 0x12 appears twice with different targets, To(3, 0) and then To(1, 0), so the output
    // shows which record a reader took. Room 0x48 has two edge records as well as a pointer.
    MainListDesc group0{{Edge(0x48, 1, To(0, 0)), Edge(0x48, 2, To(0, 0)), Pointer(0x48, 0), Screen(0x12, To(3, 0)),
                         Pointer(0x68, 1), Screen(0x12, To(1, 0))},
                        listEnd};
    // Has to be added before mainLists copies group0, and has to stay last, as the list's Default
    // ending relies on it.
    if (!ages) group0.warps.push_back(Screen(0xB6, To(0, 2, 4)));  // the group's default record
    c.mainLists = {
        group0,
        MainListDesc{{Pointer(0x10, 2), Pointer(0x20, 3), Pointer(0x30, 4), Screen(0x40, To(6, 0))}, WarpEnd::Default},
        MainListDesc{{Edge(0x05, 0xC, To(5, 0)), Screen(0x06, To(7, 0))}, listEnd},
    };
    // Groups 2 to 7 share one list, so its two warps turn up in each of them.
    c.mainListOfGroup = {0, 1, 2, 2, 2, 2, 2, 2};

    // Objects.
    c.objectStreams = {
        /* 0 */ Stream({Op(0xF2, {}, {{0xE1, 0x00, 0x48, 0x48}})}),
        /* 1 */ Stream({Op(0xF2, {}, {{0x80, 0x09, 0x5E, 0x20}, {0x80, 0x0A, 0x58, 0x20}}), Go(0xF3, 2)}),
        /* 2 */ Stream({Op(0xF0, {0x01}), Op(0xF7, {0x00}, {{0x2D, 0x00, 0x48, 0x58}})}, 0xFE),
        /* 3 */ Stream({Op(0xF1, {}, {{0x4E, 0x0B}}), Go(0xF4, 2), Go(0xF5, 4), Op(0xF6, {0x60, 0x18, 0x00})}),
        /* 4 */ Stream({Op(0xF8, {}, {{0x08, 0x00, 0x37}, {0x10, 0x01, 0x44}}),
                        Op(0xF9, {}, {{0x00, 0x54, 0x01, 0x03, 0x48, 0x68}, {0x01, 0x48, 0x01, 0x00, 0x58, 0xB8},
                                      {0x02, 0x20, 0x00, 0x00, 0x28, 0x28}})},
                       0xFE),
        /* 5 */ Stream({Op(0xF0, {0x04}), Op(0xF2, {}, {{0x1F, 0x04, 0x48, 0x48}}), Go(0xF3, 6)}),
        /* 6 */ Stream({Op(0xF0, {0x02}), Op(0xF6, {0x60, 0x18, 0x00}), Op(0xF0, {0x08}), Op(0xF6, {0x40, 0x0B, 0x01})},
                       0xFE),
        /* 7 */ ages ? Stream({Op(0xFA, {0x01}, {{0x00, 0x95}, {0x01, 0x99}}), Op(0xF7, {0x03}, {{0x48, 0x01, 0x58, 0xB8}})})
                     : Stream({Op(0xF7, {0x00}, {{0x59, 0x00, 0x98, 0x58}})}),
        /* 8 */ Stream({Op(0xF1, {}, {{0x10, 0x00}}), Op(0xFB, {}), Op(0xF1, {}, {{0x11, 0x00}})}),
        /* 9 */ Stream({Op(0xF2, {}, {{0x10, 0x00, 0x48, 0x48}}), Go(0xF3, 10)}),
        /* 10 */ Stream({Go(0xF3, 9)}, 0xFE),
        /* 11 */ Stream({Op(0xF1, {}, {{0x20, 0x00}})}, 0),  // no ending: runs into stream 12
        /* 12 */ Stream({Op(0xF2, {}, {{0x21, 0x00, 0x18, 0x18}})}),
        /* 13 */ Stream({Op(0x58, {}, {{0x30, 0x00, 0x33}}), Op(0xF7, {0x00}), Op(0xF8, {})}),
        /* 14 */ Stream({Op(0xF1, {}, {{0x12, 0x00}}), Op(0xFA, ages ? Bytes{0x00} : Bytes{})}),
    };
    // Pairs of room and stream index. Streams 2, 6 and 10 are missing here because only a Go leads
    // to them, while stream 4 is reached both ways. Room 0x72 starts at stream 9, which goes to 10
    // and from there back to 9, so a reader must break off the loop itself. Stream 12 is read for
    // room 0x74 and again as the run-on of stream 11 for room 0x73.
    c.objectTables = {
        {{0x51, 0}, {0x12, 1}, {0x13, 3}, {0x5A, 5}, {0x70, 7}, {0x71, 8}, {0x72, 9}, {0x73, 11}, {0x74, 12},
         {0x75, 13}, {0x76, 14}},
        {{0x13, 3}, {0x14, 4}},
        {},
    };
    // Groups 2 to 5 take the empty table, and groups 6 and 7 share group 1's.
    c.objectTableOfGroup = {0, 1, 2, 2, 2, 2, 1, 1};
    return c;
}

// Sets the game and the contents only; all else keeps the description's defaults. The game goes in
// twice because the contents themselves depend on it.
cart::CartridgeDescription SampleContentsCartridge(GameId game) {
    cart::CartridgeDescription desc;
    desc.game = game;
    desc.contents = SampleContents(game);
    return desc;
}

}  // namespace quillot::test

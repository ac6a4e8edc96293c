/*
 * Puts together the description of a demo cartridge for Ages: graphics, animations, palettes,
 * areas, tilesets, rooms, dungeon floors, contents and sprites. The parts refer to each other by
 * number: a room's entry in roomAreas picks an area, and the area's record picks graphics,
 * palette, tileset, layout group and animation. A set renumbered in one helper must therefore be
 * renumbered in the others. MakeDemoDescription also depends on its order, since the contents need
 * the finished floors and the treasure pictures need the contents.
 */
#include "tools/demo/DemoCartridge.h"

#include "tools/demo/DemoContents.h"
#include "tools/demo/DemoDungeon.h"
#include "tools/demo/DemoOverworld.h"
#include "tools/demo/DemoSprites.h"
#include "tools/demo/DemoTiles.h"

namespace quillot::demo {

cart::GfxTransfer Transfer(cart::GfxMode mode, int bank, int address, Bytes data) {
    cart::GfxTransfer t;
    t.mode = mode;
    t.vramBank = bank;
    t.vramAddress = static_cast<uint16_t>(address);
    // The data came in by value, so moving it here spares a second copy of the tile bytes.
    t.data = std::move(data);
    return t;
}

namespace {

using cart::AreaRecordDesc;
using cart::GfxMode;
using cart::GfxTransfer;
using cart::Palette;
using cart::PaletteTransfer;

// A colour from 5-bit red, green and blue.
constexpr uint16_t C(int r, int g, int b) { return static_cast<uint16_t>(r | (g << 5) | (b << 10)); }

// Palettes 0-5 of an outdoor look: grass, flowers, trees, water, earth, roofs.
PaletteTransfer Outdoor(uint16_t grassLight, uint16_t grass, uint16_t grassDark, uint16_t leaf, uint16_t leafDark,
                        uint16_t water, uint16_t waterDeep, uint16_t earth, uint16_t earthDark, uint16_t roof,
                        uint16_t roofDark) {
    // Red sits in the low five bits: 3 + 3 * 32 + 4 * 1024 = 0x1063. Trees and roofs have the
    // plain grass colour as colour 0, so the ground showing around them matches palette 0. Water
    // ends in earth where the other palettes end in ink.
    const uint16_t ink = C(3, 3, 4);
    return PaletteTransfer{0, {
        Palette{grassLight, grass, grassDark, ink},
        Palette{C(31, 31, 28), grass, C(30, 8, 10), ink},
        Palette{grass, leaf, leafDark, ink},
        Palette{C(27, 30, 31), water, waterDeep, earth},
        Palette{C(30, 28, 22), earth, earthDark, ink},
        Palette{grass, roof, roofDark, ink},
    }};
}

// Palettes 0-5 of a dungeon look: bricks, floor, flames and gold, pool,
// carpet, stone.
PaletteTransfer Dungeon(uint16_t brick, uint16_t brickDark, uint16_t floor, uint16_t floorDark, uint16_t pool,
                        uint16_t carpet) {
    // Flames and stone take the floor colour as colour 0, so they blend into the floor around
    // them. The carpet's third colour is the same gold as in the flames palette.
    const uint16_t ink = C(2, 1, 3);
    return PaletteTransfer{0, {
        Palette{C(28, 26, 24), brick, brickDark, ink},
        Palette{C(28, 28, 26), floor, floorDark, ink},
        Palette{floor, C(31, 27, 6), C(30, 14, 2), ink},
        Palette{C(28, 30, 31), pool, C(4, 8, 20), ink},
        Palette{C(30, 24, 8), carpet, C(31, 27, 6), ink},
        Palette{floor, C(26, 26, 28), C(16, 16, 19), ink},
    }};
}

void AddGraphics(cart::CartridgeDescription& desc) {
    // Every primary set starts with the font and signboard at 0x8800.
    desc.primaryGfx[0] = {Transfer(GfxMode::ShortLz, 0, 0x8800, CommonTiles()),
                          Transfer(GfxMode::LongLz, 0, 0x9000, LandTiles())};
    // The common tiles of set 0 again, in another encoding. From 0x8800 to 0x9000 there is room
    // for 128 tiles of 16 bytes; more would overlap the second transfer.
    desc.primaryGfx[1] = {Transfer(GfxMode::Mask, 0, 0x8800, CommonTiles()),
                          Transfer(GfxMode::LongLz, 0, 0x9000, DungeonTiles())};
    // The secondary sets use the same address in bank 1, so they leave the primary tiles in bank 0
    // alone.
    desc.secondaryGfx[1] = {Transfer(GfxMode::ShortLz, 1, 0x9000, TownTiles())};
    desc.secondaryGfx[2] = {Transfer(GfxMode::Mask, 1, 0x9000, SeaTiles())};
    // Water and pools ripple; the first frame is what a still picture shows.
    for (int set = 0; set < 2; ++set) {
        cart::AnimationSlot slot;
        // The frames all write one tile, at 0x9000 plus 16 bytes per tile number (tile 5 would be
        // at 0x9050), so metatiles using it need no change. Animation set 0 fits only primary set
        // 0, and set 1 only primary set 1; any other pairing would draw water over an unrelated
        // tile.
        const int tile = set == 0 ? int{land::Water} : int{dungeon::Pool};
        for (int f = 0; f < 3; ++f)
            slot.frames.push_back(cart::AnimationFrame{0, static_cast<uint16_t>(0x9000 + 16 * tile), WaterFrame(f)});
        desc.animations[set].slots[0] = slot;
    }
}

void AddPalettes(cart::CartridgeDescription& desc) {
    // Shared by every area: the signboards (6) and the house walls (7).
    desc.paletteSets[14] = {PaletteTransfer{6, {Palette{C(12, 22, 8), C(27, 21, 12), C(18, 12, 6), C(4, 2, 1)}}}};
    desc.paletteSets[15] = {PaletteTransfer{7, {Palette{C(31, 31, 30), C(29, 27, 22), C(20, 17, 12), C(4, 4, 5)}}},
                            PaletteTransfer{8, {}}};
    // The transfer that starts at palette 8 must stay last in set 15, because back() is how it is
    // found here.
    for (const cart::SpritePaletteDesc& p : DemoSpritePalettes()) desc.paletteSets[15].back().palettes.push_back(p);
    // Sets 0-2 colour the field, lake and town of the present, and 3-5 the same three of the past,
    // as the records in AddAreas expect.
    desc.paletteSets[0] = {Outdoor(C(20, 28, 12), C(12, 22, 8), C(6, 15, 5), C(9, 20, 6), C(3, 11, 3), C(10, 18, 30),
                                   C(5, 10, 23), C(26, 22, 14), C(17, 12, 7), C(28, 9, 7), C(18, 4, 4))};
    desc.paletteSets[1] = {Outdoor(C(18, 27, 20), C(10, 21, 15), C(5, 14, 10), C(8, 19, 12), C(2, 10, 7), C(6, 20, 29),
                                   C(2, 9, 22), C(25, 24, 18), C(15, 13, 9), C(10, 12, 26), C(4, 6, 16))};
    desc.paletteSets[2] = {Outdoor(C(25, 28, 12), C(17, 23, 7), C(10, 16, 4), C(13, 21, 6), C(6, 12, 3), C(10, 18, 30),
                                   C(5, 10, 23), C(24, 24, 23), C(14, 14, 15), C(9, 13, 28), C(3, 5, 17))};
    desc.paletteSets[3] = {Outdoor(C(28, 24, 12), C(22, 17, 7), C(15, 10, 4), C(29, 16, 4), C(20, 7, 2), C(9, 16, 18),
                                   C(4, 9, 12), C(27, 21, 12), C(18, 11, 5), C(22, 8, 4), C(13, 4, 2))};
    desc.paletteSets[4] = {Outdoor(C(26, 25, 14), C(19, 19, 9), C(12, 12, 5), C(24, 19, 6), C(15, 9, 3), C(8, 17, 14),
                                   C(3, 9, 8), C(25, 21, 13), C(16, 11, 6), C(20, 10, 6), C(11, 5, 3))};
    // The past town brings house walls of its own in palette 7, where the other outdoor sets rely
    // on shared set 15. They show only if an area's set is loaded after the shared one.
    desc.paletteSets[5] = {Outdoor(C(27, 24, 17), C(21, 17, 11), C(14, 10, 6), C(23, 17, 9), C(14, 9, 4), C(12, 16, 18),
                                   C(6, 9, 11), C(26, 22, 15), C(17, 12, 8), C(19, 11, 7), C(10, 5, 3)),
                           PaletteTransfer{7, {Palette{C(29, 27, 22), C(24, 21, 15), C(16, 13, 9), C(5, 4, 3)}}}};
    const Palette seaSand{C(14, 19, 26), C(10, 15, 23), C(6, 9, 17), C(2, 3, 9)};
    // All five palettes have the same colour 0, so the gaps in whatever stands on the sea floor
    // match the sand.
    desc.paletteSets[6] = {PaletteTransfer{0, {seaSand,
                                               Palette{C(14, 19, 26), C(8, 24, 14), C(3, 14, 9), C(1, 4, 5)},
                                               Palette{C(14, 19, 26), C(31, 16, 20), C(22, 6, 12), C(6, 1, 4)},
                                               Palette{C(14, 19, 26), C(20, 26, 31), C(24, 29, 31), C(30, 31, 31)},
                                               Palette{C(14, 19, 26), C(13, 15, 21), C(8, 9, 15), C(2, 3, 8)}}}};
    // Built like set 6 in darker tones, again with one colour 0 throughout. Its number is 10
    // because the dungeons take 7-9.
    desc.paletteSets[10] = {PaletteTransfer{0, {Palette{C(6, 9, 18), C(4, 7, 15), C(2, 4, 11), C(0, 1, 5)},
                                                Palette{C(6, 9, 18), C(4, 18, 16), C(1, 10, 10), C(0, 3, 5)},
                                                Palette{C(6, 9, 18), C(26, 12, 26), C(15, 4, 17), C(4, 0, 6)},
                                                Palette{C(6, 9, 18), C(14, 20, 29), C(20, 26, 31), C(28, 31, 31)},
                                                Palette{C(6, 9, 18), C(9, 10, 16), C(5, 5, 11), C(1, 1, 5)}}}};
    // Set 7 serves the dungeons of group 4, set 8 those of group 5, and set 9 the treasure rooms
    // of both. The fifth colour is the pool, so the same pool tiles come out blue with set 7 and
    // orange with set 8.
    desc.paletteSets[7] = {Dungeon(C(17, 15, 21), C(10, 8, 14), C(22, 20, 17), C(15, 13, 11), C(8, 16, 28), C(24, 6, 8))};
    desc.paletteSets[8] = {Dungeon(C(24, 10, 8), C(14, 5, 4), C(18, 15, 13), C(11, 8, 7), C(31, 14, 2), C(8, 6, 22))};
    desc.paletteSets[9] = {Dungeon(C(26, 22, 8), C(17, 13, 3), C(29, 26, 17), C(21, 17, 9), C(10, 24, 28), C(20, 4, 20))};
}

// All six arguments are plain ints, so two swapped by mistake still compile. Area(0, 1, 2, 0, 0,
// 0) means primary 0, secondary 1, palette 2, then tileset, layout group and animation 0. Values
// are cut to one byte.
AreaRecordDesc Area(int primary, int secondary, int palette, int tileset, int layoutGroup, int animation) {
    AreaRecordDesc r;
    r.primaryGfx = static_cast<uint8_t>(primary);
    r.secondaryGfx = static_cast<uint8_t>(secondary);
    r.palette = static_cast<uint8_t>(palette);
    r.tileset = static_cast<uint8_t>(tileset);
    r.layoutGroup = static_cast<uint8_t>(layoutGroup);
    r.animation = static_cast<uint8_t>(animation);
    return r;
}

// Layout groups: 0 present, 1 past, 2 and 5 the two sea floors, 3 and 4 the
// dungeons of room groups 4 and 5.
void AddAreas(cart::CartridgeDescription& desc) {
    // The three present areas differ only in their palette, and so do the three past ones. All six
    // use tileset 0, which lets both overworlds be built from one metatile sheet.
    desc.areas[kField].record = Area(0, 1, 0, 0, 0, 0);
    desc.areas[kLake].record = Area(0, 1, 1, 0, 0, 0);
    desc.areas[kTown].record = Area(0, 1, 2, 0, 0, 0);
    desc.areas[kPastField].record = Area(0, 1, 3, 0, 1, 0);
    desc.areas[kPastLake].record = Area(0, 1, 4, 0, 1, 0);
    desc.areas[kPastTown].record = Area(0, 1, 5, 0, 1, 0);
    // Animation 0xFF names no set, so the sea floors stay still.
    desc.areas[kSea].record = Area(0, 2, 6, 1, 2, 0xFF);
    desc.areas[kDeepSea].record = Area(0, 2, 10, 1, 5, 0xFF);
    desc.areas[kDungeon].record = Area(1, 0, 7, 2, 3, 1);
    desc.areas[kDeepDungeon].record = Area(1, 0, 8, 2, 4, 1);
    // A treasure room differs from its dungeon only in colour. It still takes two areas, because
    // the layout group is part of the record and must remain that of the dungeon around it.
    desc.areas[kTreasure].record = Area(1, 0, 9, 2, 3, 1);
    desc.areas[kDeepTreasure].record = Area(1, 0, 9, 2, 4, 1);
}

cart::LayoutGroupDesc SmallRooms(const Overworld& world, cart::SmallRoomMode mode) {
    cart::LayoutGroupDesc group;
    group.small = true;
    for (int room = 0; room < 256; ++room) {
        cart::RoomDesc desc;
        // The low digit of a room number is its column and the high digit its row: room 0x23 is
        // column 3, row 2.
        desc.cells = world.Room(room % 16, room / 16);
        desc.mode = mode;
        group.rooms[room] = desc;
    }
    return group;
}

cart::LayoutGroupDesc LargeRooms(const DungeonGroup& dungeon) {
    cart::LayoutGroupDesc group;
    group.small = false;
    // Only rooms the dungeons really use get an entry; the other numbers stay absent from the
    // group.
    for (const auto& [number, cells] : dungeon.rooms) group.rooms[number].cells = cells;
    return group;
}

uint8_t AreaFor(RoomLook look, bool past) {
    switch (look) {
        case RoomLook::Lake: return past ? kPastLake : kLake;
        case RoomLook::Town: return past ? kPastTown : kTown;
        case RoomLook::Sea: return kSea;
        // Any look without a case of its own counts as field.
        default: return past ? kPastField : kField;
    }
}

// The first room the first dungeon floor shows, in reading order.
int FirstFloorRoom(const std::vector<std::array<uint8_t, 64>>& floors) {
    // Only the first floor is searched. Without floors the answer is room 0, and if every place on
    // that floor is empty it is kEmptyRoom itself.
    if (floors.empty()) return 0;
    for (uint8_t room : floors.front())
        if (room != Dungeons::kEmptyRoom) return room;
    return floors.front()[0];
}

}  // namespace

cart::CartridgeDescription MakeDemoDescription() {
    cart::CartridgeDescription desc;
    desc.game = Ages;
    AddGraphics(desc);
    AddPalettes(desc);
    AddAreas(desc);

    // Each sheet serves twice, for a tileset's metatiles and for building the rooms. Both uses
    // need the same sheet, as room cells are numbers into it.
    const MetatileSheet land = LandSheet(), sea = SeaSheet(), dungeon = DungeonSheet();
    desc.tilesets[0] = cart::TilesetDesc{land.Metatiles(), 0, 1, {}};
    desc.tilesets[1] = cart::TilesetDesc{sea.Metatiles(), 1, 2, {}};
    desc.tilesets[2] = cart::TilesetDesc{dungeon.Metatiles(), 0, 1, {}};

    const Overworld present = MakePresent(land), past = MakePast(land);
    // The group numbers here must match the layout groups in the area records. The two small-room
    // encodings alternate between present and past, and between the two sea floors.
    desc.layoutGroups[0] = SmallRooms(present, cart::SmallRoomMode::ByteMask);
    desc.layoutGroups[1] = SmallRooms(past, cart::SmallRoomMode::WordMask);
    desc.layoutGroups[2] = SmallRooms(MakeSeaFloor(sea, false), cart::SmallRoomMode::ByteMask);
    // The deep sea is group 5, not 3, because the dungeons hold 3 and 4.
    desc.layoutGroups[5] = SmallRooms(MakeSeaFloor(sea, true), cart::SmallRoomMode::WordMask);

    // The fixed room lists of Ages: 0xD0-0xD4 of group 4; 0x00-0x0F,
    // 0xAB-0xAE and 0xF6-0xFB of group 5.
    std::vector<int> fixed4{0xD0, 0xD1, 0xD2, 0xD3, 0xD4}, fixed5;
    // The bounds are inclusive, so these three loops give 16 + 4 + 6 = 26 rooms.
    for (int r = 0x00; r <= 0x0F; ++r) fixed5.push_back(r);
    for (int r = 0xAB; r <= 0xAE; ++r) fixed5.push_back(r);
    for (int r = 0xF6; r <= 0xFB; ++r) fixed5.push_back(r);
    const Dungeons dungeons = MakeDungeons(dungeon, 26, fixed4, fixed5);
    desc.layoutGroups[3] = LargeRooms(dungeons.group4);
    desc.layoutGroups[4] = LargeRooms(dungeons.group5);
    desc.floors = dungeons.floors;

    // The lists need their full size first, because the loop below writes by index. The zeros do
    // not last: groups 0-5 are overwritten there, and 6 and 7 are copied from 4 and 5.
    for (size_t g = 0; g < 8; ++g) desc.roomAreas[g].assign(256, 0);
    for (int room = 0; room < 256; ++room) {
        desc.roomAreas[0][static_cast<size_t>(room)] = AreaFor(present.looks[static_cast<size_t>(room)], false);
        desc.roomAreas[1][static_cast<size_t>(room)] = AreaFor(past.looks[static_cast<size_t>(room)], true);
        desc.roomAreas[2][static_cast<size_t>(room)] = kSea;
        desc.roomAreas[3][static_cast<size_t>(room)] = kDeepSea;
        desc.roomAreas[4][static_cast<size_t>(room)] = kDungeon;
        desc.roomAreas[5][static_cast<size_t>(room)] = kDeepDungeon;
    }
    // This has to follow the loop, which would otherwise turn the treasure rooms back into
    // ordinary ones, and precede the copies to groups 6 and 7, which would otherwise miss them.
    for (int room : dungeons.group4.treasureRooms) desc.roomAreas[4][static_cast<size_t>(room)] = kTreasure;
    for (int room : dungeons.group5.treasureRooms) desc.roomAreas[5][static_cast<size_t>(room)] = kDeepTreasure;
    // With "add 2", groups 4 and 5 read groups 6 and 7: the same dungeons.
    desc.roomAreas[6] = desc.roomAreas[4];
    desc.roomAreas[7] = desc.roomAreas[5];
    // The floors must be in place by now, since the room passed on is looked up in them.
    desc.contents = MakeDemoContents(FirstFloorRoom(desc.floors));
    // The objects' sprites, and each chest treasure's picture.
    desc.sprites = MakeDemoSprites();
    // Each pair is a treasure number and the graphics number its chest picture uses.
    for (auto& [id, graphics] : {std::pair{0x28, kRupeeGraphics}, std::pair{0x05, kLevelGraphics},
                                 std::pair{0x30, kKeyGraphics}}) {
        cart::TreasureDesc& treasure = desc.contents->treasures[id];
        // A treasure may have one record, a list by subid, or both. Whatever is there gets the
        // picture, and a missing record is left missing.
        if (treasure.record) treasure.record->graphics = graphics;
        for (cart::TreasureRecordDesc& r : treasure.bySubid) r.graphics = graphics;
    }
    return desc;
}

}  // namespace quillot::demo

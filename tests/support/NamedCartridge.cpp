/*
 * Describes a small cartridge whose rooms have names, builds it and reads it back through the
 * model. The description joins areas, room maps and floors with the texts and the contents, and
 * the parts refer to each other by index, so a changed index has to be changed on both sides. The
 * room and position constants of NamedPlaces are shared by the description and its expected names.
 */
#include "tests/support/NamedCartridge.h"

#include <gtest/gtest.h>

#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot::test {
namespace {

using cart::Chars;
using cart::LineBreak;
using cart::TextDesc;

TextDesc T(std::vector<cart::TextPiece> pieces) { return TextDesc{std::move(pieces), true}; }
TextDesc T(const std::string& text) { return T({Chars(text)}); }

// The dungeon's floor: Ages plane 6 shows floor 2, Seasons plane 6 floor 1.
int DungeonFloor(GameId game) { return game == Ages ? 2 : 1; }

// Padding and line breaks are put into these texts on purpose of the format, yet the expected
// names in NamedPlaces have neither: " Level 1", a break and "  Gnarled Root" are expected as
// "Level 1 Gnarled Root".
cart::TextsDesc Texts(GameId game) {
    const bool ages = game == Ages;
    cart::TextsDesc t;
    t.dictionaries[0] = {T(" Village")};
    t.groups[0x02] = {T(ages ? "   Maku Road" : " Hero's Cave"),
                      T({Chars(" Level 1"), LineBreak(), Chars("  Gnarled Root")})};
    std::vector<TextDesc>& places = t.groups[0x03];
    places.resize(0x30, T(""));  // TX_0300 names no place
    // Takes " Village" from entry 0 of dictionary 0, so this name comes out whole only if the
    // dictionary reference is expanded.
    places[0x01] = T({Chars("  Horon"), cart::Dict(0, 0), Chars(" ")});
    places[0x02] = T("Eastern Suburbs");
    places[0x04] = T("North Horon");
    // The keep's cell below is 0x82 in both games while these indices differ, so unlike the town's
    // 0x01 and the suburb's 0x02 that cell is no plain index into this group.
    places[ages ? 0x18 : 0x0C] = T("Moblin's Keep");
    places[ages ? 0x17 : 0x0B] = T("Ruined Keep");
    t.groups[0x2E] = {T({Chars("← West"), LineBreak(), Chars("↓ Town")}), T({Chars("Welcome to the"), LineBreak(),
                                                                           Chars("Suburbs!")})};

    const int width = ages ? 14 : 16;
    t.mapCells[0] = Bytes(static_cast<size_t>(width * width), 0x00);
    t.mapCells[1] = Bytes(ages ? 14 * 14 : 11 * 8, 0x00);
    // The high nibble is the row and the low nibble the column. The map is 14 cells wide in Ages
    // and 16 in Seasons, so room 0x10 is cell 14 in one and cell 16 in the other.
    auto cell = [&](int yx, uint8_t value) {
        t.mapCells[0][static_cast<size_t>((yx >> 4) * width + (yx & 15))] = value;
    };
    cell(NamedPlaces::kTownRoom, 0x01);
    cell(NamedPlaces::kTownRoom + 1, 0x01);
    cell(NamedPlaces::kSuburbRoom, 0x02);
    cell(NamedPlaces::kKeepRoom, 0x82);
    cell(NamedPlaces::kEntranceRoom, 0x89);  // entrance record 1
    // Record 1: the dungeon's entrance room in group 4 (bit 7), TX_0304 before.
    t.entrances = {0x00, 0x80, NamedPlaces::kDungeonEntrance, 0x84};
    t.dungeonTextIndices = Bytes(16, 0x00);
    // Dungeon 1 takes the second text of group 0x02 and dungeon 0 the first, so the order of those
    // two texts matters.
    t.dungeonTextIndices[1] = 0x01;
    // Dungeon 0 on floor 0, dungeon 1 on its plane's floor; both labelled 1F.
    t.dungeonData = {{0xC9, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00},
                     {0xC9, NamedPlaces::kDungeonEntrance, static_cast<uint8_t>(DungeonFloor(game)), 0x01, 0x03, 0x01,
                      0x00, 0x00}};
    t.dungeonData.resize(16, {});  // the others have no floors and no entrance
    t.floorLabelTiles = {0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91, 0x80, 0x92, 0x80, 0x93,
                         0x80, 0x94, 0x80, 0x95, 0x80, 0x96, 0x80, 0x97, 0x80, 0x98};
    // Each sign gives its position, its room and the index of its text in group 0x2E.
    t.signLists = {{{NamedPlaces::kSignYX, NamedPlaces::kSignRoom, 0x00},
                    {NamedPlaces::kSecondSignYX, NamedPlaces::kSecondSignRoom, 0x01}},
                   {}};
    // Group 0 has the list with entries; the other seven share the empty list 1. The chests and
    // objects are divided the same way.
    t.signListOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    return t;
}

cart::ContentsDesc Contents(GameId game) {
    cart::ContentsDesc c;
    c.chestLists = {{{{0x34, NamedPlaces::kChestRoom, 0x28, 0x04}}, true}, {{}, true}};
    c.chestListOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    c.treasures[0x28].collectionMode = 0xE;
    // The chest's last byte, 0x04, picks the fifth of these, parameter 7, which NamedPlaces
    // expects to read as 30 rupees.
    for (uint8_t p : {0, 1, 2, 3, 7}) c.treasures[0x28].bySubid.push_back(cart::Param(p));
    // One warp, so that each game's warp lists have their ending.
    c.destinations[0] = {{0x00, 0x55, 0, 1}};
    c.mainLists = {{{{cart::MainWarpDesc::Screen, 0xFF, 0, {0, 0, 0}, 0}},
                    game == Ages ? cart::WarpEnd::NoDefault : cart::WarpEnd::Default}};
    c.mainListOfGroup = {0, 0, 0, 0, 0, 0, 0, 0};
    c.objectStreams = {{{cart::Op(0xF7, {0x00}, {{0x09, 0x00, 0x38, 0x28}})}, 0xFF}};
    // Ties the suburb's room to stream 0, which places the enemy there.
    c.objectTables = {{{NamedPlaces::kSuburbRoom, 0}}, {}};
    c.objectTableOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    return c;
}

}  // namespace

NamedPlaces NamedPlacesOf(GameId game) {
    NamedPlaces names;
    names.firstDungeon = game == Ages ? "Maku Road" : "Hero's Cave";
    names.dungeonPlane = 6;
    return names;
}

cart::CartridgeDescription NamedDescription(GameId game) {
    cart::CartridgeDescription desc;
    desc.game = game;
    cart::AreaDesc outdoors;
    outdoors.record.flags2 = 0x01;
    cart::AreaDesc dungeon;
    dungeon.record.flags1 = 0x01;  // dungeon 1
    dungeon.record.flags2 = 0x08;
    desc.areas[1] = outdoors;
    desc.areas[2] = dungeon;
    desc.layoutGroups[0].small = true;
    desc.roomAreas[0] = Bytes(256, 1);
    desc.roomAreas[NamedPlaces::kDungeonGroup] = Bytes(256, 2);
    // The dungeon's floor is the last one: Ages gets three floors and Seasons two, with the lower
    // ones filled with room 0x00.
    desc.floors.resize(static_cast<size_t>(DungeonFloor(game)) + 1);
    for (auto& floor : desc.floors) floor.fill(0x00);
    auto& floor = desc.floors[static_cast<size_t>(DungeonFloor(game))];
    floor[0] = NamedPlaces::kDungeonEntrance;
    floor[1] = NamedPlaces::kDungeonEntrance + 1;
    desc.texts = Texts(game);
    desc.contents = Contents(game);
    return desc;
}

NamedGame::NamedGame(GameId game) {
    const cart::BuildResult result = cart::BuildCartridge(NamedDescription(game));
    if (!result.Ok()) {
        // After a refusal `built` stays false and `names` stays null, so a test has to look at
        // `built` before it uses the names.
        ADD_FAILURE() << result.error;
        return;
    }
    built = true;
    image = result.image;
    // The image must be in place before the model attaches to it, and the model attached before
    // the names are made from it.
    model.Attach(image);
    names = std::make_unique<PlaceNames>(model);
}

}  // namespace quillot::test

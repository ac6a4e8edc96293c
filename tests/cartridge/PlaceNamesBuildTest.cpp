// Built cartridges of both games with texts and place names: every text the
// table has decodes as its description shows it (dictionaries, control
// codes, jumps, calls, texts that run on, base 2 across a bank end), and
// every kind of room gets the name the description's tables give it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/PlaceNames.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot::cart {
namespace {

// Describes one cartridge for each game, builds it, and checks the texts and place names read from
// the image against that description. Texts fills the texts, map cells, dungeons and signs;
// Description adds the areas that decide how each room is treated; Cases lists the names expected
// from the two together. The three are tied by plain numbers, so a changed cell, area or text
// index usually needs a matching change in Cases. The first test covers TextReader alone, the
// second PlaceNames over an attached GameData.
TextDesc T(std::vector<TextPiece> pieces, bool ends = true) { return TextDesc{std::move(pieces), ends}; }
TextDesc T(const std::string& text) { return T({Chars(text)}); }

// Special cells' texts as each game's code names them (low bytes of TX_03xx).
struct GameTexts {
    GameId game;
    // companion is the first of three texts in a row, so Ages uses 0x2D to 0x2F. In Ages shopAfter
    // must be exactly one below shopBefore, because its text has no end and continues into the
    // next index.
    int maku, makuPast, keepStanding, keepRuined, companion, shopBefore, shopAfter;
};
const GameTexts kGames[] = {{Ages, 0x23, 0x24, 0x18, 0x17, 0x2D, 0x26, 0x25},
                            {Seasons, 0x17, 0x17, 0x0C, 0x0B, 0x08, 0x21, 0x2C}};

// The number in the name shows which index a lookup really used when a test fails.
std::string PlaceText(int index) { return "Place " + std::to_string(index); }

TextsDesc Texts(const GameTexts& g) {
    TextsDesc t;
    t.dictionaries[0] = {T(" Level "), T("Grave"), T({Ctl(0x0C, 0x18, "\n"), LineBreak()})};
    // A dictionary entry that itself uses a dictionary: "Grave" and "yard" give "Graveyard", which
    // place 2 takes up as "Yoll Graveyard".
    t.dictionaries[1] = {T({Dict(0, 1), Chars("yard")})};
    // Dungeon names carry padding and line breaks that a place name must not show: the second one
    // is expected as "Level 1 Spirit's Grave".
    t.groups[0x02] = {T("   Maku Road"),
                      T({Dict(0, 0), Chars("1"), LineBreak(), Chars("  Spirit's "), Dict(0, 1)}),
                      T(" Wing Dungeon ")};
    std::vector<TextDesc>& places = t.groups[0x03];
    // Fills all 48 places first, because the named ones below are assigned by index and the vector
    // does not grow for them. The highest index used is 0x2F, the third companion text in Ages.
    for (int i = 0; i < 0x30; ++i) places.push_back(T(PlaceText(i)));
    places[1] = T("Lynna City");
    places[2] = T({Chars("Yoll "), Dict(1, 0)});
    places[g.maku] = T("Maku Tree");
    // In Seasons both indices are 0x17, so this line overwrites the one before it and must repeat
    // the same name.
    places[g.makuPast] = T(g.game == Ages ? "Maku Sprout" : "Maku Tree");
    places[g.keepStanding] = T("Moblin's Keep");
    places[g.keepRuined] = T("Ruined Keep");
    for (int c = 0; c < 3; ++c) places[static_cast<size_t>(g.companion + c)] = T("Natzu " + std::to_string(c));
    // The other shop text ends in this one, by running on or by jumping, so its expected name is
    // "Advance Shop & Shooting Gallery".
    places[static_cast<size_t>(g.shopBefore)] = T("Shooting Gallery");
    // The shop's other name: Ages runs on into the next text, Seasons jumps.
    if (g.game == Ages) places[static_cast<size_t>(g.shopAfter)] = T({Chars("Advance Shop &"), LineBreak()}, false);
    else places[static_cast<size_t>(g.shopAfter)] = T({Chars("Advance Shop &"), LineBreak(), JumpTo(g.shopBefore)});
    // Each Ctl gives a code, its parameter and the string the reader must show for it; an empty
    // string means the code leaves no trace. The pieces marked "never shown" follow a code that
    // ends the text, so they must not appear in the decoded result.
    t.groups[0x05] = {
        T({Chars("<"), Ctl(0x06, 0x05, "{symbol 05}"), Ctl(0x06, 0x83, "{item 03}"), Ctl(0x09, 0x01, ""),
           Ctl(0x0A, 0x00, "{player}"), Ctl(0x0A, 0x01, "{child}"), Ctl(0x0A, 0x02, "{secret 1}"),
           Ctl(0x0A, 0x03, "{secret 2}"), Ctl(0x0B, 0x02, ""), Ctl(0x0C, 0x00, ""), Ctl(0x0C, 0x08, "{number}"),
           Ctl(0x0C, 0x10, "▸"), Ctl(0x0C, 0x18, "\n"), Ctl(0x0C, 0x28, ""), Ctl(0x0C, 0x30, "{number 2}"),
           Ctl(0x0C, 0x38, ""), Ctl(0x0D, 0x10, ""), Ctl(0x0E, 0x4D, ""), Ctl(0x0F, 0xFF, "{substitution 0}"),
           Ctl(0x0F, 0xFC, "{substitution 3}"), Chars(">")}),
        T({Ctl(0x0C, 0x21, ""), Chars("box at the top")}),
        T({Ctl(0x08, 0x00, "{shop text}"), Chars("never shown")}),
        T({Chars("A "), CallText(4), Chars(" B"), Dict(0, 2), Chars("after a stop")}),
        T("called"),
        T({Chars("Go "), JumpTo(6), Chars("never shown")}),
        T("there"),
        T("Àé←→●¥·‘~ ÑŒü"),
    };
    t.groups[0x2E] = {T({Chars("← West"), LineBreak(), Chars("↓ Town")}), T("Sign two"), T("Sign three")};
    t.groups[0x30] = {T("A text that runs across the end of a bank"), T("and one after it")};
    t.baseTwoBank = 0x30;
    // Only 0x10 bytes remain before the bank window ends at 0x8000, so the first text of group
    // 0x30 crosses into bank 0x31 and the second lies wholly there.
    t.baseTwoAddress = 0x7FF0;

    // Ages has two maps of 14 by 14, Seasons one of 16 by 16 and one of 11 by 8. That is why
    // Seasons room 1:0B has no name: column 11 lies outside the second map.
    const int mapWidth = g.game == Ages ? 14 : 16, mapHeight = g.game == Ages ? 14 : 16;
    t.mapCells[0] = Bytes(static_cast<size_t>(mapWidth * mapHeight), 0x00);
    t.mapCells[1] = Bytes(g.game == Ages ? 14 * 14 : 11 * 8, 0x00);
    // The high nibble of yx is the row and the low one the column: 0x38 on an Ages map is 3 * 14 +
    // 8 = 50. A column past the width would land in the next row unnoticed.
    auto cell = [&](int map, int yx, uint8_t value) {
        const int width = map == 0 ? mapWidth : (g.game == Ages ? 14 : 11);
        t.mapCells[static_cast<size_t>(map)][static_cast<size_t>((yx >> 4) * width + (yx & 15))] = value;
    };
    // Values below 0x80 are place indices, so this cell shows place 1; those from 0x80 up choose a
    // special case.
    cell(0, 0x00, 0x01);
    cell(0, 0x12, g.game == Ages ? 0x81 : 0x89);  // entrance record 0 / 1
    cell(0, 0x13, 0x82);
    cell(0, 0x14, 0x83);
    cell(0, 0x15, 0x84);
    cell(0, 0x16, 0x85);  // no such case
    cell(0, 0x38, 0x80);
    cell(1, 0x38, 0x80);
    // This cell and the next tell the two maps apart for group 2 in Ages: room 20 has its past bit
    // set and reads 4 here, room 21 has not and reads 5 on map 0.
    cell(1, 0x20, 0x04);
    cell(0, 0x21, 0x05);
    cell(0, 0x40, 0x06);
    // Seasons room 0:C9 is expected as place 6, the value of cell 40, and not as the Maku Tree its
    // own cell would give.
    cell(0, 0xC9, 0x80);
    cell(1, 0x12, 0x07);
    t.entrances = {0x24, 0x82, 0x1C, 0x05};
    // Each entry picks a text of group 2; dungeons from 3 up all fall back to text 0.
    for (int d = 0; d < 16; ++d) t.dungeonTextIndices.push_back(static_cast<uint8_t>(d < 3 ? d : 0));
    // The second byte is the entrance room, the third the dungeon's first floor, the fourth its
    // number of floors and the fifth its first label. The second record thus covers floors 2 to 4
    // with labels 1 to 3, B2F, B1F and 1F, and floor 5 belongs to no dungeon.
    t.dungeonData = {{0xC9, 0x04, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00}, {0xC9, 0x24, 0x02, 0x03, 0x01, 0x07, 0x00, 0x00}};
    t.floorLabelTiles = {0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91, 0x80, 0x92, 0x80, 0x93,
                         0x80, 0x94, 0x80, 0x95, 0x80, 0x96, 0x80, 0x97, 0x80, 0x98};
    t.pastRooms[2] = Bytes(32, 0);
    // One bit for each room, lowest bit first: room 0x20 is bit 0 of byte 4.
    t.pastRooms[2][0x20 >> 3] = 1 << (0x20 & 7);
    // A record is position, room, text. The first list names position 0x35 of room 0x2A twice, to
    // show that the earlier record wins.
    t.signLists = {{{0x35, 0x2A, 0x00}, {0x44, 0x2A, 0x01}, {0x35, 0x2A, 0x02}}, {{0x22, 0x05, 0x01}}, {}};
    t.signListOfGroup = {0, 1, 2, 0, 2, 2, 2, 2};
    return t;
}

CartridgeDescription Description(const GameTexts& g) {
    CartridgeDescription desc;
    desc.game = g.game;
    // The second argument goes to flags1 and the third to flags2; the area numbers are the ones
    // roomAreas refers to below.
    auto area = [&](int number, int dungeonByte, int flags) {
        AreaDesc a;
        a.record.flags1 = static_cast<uint8_t>(dungeonByte);
        a.record.flags2 = static_cast<uint8_t>(flags);
        desc.areas[number] = a;
    };
    area(0, 0x0F, 0x04);  // indoors
    area(1, 0x00, 0x01);
    area(2, 0x00, 0x02);
    area(3, 0x00, 0x81);
    area(5, 0x01, 0x08);
    area(6, 0x00, 0x18);
    area(7, 0x00, 0x21);
    // Every room starts in area 0, so a room not reassigned below counts as indoors; 2:22 and 4:11
    // have no name for that reason.
    for (auto& areas : desc.roomAreas) areas = Bytes(256, 0);
    for (int r = 0; r < 256; ++r) desc.roomAreas[0][static_cast<size_t>(r)] = 1;
    for (int r = 0; r < 256; ++r) desc.roomAreas[1][static_cast<size_t>(r)] = 3;
    // Room E0 lies in row 14, below the 14 rows of the Ages map, so its expected "Maku Tree" has
    // to come from its area and not from a cell.
    desc.roomAreas[0][0x38] = desc.roomAreas[0][0xE0] = 2;
    desc.roomAreas[0][0x30] = 6;
    desc.roomAreas[0][0x31] = 7;
    desc.roomAreas[2][0x20] = desc.roomAreas[2][0x21] = 1;
    // Area 5 has dungeon byte 1, which gives this room the name of dungeon 1.
    desc.roomAreas[4][0x10] = 5;
    desc.texts = Texts(g);
    return desc;
}

struct NameCase {
    int group, room;
    // Compared in order, and an empty list means the room must have no name at all.
    std::vector<std::string> names;  // the default first
};

std::vector<NameCase> Cases(const GameTexts& g) {
    const std::string level1 = "Level 1 Spirit's Grave";
    if (g.game == Ages)
        return {{0, 0x00, {"Lynna City"}},
                {0, 0x12, {"Yoll Graveyard", "Maku Road"}},
                {0, 0x13, {"Moblin's Keep", "Ruined Keep"}},
                {0, 0x14, {"Natzu 0", "Natzu 1", "Natzu 2"}},
                {0, 0x15, {"Shooting Gallery", "Advance Shop & Shooting Gallery"}},
                {0, 0x16, {}},
                {0, 0x38, {"Maku Tree"}},
                {0, 0xE0, {"Maku Tree"}},
                {1, 0x38, {"Maku Sprout"}},
                {1, 0x20, {PlaceText(4)}},
                {2, 0x20, {PlaceText(4)}},  // on the past map by its group's bit set
                {2, 0x21, {PlaceText(5)}},
                {2, 0x22, {}},
                {0, 0xEE, {}},
                {0, 0x30, {}},
                {0, 0x31, {}},
                {3, 0x98, {}},  // only Seasons has the room that shows cell 00
                {4, 0x10, {level1}},
                {4, 0x11, {}}};
    return {{0, 0x00, {"Lynna City"}},
            {0, 0x12, {PlaceText(5), level1}},
            {0, 0x13, {"Moblin's Keep", "Ruined Keep"}},
            {0, 0x14, {"Natzu 0", "Natzu 1", "Natzu 2"}},
            {0, 0x15, {"Shooting Gallery", "Advance Shop & Shooting Gallery"}},
            {0, 0x16, {}},
            {0, 0x40, {PlaceText(6)}},
            {0, 0xC9, {PlaceText(6)}},
            {2, 0x05, {"Maku Tree"}},
            {1, 0x12, {PlaceText(7)}},
            {1, 0x0B, {}},
            {3, 0x10, {}},
            {3, 0x98, {"Lynna City"}},  // the overworld map at cell 00, after a group 4 room
            {4, 0x10, {level1}},
            {4, 0x11, {}}};
}

class PlaceNamesBuild : public ::testing::TestWithParam<GameTexts> {};

TEST_P(PlaceNamesBuild, EveryTextDecodesAsDescribed) {
    const CartridgeDescription desc = Description(GetParam());
    const BuildResult built = BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    const TextReader texts(built.image, desc.game);
    std::vector<uint16_t> described;
    for (const auto& [group, list] : desc.texts->groups)
        for (size_t i = 0; i < list.size(); ++i) described.push_back(static_cast<uint16_t>(group << 8 | i));
    // Compares order as well as content, so the reader must list its ids as the description does,
    // with none left out or added.
    EXPECT_EQ(texts.AllIds(), described);
    for (uint16_t id : texts.AllIds()) {
        SCOPED_TRACE(TextIdName(id));
        EXPECT_EQ(texts.Decode(id), ExpectedText(*desc.texts, id >> 8, id & 0xFF));
    }
    // Literals from here on, so that a mistake shared by the reader and ExpectedText still fails.
    EXPECT_EQ(texts.Decode(0x0500), "<{symbol 05}{item 03}{player}{child}{secret 1}{secret 2}{number}▸\n{number 2}"
                                    "{substitution 0}{substitution 3}>");
    EXPECT_EQ(texts.Decode(0x0507), "Àé←→●¥·‘~ ÑŒü");
    EXPECT_EQ(texts.Offset(0x3001) / 0x4000, 0x31);  // base 2 went on into the next bank
    // Code 0x08 ends the text: only its two bytes count as stored, without the characters
    // described after it.
    EXPECT_EQ(texts.Stored(0x0502), (Bytes{0x08, 0x00}));
}

TEST_P(PlaceNamesBuild, RoomsDungeonsAndSigns) {
    const CartridgeDescription desc = Description(GetParam());
    const BuildResult built = BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const PlaceNames names(game);
    for (const NameCase& c : Cases(GetParam())) {
        SCOPED_TRACE("room " + std::to_string(c.group) + ":" + std::to_string(c.room));
        std::vector<std::string> got;
        for (const NameChoice& choice : names.Of(c.group, c.room).choices) got.push_back(choice.name);
        EXPECT_EQ(got, c.names);
    }
    if (GetParam().game == Seasons) {
        const RoomName& shown = names.Of(3, 0x98);
        EXPECT_EQ(shown.cell, 0x00);
        EXPECT_EQ(shown.decidedBy, "the room that last moved the map cursor");
        EXPECT_EQ(shown.choices.at(0).when, "when a dungeon room of group 4 last moved the map cursor");
    }
    EXPECT_EQ(names.Dungeons().at(1).floorLabels, (std::vector<std::string>{"B2F", "B1F", "1F"}));
    EXPECT_EQ(names.FloorLabel(3), "B1F");
    EXPECT_EQ(names.DungeonOfFloor(0)->name, "Maku Road");
    EXPECT_EQ(names.DungeonOfFloor(5), nullptr);
    EXPECT_EQ(names.Dungeons().at(2).name, "Wing Dungeon");
    EXPECT_EQ(std::make_pair(names.Dungeons().at(0).entranceGroup, names.Dungeons().at(0).entranceRoom),
              std::make_pair(4, 0x04));
    EXPECT_EQ(std::make_pair(names.Dungeons().at(1).entranceGroup, names.Dungeons().at(1).entranceRoom),
              std::make_pair(4, 0x24));
    // Groups 0 and 3 share a list; the first record of a place wins.
    for (int group : {0, 3}) {
        EXPECT_EQ(names.SignText(group, 0x2A, 0x35), 0x2E00);
        EXPECT_EQ(names.SignText(group, 0x2A, 0x44), 0x2E01);
        EXPECT_EQ(names.SignsIn(group, 0x2A).size(), 2u);
    }
    EXPECT_EQ(names.SignText(1, 0x05, 0x22), 0x2E01);
    EXPECT_EQ(names.SignText(2, 0x2A, 0x35), kNoSignText);
    EXPECT_EQ(names.Texts().Decode(names.SignText(0, 0x2A, 0x35)), "← West\n↓ Town");
    // Shared lists count once for each group and repeated records count too: 3 for group 0, 1 for
    // group 1 and 3 for group 3.
    EXPECT_EQ(names.Signs().size(), 7u);
}

// The lambda names each instance after its game, so a failure reads Ages or Seasons instead of a
// number.
INSTANTIATE_TEST_SUITE_P(BothGames, PlaceNamesBuild, ::testing::ValuesIn(kGames),
                         [](const auto& test) { return test.param.game == Ages ? "Ages" : "Seasons"; });

}  // namespace
}  // namespace quillot::cart

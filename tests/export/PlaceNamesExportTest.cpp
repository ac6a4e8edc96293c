// The exporter's names: `text` prints every text or the ones asked for (as
// lines or JSON with the stored bytes), `info --json` names rooms and
// dungeon planes, the contents listings name the room, and the Tiled maps'
// room objects carry a name where the room has one.

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include <nlohmann/json.hpp>
#include <regex>

#include "export/contents/ContentsListing.h"
#include "tests/cartbuilder/TextsDescription.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using cart::Chars;
using cart::TextDesc;

// Builds a small cartridge whose place names are known and checks that they come out right from
// the text, info and tmx commands and from the contents listing functions. NamedCartridge lays out
// the texts, map cells and dungeon records, and the fixture keeps the result both as bytes and as
// a file. The expected strings rest on how the texts are numbered there: the group is the high
// byte of a text id and the position in the group the low byte, so the second text of group 0x03
// is TX_0301. The tests run once for Ages and once for Seasons.
TextDesc T(std::vector<cart::TextPiece> pieces) { return TextDesc{std::move(pieces), true}; }

// The two-area cartridge with names for rooms 0 and 1 of group 0, its
// overworld outdoors (Ages decides by area flags), and dungeon 0 on floor 0.
Bytes NamedCartridge(GameId game) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(game);
    // The low seven bits of a room's area byte pick the record, so the mask must stay or a byte
    // with the top bit set would index the wrong area. Setting the flag with OR keeps the other
    // flags and does no harm when several rooms share an area.
    if (game == Ages)
        for (uint8_t area : desc.roomAreas[0]) desc.areas[area & 0x7F].record.flags2 |= 0x01;
    cart::TextsDesc texts;
    texts.dictionaries[0] = {T({Chars("Graveyard")})};
    // The three leading spaces are deliberate: the text command has to print them as stored, while
    // the dungeon's name must come out as plain "Maku Road".
    texts.groups[0x02] = {T({Chars("   Maku Road")})};
    // TX_0300 is empty and is the text that map cells holding 0 point to, which is why rooms other
    // than 0 and 1 get no name. TX_0302 ends in a reference to dictionary 0, entry 0, so it reads
    // "Yoll Graveyard" only once the reference is expanded.
    texts.groups[0x03] = {T({}), T({Chars("Lynna <City> & \"Sea\"")}), T({Chars("Yoll "), cart::Dict(0, 0)})};
    texts.groups[0x05] = {T({Chars("First"), cart::LineBreak(), Chars("Second line")}), T({Chars("→ there")})};
    // The map is square, so the table has 14 * 14 = 196 cells for Ages and 16 * 16 = 256 for
    // Seasons.
    const int width = game == Ages ? 14 : 16;
    texts.mapCells[0] = Bytes(static_cast<size_t>(width * width), 0x00);
    texts.mapCells[0][0] = 0x01;
    texts.mapCells[0][1] = 0x02;
    texts.dungeonTextIndices = Bytes(16, 0x00);
    texts.dungeonData = {{0xC9, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00}};
    texts.floorLabelTiles = {0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91};
    desc.texts = texts;
    return test::BuildTwoAreaCartridge(desc);
}

// Holds one cartridge in two forms: bytes that a test can index or attach to a GameData, and a
// file for the commands. Both must come from the same NamedCartridge call, since offsets printed
// for the file are looked up in the bytes.
class PlaceNamesExport : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        image = NamedCartridge(GetParam());
        rom = folder.File("named.gbc");
        test::WriteFile(rom, image);
    }
    test::TempFolder folder;
    Bytes image;
    std::string rom;
};

TEST_P(PlaceNamesExport, TextPrintsEveryTextOrTheOnesAsked) {
    const test::CliOutcome all = test::RunCli({"text", rom});
    EXPECT_EQ(all.status, 0) << all.err;
    // Ids come in ascending order, the empty text still gets its line, and a line break inside a
    // text prints as a backslash and an n so that one text stays on one line.
    EXPECT_EQ(all.out,
              "TX_0200\t   Maku Road\n"
              "TX_0300\t\n"
              "TX_0301\tLynna <City> & \"Sea\"\n"
              "TX_0302\tYoll Graveyard\n"
              "TX_0500\tFirst\\nSecond line\n"
              "TX_0501\t→ there\n");
    // The three spellings of an id are accepted, and the output follows the order of the
    // arguments, not that of the ids.
    const test::CliOutcome some = test::RunCli({"text", rom, "TX_0501", "0x0302", "0500"});
    EXPECT_EQ(some.out, "TX_0501\t→ there\nTX_0302\tYoll Graveyard\nTX_0500\tFirst\\nSecond line\n");

    const test::CliOutcome json = test::RunCli({"text", "--json", rom, "TX_0302"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc.at("texts").size(), 1u);
    const nlohmann::json& text = doc.at("texts")[0];
    EXPECT_EQ(text.at("id"), "TX_0302");
    EXPECT_EQ(text.at("text"), "Yoll Graveyard");
    // These are the stored bytes, not the expanded text: "Yoll " in five bytes, 02 00 for the
    // dictionary reference, and the closing 00.
    EXPECT_EQ(text.at("bytes"), "59 6F 6C 6C 20 02 00 00");
    const int64_t offset = text.at("offset");
    // The offset must lead to the stored text in the image, whose first byte is 0x59, the Y. With
    // at(), an offset outside the image throws instead of reading past the end.
    EXPECT_EQ(image.at(static_cast<size_t>(offset)), 0x59);

    // TX_6000 is well formed but this cartridge has no such text; the others have too few digits,
    // digits that are not hexadecimal, or no number.
    for (const char* bad : {"TX_6000", "030", "TX_03GG", "hello"}) {
        const test::CliOutcome refused = test::RunCli({"text", rom, bad});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find(std::string("'") + bad + "' is not a text id"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

TEST_P(PlaceNamesExport, InfoNamesRoomsAndDungeonPlanes) {
    const test::CliOutcome info = test::RunCli({"info", "--json", rom});
    ASSERT_EQ(info.status, 0) << info.err;
    const nlohmann::json doc = nlohmann::json::parse(info.out);
    // The planes of whole groups name each room as the map planes do.
    std::map<std::pair<int, int>, nlohmann::json> mapNames;
    // Planes numbered from here on cover whole groups. The loop needs the map planes to come first
    // in the listing, because they fill mapNames and the later planes are compared with it.
    const int mapPlanes = TablesFor(GetParam()).mapPlaneCount;
    for (const nlohmann::json& plane : doc.at("planes")) {
        SCOPED_TRACE(plane.at("plane").get<int>());
        const int group = plane.at("group"), floor = plane.at("floor");
        if (plane.at("plane").get<int>() >= mapPlanes) {
            EXPECT_TRUE(plane.at("dungeon").is_null());
            for (const nlohmann::json& room : plane.at("rooms")) {
                const auto named = mapNames.find({group, room.at("room").get<int>()});
                // A room that no map plane showed has nothing to be compared with and is passed
                // over.
                if (named != mapNames.end()) {
                    EXPECT_EQ(room.at("name"), named->second);
                }
            }
            continue;
        }
        // Null names are stored too, so a room without a name on its map plane must also be
        // without one on the group's plane.
        for (const nlohmann::json& room : plane.at("rooms")) mapNames[{group, room.at("room").get<int>()}] = room.at("name");
        if (floor == 0)
            EXPECT_EQ(plane.at("dungeon"), (nlohmann::json{{"index", 0}, {"name", "Maku Road"}, {"floor", "1F"}}));
        else
            EXPECT_TRUE(plane.at("dungeon").is_null());
        for (const nlohmann::json& room : plane.at("rooms")) {
            const int number = room.at("room");
            // Room 0 has cell value 1 and so TX_0301; room 1 has cell value 2 and so TX_0302.
            if (group == 0 && floor == -1 && number == 0) {
                EXPECT_EQ(room.at("name"), "Lynna <City> & \"Sea\"");
            } else if (group == 0 && floor == -1 && number == 1) {
                EXPECT_EQ(room.at("name"), "Yoll Graveyard");
            } else if (!room.at("name").is_null()) {
                EXPECT_EQ(room.at("name"), "Maku Road");  // a dungeon room
            }
        }
    }
}

TEST_P(PlaceNamesExport, ContentsAndTiledMapsNameTheRoom) {
    GameData game;
    game.Attach(image);
    RoomContents named, unnamed;
    named.group = 0;
    named.room = 1;
    unnamed.group = 0;
    unnamed.room = 2;
    const std::string text = ContentsText(game, {named, unnamed});
    // Neither room holds any contents, so only the headings show. Room 2 has an empty text and
    // gets no brackets; the JSON below leaves its name key out, where info gives null.
    EXPECT_EQ(text, "0:01 [Yoll Graveyard] \n0:02 \n");
    const nlohmann::json json = nlohmann::json::parse(ContentsJson(game, {named, unnamed}));
    EXPECT_EQ(json.at("rooms")[0].at("name"), "Yoll Graveyard");
    EXPECT_FALSE(json.at("rooms")[1].contains("name"));

    const std::string map = folder.File("plane.tmx");
    ASSERT_EQ(test::RunCli({"tmx", rom, "0", map}).status, 0);
    const std::vector<uint8_t> bytes = test::ReadFileBytes(map);
    const std::string whole(bytes.begin(), bytes.end());
    // Cuts the output down to the rooms layer, so that name properties elsewhere in the map are
    // not collected.
    const size_t layer = whole.find("<objectgroup id=\"2\" name=\"rooms\">");
    ASSERT_NE(layer, std::string::npos);
    const std::string tmx = whole.substr(layer, whole.find("</objectgroup>", layer) - layer);
    // The capture stops at the next quote, which works because quotes inside a name are written as
    // &quot;.
    const std::regex property("<property name=\"name\" value=\"([^\"]*)\"/>");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(tmx.begin(), tmx.end(), property); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    // Exactly two entries, in room order: this also proves that unnamed rooms carry no name
    // property.
    EXPECT_EQ(names, (std::vector<std::string>{"Lynna &lt;City&gt; &amp; &quot;Sea&quot;", "Yoll Graveyard"}));
}

INSTANTIATE_TEST_SUITE_P(BothGames, PlaceNamesExport, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return test.param == Ages ? "Ages" : "Seasons"; });

}  // namespace
}  // namespace quillot

// Two synthetic cartridges that differ only in their texts or in the tables
// that name places: each kind of change is one line in words (a text by its
// id, a room's name, a sign, a dungeon's name), `diff` exits 1 for it and
// gives it as data with --json, and cartridges with the same texts print
// only what the pictures and contents say.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "export/cli/CommandLine.h"
#include "export/diff/PlaceNamesDiff.h"
#include "export/diff/TextsDiff.h"
#include "tests/cartbuilder/ContentsDescription.h"
#include "tests/cartbuilder/TextsDescription.h"
#include "tests/support/CliRun.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using cart::Chars;
using cart::TextDesc;
using cart::TextsDesc;

// Builds small cartridges from a description of their texts, changes one detail at a time and
// checks what the comparison reports. Named() gives the shared starting description, Build() turns
// a description into a cartridge image, and Differences() compares two images through the library,
// while the fixture further down writes the images to disk and runs the diff command on them. The
// tests edit a fresh copy of the description and build it again rather than patching bytes.
// Expected ids, names and positions all derive from Named(), so changing it means changing the
// expectations too.
TextDesc T(std::vector<cart::TextPiece> pieces) { return TextDesc{std::move(pieces), true}; }

// Rooms 0:00 and 0:01 named by map cells 0 and 1 (TX_0301, TX_0302), the
// dungeons named TX_0200, two texts of group 05 and a sign at 35 in room
// 0:00 showing TX_2E00; group 0 only has the sign list.
TextsDesc Named() {
    TextsDesc texts;
    texts.groups[0x02] = {T({Chars("Maku Road")}), T({Chars("Spirit's Grave")})};
    // Text 0 is empty on purpose: map cells left at 0x00 give their rooms no name, which is why
    // setting cell 1 to 0x00 is reported as a name removed.
    texts.groups[0x03] = {T({}), T({Chars("Lynna City")}), T({Chars("Yoll Graveyard")})};
    texts.groups[0x05] = {T({Chars("First"), cart::LineBreak(), Chars("line")}), T({Chars("Second")})};
    texts.groups[0x2E] = {T({Chars("Welcome")}), T({Chars("Go away")})};
    texts.mapCells[0] = Bytes(14 * 14, 0x00);
    texts.mapCells[0][0] = 0x01;
    texts.mapCells[0][1] = 0x02;
    // All sixteen entries start at index 0, TX_0200, so writing 0x01 into entry 3 alone moves
    // dungeon 3 to TX_0201 and leaves the rest equal.
    texts.dungeonTextIndices = Bytes(16, 0x00);
    texts.signLists = {{cart::SignDesc{0x35, 0x00, 0x00}}, {}};
    // Group 0 uses list 0 and the seven other groups share the empty list 1, so an edit to list 0
    // shows up in group 0 only.
    texts.signListOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    return texts;
}

Bytes Build(const TextsDesc& texts) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(Ages);
    // The low seven bits of a room's area byte index the area table. Many rooms can share an area,
    // and OR-ing the bit in again changes nothing.
    for (uint8_t area : desc.roomAreas[0]) desc.areas[area & 0x7F].record.flags2 |= 0x01;  // outdoors
    desc.texts = texts;
    // Empty contents tables: what the rooms hold stays the same however the
    // texts move.
    cart::ContentsDesc contents;
    contents.chestLists = {cart::ChestListDesc{{}, true}};
    contents.mainLists = {cart::MainListDesc{{}, cart::WarpEnd::NoDefault}};
    contents.objectTables = {{}};
    desc.contents = contents;
    return test::BuildTwoAreaCartridge(desc);
}

struct Found {
    std::vector<std::string> lines;
    std::vector<TextDifference> texts;
    std::vector<PlaceDifference> places;
};

// Runs both comparisons on two images. Text lines come before place lines whatever order the edits
// were made in, and expected lists must follow that order.
Found Differences(const Bytes& original, const Bytes& modified) {
    GameData before, after;
    before.Attach(original);
    after.Attach(modified);
    // The names are built only after both images are attached, since they are constructed from
    // that game data.
    const PlaceNames was(before), is(after);
    Found found{{}, DiffTexts(was.Texts(), is.Texts()), DiffPlaceNames(was, is)};
    // A text difference is put into words by a separate function, whereas a place difference
    // already carries its line.
    for (const TextDifference& d : found.texts) found.lines.push_back(DescribeTextDifference(d));
    for (const PlaceDifference& d : found.places) found.lines.push_back(d.text);
    return found;
}

TEST(TextsDiff, EachKindOfChangeIsOneLine) {
    const Bytes original = Build(Named());
    // Ids in the expected lines are the group followed by the index: entry 1 of group 0x05 is
    // TX_0501. The case that rewrites TX_0302 expects two lines, because room 0:01 takes its name
    // from that text. Its two spaces and line break stay visible in the text's line, but fold into
    // one space in the room's name, "Yoll Woods".
    const struct Case {
        const char* name;
        std::function<void(TextsDesc&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"a text's words", [](TextsDesc& t) { t.groups[0x05][1] = T({Chars("Third")}); },
         {"text TX_0501: \"Second\" -> \"Third\""}},
        {"a line break", [](TextsDesc& t) { t.groups[0x05][0] = T({Chars("First line")}); },
         {"text TX_0500: \"First\\nline\" -> \"First line\""}},
        {"a larger table", [](TextsDesc& t) { t.groups[0x05].push_back(T({Chars("New")})); },
         {"text TX_0502 added: \"New\""}},
        {"a smaller table", [](TextsDesc& t) { t.groups[0x05].pop_back(); }, {"text TX_0501 removed: \"Second\""}},
        {"a room named by another text", [](TextsDesc& t) { t.mapCells[0][0] = 0x02; },
         {"room 0:00: name Lynna City -> Yoll Graveyard"}},
        {"a name's text", [](TextsDesc& t) { t.groups[0x03][2] = T({Chars("Yoll  "), cart::LineBreak(), Chars("Woods")}); },
         {"text TX_0302: \"Yoll Graveyard\" -> \"Yoll  \\nWoods\"", "room 0:01: name Yoll Graveyard -> Yoll Woods"}},
        {"a room given a name", [](TextsDesc& t) { t.mapCells[0][2] = 0x01; }, {"room 0:02: name added: Lynna City"}},
        {"a room's name taken", [](TextsDesc& t) { t.mapCells[0][1] = 0x00; },
         {"room 0:01: name removed: Yoll Graveyard"}},
        {"a sign's text", [](TextsDesc& t) { t.signLists[0][0].text = 0x01; },
         {"room 0:00: sign TX_2E00 \"Welcome\" -> TX_2E01 \"Go away\", at 35"}},
        {"a sign added", [](TextsDesc& t) { t.signLists[0].push_back({0x47, 0x01, 0x01}); },
         {"room 0:01: sign added: TX_2E01 \"Go away\" at 47"}},
        {"a sign removed", [](TextsDesc& t) { t.signLists[0].clear(); },
         {"room 0:00: sign removed: TX_2E00 \"Welcome\" at 35"}},
        {"a dungeon's name", [](TextsDesc& t) { t.dungeonTextIndices[3] = 0x01; },
         {"dungeon 3: name Maku Road -> Spirit's Grave"}},
    };
    // Comparing an image with itself must give nothing, otherwise lines unrelated to the edit
    // could appear in the cases below.
    EXPECT_TRUE(Differences(original, original).lines.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new description, so edits don't pile up from one case to the
        // next.
        TextsDesc changed = Named();
        c.change(changed);
        // Whole lists are compared, so an extra, missing or reordered line fails the case.
        EXPECT_EQ(Differences(original, Build(changed)).lines, c.lines);
    }
}

// What each difference gives as data: the sides, the change, the place.
TEST(TextsDiff, EachDifferenceCarriesItsSides) {
    TextsDesc changed = Named();
    changed.groups[0x05].pop_back();
    changed.mapCells[0][2] = 0x01;
    changed.signLists[0][0].text = 0x01;
    changed.dungeonTextIndices[3] = 0x01;
    const Found found = Differences(Build(Named()), Build(changed));
    // Stops the test here if the count is wrong, as the next lines index into the list.
    ASSERT_EQ(found.texts.size(), 1u);
    EXPECT_EQ(found.texts[0].id, 0x0501);
    EXPECT_EQ(found.texts[0].change, ContentChange::Removed);
    EXPECT_EQ(found.texts[0].before, "Second");
    EXPECT_FALSE(found.texts[0].after);

    // Room 0:00's sign, room 0:02's name, the dungeon.
    ASSERT_EQ(found.places.size(), 3u);
    // The name is second although its cell was edited before the sign: room 0 is reported ahead of
    // room 2, and the dungeon follows the rooms.
    const PlaceDifference& name = found.places[1];
    EXPECT_EQ(name.entry, PlaceEntry::RoomName);
    EXPECT_EQ(name.change, ContentChange::Added);
    EXPECT_EQ(name.group, 0);
    EXPECT_EQ(name.room, 2);
    EXPECT_TRUE(name.before.is_null());
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(name.after, (nlohmann::ordered_json{{"name", "Lynna City"}}));
    // A room's name has no position within the room, which is given as -1.
    EXPECT_EQ(name.yx, -1);
    const PlaceDifference& sign = found.places[0];
    EXPECT_EQ(sign.entry, PlaceEntry::Sign);
    EXPECT_EQ(sign.change, ContentChange::Changed);
    EXPECT_EQ(sign.room, 0);
    EXPECT_EQ(sign.yx, 0x35);
    EXPECT_EQ(sign.before, (nlohmann::ordered_json{{"yx", 0x35}, {"id", "TX_2E00"}, {"text", "Welcome"}}));
    EXPECT_EQ(sign.after, (nlohmann::ordered_json{{"yx", 0x35}, {"id", "TX_2E01"}, {"text", "Go away"}}));
    const PlaceDifference& dungeon = found.places[2];
    EXPECT_EQ(dungeon.entry, PlaceEntry::DungeonName);
    EXPECT_EQ(dungeon.dungeon, 3);
    EXPECT_EQ(dungeon.before, (nlohmann::ordered_json{{"id", "TX_0200"}, {"name", "Maku Road"}}));
    EXPECT_EQ(dungeon.after, (nlohmann::ordered_json{{"id", "TX_0201"}, {"name", "Spirit's Grave"}}));
}

class TextsDiffCommand : public ::testing::Test {
protected:
    void SetUp() override {
        originalPath = folder.File("original.gbc");
        test::WriteFile(originalPath, Build(Named()));
    }
    // Applies the edit to a fresh description and returns the path of the written image. The file
    // name is fixed, so a second call in the same test overwrites the first image.
    std::string Modified(const std::function<void(TextsDesc&)>& change) {
        TextsDesc texts = Named();
        change(texts);
        const std::string path = folder.File("modified.gbc");
        test::WriteFile(path, Build(texts));
        return path;
    }
    test::TempFolder folder;
    std::string originalPath;
};

TEST_F(TextsDiffCommand, OnlyTextsDifferExitsOne) {
    const std::string modified = Modified([](TextsDesc& t) {
        t.groups[0x05][1] = T({Chars("Third")});
        t.mapCells[0][1] = 0x00;
    });
    // The last argument is the start of the picture names: "d" would lead to d00.png, the file
    // checked for below.
    const test::CliOutcome run = test::RunCli({"diff", originalPath, modified, folder.File("d")});
    EXPECT_EQ(run.status, cli::kDiffDifferent);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "text TX_0501: \"Second\" -> \"Third\"\nroom 0:01: name removed: Yoll Graveyard\n");
    // Nothing looks different: no picture.
    EXPECT_FALSE(std::filesystem::exists(folder.File("d00.png")));

    const test::CliOutcome same = test::RunCli({"diff", originalPath, originalPath, folder.File("d")});
    EXPECT_EQ(same.status, cli::kDiffSame);
    EXPECT_EQ(same.out, "");
}

TEST_F(TextsDiffCommand, JsonGivesEveryDifferenceAsData) {
    const std::string modified = Modified([](TextsDesc& t) {
        t.groups[0x05].push_back(T({Chars("New")}));
        t.signLists[0].clear();
    });
    const test::CliOutcome run = test::RunCli({"diff", "--json", originalPath, modified, folder.File("d")});
    // Stops before parsing if the command failed, and shows its error output instead.
    ASSERT_EQ(run.status, cli::kDiffDifferent) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    // Kinds without differences are still present as empty arrays; at() would throw if the key
    // were absent.
    EXPECT_EQ(doc.at("rooms"), nlohmann::json::array());
    EXPECT_EQ(doc.at("contents"), nlohmann::json::array());
    EXPECT_EQ(doc.at("texts"), nlohmann::json::parse(R"([{"id": "TX_0502", "change": "added",
        "text": "text TX_0502 added: \"New\"", "before": null, "after": "New"}])"));
    // The position is a plain number in the data, 53, but two hex digits in the line of words, 35.
    EXPECT_EQ(doc.at("places"), nlohmann::json::parse(R"([{"entry": "sign", "group": 0, "room": 0, "yx": 53,
        "change": "removed", "text": "room 0:00: sign removed: TX_2E00 \"Welcome\" at 35",
        "before": {"yx": 53, "id": "TX_2E00", "text": "Welcome"}, "after": null}])"));

    // With --json, equal cartridges still print a document, where the plain form prints nothing.
    const test::CliOutcome same = test::RunCli({"diff", "--json", originalPath, originalPath, folder.File("d")});
    EXPECT_EQ(same.status, cli::kDiffSame);
    const nlohmann::json none = nlohmann::json::parse(same.out);
    EXPECT_EQ(none.at("texts"), nlohmann::json::array());
    EXPECT_EQ(none.at("places"), nlohmann::json::array());
}

}  // namespace
}  // namespace quillot

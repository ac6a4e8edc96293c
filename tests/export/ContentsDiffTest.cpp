// Two synthetic cartridges that differ only in what one room holds: each
// kind of change to a chest, a warp or an object is one line in the
// contents listing's words (its names: treasure 34:00 is "Gasha Seed (1)"),
// `diff` exits 1 for it, gives it as data with
// --json and marks the room in the contents' own colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"
#include "export/diff/CartridgeDiff.h"
#include "export/pictures/ContentMarkers.h"
#include "export/diff/ContentsDiff.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomFacts.h"
#include "export/cli/CommandLine.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot {
namespace {

using namespace cart;

// Points at an entry of a group's destination list: To(0, 1) is destinations[0][1], which is room
// 0:29 at 66. The third field stays 0.
WarpTargetDesc To(uint8_t group, uint8_t index) { return {group, index, 0}; }

// The two-area cartridge's rooms, with contents: room 0:51 holds a chest of
// 30 rupees at 49, a screen warp and a villager; room 0:52 a warp tile at
// 21. Every other group has empty lists.
CartridgeDescription OneRoomOfEach() {
    CartridgeDescription desc = test::TwoAreaDescription(Ages);
    ContentsDesc c;
    // A chest is given as position, room, treasure and subid. The second list is empty and serves
    // groups 1 to 7, so only group 0 has a chest.
    c.chestLists = {ChestListDesc{{{0x49, 0x51, 0x28, 0x04}}, true}, ChestListDesc{{}, true}};
    c.chestListOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    TreasureDesc rupees;
    rupees.collectionMode = 0xE;  // rupees, the amount from the value table
    // The subid picks the parameter: the chest's subid 4 gives Param(7), listed as 30 rupees, and
    // subid 3 gives Param(3), listed as 5. The "chest amount" case relies on both.
    rupees.bySubid = {Param(0), Param(1), Param(2), Param(3), Param(7)};
    c.treasures[0x28] = rupees;
    // Defined although no chest holds it yet, so that cases can swap treasure 34 in and get a name
    // for it.
    c.treasures[0x34].record = Param(0);
    c.destinations[0] = {{0x28, 0x55, 0, 1}, {0x29, 0x66, 0, 1}};
    c.positionLists = {PositionListDesc{{{0x21, To(0, 1)}}, WarpEnd::Default}};
    // Room 0:51 warps as a whole screen to the first destination. Room 0:52 goes through a pointer
    // to the position list above, which holds the warp tile.
    c.mainLists = {MainListDesc{{{MainWarpDesc::Screen, 0x51, 0, To(0, 0), 0}, {MainWarpDesc::Pointer, 0x52, 0, {}, 0}},
                                WarpEnd::NoDefault},
                   MainListDesc{{}, WarpEnd::NoDefault}};
    c.mainListOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    // One op with one object: its four bytes are id, subid, y and x.
    c.objectStreams = {ObjectStreamDesc{{Op(0xF2, {}, {{0x3A, 0x00, 0x48, 0x48}})}, 0xFF}};
    // Room 0:51 uses stream 0. The empty second table is the one the other groups share.
    c.objectTables = {{{0x51, 0}}, {}};
    c.objectTableOfGroup = {0, 1, 1, 1, 1, 1, 1, 1};
    desc.contents = c;
    return desc;
}

// A description that cannot be built is reported here with the builder's own message, ahead of the
// confusing differences it would cause later.
Bytes Build(const CartridgeDescription& desc) {
    const BuildResult built = BuildCartridge(desc);
    EXPECT_TRUE(built.Ok()) << built.error;
    return built.image;
}

// Each image gets a model of its own. The order matters: swapping the arguments would turn an
// added entry into a removed one.
std::vector<ContentDifference> Differences(const Bytes& original, const Bytes& modified) {
    GameData before, after;
    before.Attach(original);
    after.Attach(modified);
    return DiffAllContents(before, after);
}

// Returns a reference into the description, so the cases can edit the villager's bytes in place:
// [1] is the subid, [2] the y. It takes the first op, so it finds the villager only while no other
// op stands before it.
std::vector<uint8_t>& Entry(ContentsDesc& c) { return c.objectStreams[0].ops[0].entries[0]; }

TEST(ContentsDiff, EachKindOfChangeIsOneLine) {
    const CartridgeDescription base = OneRoomOfEach();
    const Bytes original = Build(base);
    // Each case edits one thing in a copy of the base cartridge and names the one line, entry type
    // and kind of change that must come out.
    const struct Case {
        const char* name;
        std::function<void(ContentsDesc&)> change;
        ContentEntry entry;
        ContentChange kind;
        const char* line;
    } cases[] = {
        {"chest treasure", [](ContentsDesc& c) { c.chestLists[0].chests[0].treasure = 0x34; },
         ContentEntry::Chest, ContentChange::Changed, "room 0:51: chest Rupees (30) -> Gasha Seed (1)"},
        {"chest amount", [](ContentsDesc& c) { c.chestLists[0].chests[0].subid = 3; }, ContentEntry::Chest,
         ContentChange::Changed, "room 0:51: chest Rupees (30) -> Rupees (5)"},
        {"chest moved", [](ContentsDesc& c) { c.chestLists[0].chests[0].yx = 0x57; }, ContentEntry::Chest,
         ContentChange::Moved, "room 0:51: chest Rupees (30) moved from 49 to 57"},
        {"chest moved and changed",
         [](ContentsDesc& c) {
             // Position and treasure both change, which must count as one changed chest, neither
             // as a move nor as a removal with an addition. The line then gives both places.
             c.chestLists[0].chests[0].yx = 0x57;
             c.chestLists[0].chests[0].treasure = 0x34;
         },
         ContentEntry::Chest, ContentChange::Changed, "room 0:51: chest Rupees (30) at 49 -> Gasha Seed (1) at 57"},
        {"chest added", [](ContentsDesc& c) { c.chestLists[0].chests.push_back({0x33, 0x53, 0x34, 0x00}); },
         ContentEntry::Chest, ContentChange::Added, "room 0:53: chest added: Gasha Seed (1) at 33"},
        {"chest removed", [](ContentsDesc& c) { c.chestLists[0].chests.clear(); }, ContentEntry::Chest,
         ContentChange::Removed, "room 0:51: chest removed: Rupees (30) at 49"},
        {"warp destination", [](ContentsDesc& c) { c.destinations[0][0].room = 0x30; }, ContentEntry::Warp,
         ContentChange::Changed,
         "room 0:51: warp screen to room 0:28 at 55, transition 1 -> to room 0:30 at 55, transition 1"},
        {"warp tile moved", [](ContentsDesc& c) { c.positionLists[0].warps[0].yx = 0x22; }, ContentEntry::Warp,
         ContentChange::Moved, "room 0:52: warp position (default) to room 0:29 at 66, transition 1 moved from 21 to 22"},
        {"warp added",
         [](ContentsDesc& c) { c.mainLists[0].warps.push_back({MainWarpDesc::Screen, 0x53, 0, To(0, 1), 0}); },
         ContentEntry::Warp, ContentChange::Added, "room 0:53: warp screen added: to room 0:29 at 66, transition 1"},
        {"warp removed", [](ContentsDesc& c) { c.mainLists[0].warps.erase(c.mainLists[0].warps.begin()); },
         ContentEntry::Warp, ContentChange::Removed, "room 0:51: warp screen removed: to room 0:28 at 55, transition 1"},
        {"object moved", [](ContentsDesc& c) { Entry(c)[2] = 0x58; }, ContentEntry::Object, ContentChange::Moved,
         "room 0:51: interaction 3A:00 Male Villager moved from 48,48 to 58,48"},
        {"object changed", [](ContentsDesc& c) { Entry(c)[1] = 0x01; }, ContentEntry::Object,
         ContentChange::Changed, "room 0:51: interaction 3A:00 Male Villager -> 3A:01 Male Villager, at 48,48"},
        {"object given a condition",
         [](ContentsDesc& c) { c.objectStreams[0].ops.insert(c.objectStreams[0].ops.begin(), Op(0xF0, {0x01})); },
         ContentEntry::Object, ContentChange::Changed,
         "room 0:51: interaction 3A:00 Male Villager -> 3A:00 Male Villager (condition 01), at 48,48"},
        {"object added",
         [](ContentsDesc& c) { c.objectStreams[0].ops.push_back(Op(0xF7, {0x00}, {{0x48, 0x01, 0x38, 0x28}})); },
         ContentEntry::Object, ContentChange::Added, "room 0:51: enemy added: 48:01 Sword Darknut at 38,28"},
        {"object removed", [](ContentsDesc& c) { c.objectStreams[0].ops.clear(); }, ContentEntry::Object,
         ContentChange::Removed, "room 0:51: interaction removed: 3A:00 Male Villager at 48,48"},
    };
    // The same image twice must give nothing, otherwise the single differences below would prove
    // little.
    EXPECT_TRUE(Differences(original, original).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that edits do not add up from one to the next.
        CartridgeDescription changed = base;
        c.change(*changed.contents);
        const std::vector<ContentDifference> differences = Differences(original, Build(changed));
        // Stops the test here if the count is wrong, because the checks below read the first
        // difference.
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(DescribeContentDifference(differences[0]), c.line);
        EXPECT_EQ(differences[0].entry, c.entry);
        EXPECT_EQ(differences[0].change, c.kind);
        // An added entry has no earlier state and a removed one no later state. For a moved or
        // changed entry both sides must be present.
        EXPECT_EQ(differences[0].before.is_null(), c.kind == ContentChange::Added);
        EXPECT_EQ(differences[0].after.is_null(), c.kind == ContentChange::Removed);
    }
}

TEST(ContentsDiff, AnEntryInsertedBeforeOthersLeavesThemAlone) {
    CartridgeDescription changed = OneRoomOfEach();
    std::vector<Bytes>& entries = changed.contents->objectStreams[0].ops[0].entries;
    // The new villager has the same id and subid as the old one and pushes it from place 0 to
    // place 1. Comparing the lists place by place would report the old one as changed or moved;
    // only the newcomer at 18,18 may be listed.
    entries.insert(entries.begin(), Bytes{0x3A, 0x00, 0x18, 0x18});
    const std::vector<ContentDifference> differences = Differences(Build(OneRoomOfEach()), Build(changed));
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(DescribeContentDifference(differences[0]), "room 0:51: interaction added: 3A:00 Male Villager at 18,18");
}

// Writes two cartridges that differ only in the treasure of the chest in room 0:51, for whole runs
// of the diff command. SetUp also collects the planes on which that room appears, since the
// command reports the room once for each of them.
class ContentsDiffCommand : public ::testing::Test {
protected:
    void SetUp() override {
        original = Build(OneRoomOfEach());
        CartridgeDescription desc = OneRoomOfEach();
        desc.contents->chestLists[0].chests[0].treasure = 0x34;
        modified = Build(desc);
        originalPath = folder.File("original.gbc");
        modifiedPath = folder.File("modified.gbc");
        test::WriteFile(originalPath, original);
        test::WriteFile(modifiedPath, modified);
        // The model holds the modified cartridge, because the picture test draws its expected
        // pixels from it.
        game.Attach(modified);
        // Every plane that shows room 0:51.
        for (int p = 0; p < game.PlaneCount(); ++p) {
            // Other groups have a room 51 too, and theirs did not change, so planes that do not
            // show group 0 are passed over.
            if (PlaneVariantGroup(game, p, false) != 0) continue;
            for (const RoomFacts& room : PlaneRooms(game, p))
                if (room.room == 0x51) shown.push_back({p, room});
        }
        // The tests read shown[0]. A fatal failure in SetUp keeps the test body from running, so
        // they never meet an empty list.
        ASSERT_FALSE(shown.empty());
    }

    test::TempFolder folder;
    Bytes original, modified;
    std::string originalPath, modifiedPath;
    GameData game;
    // Plane number with the room's place on it, planes in ascending order, which is also the order
    // the command's output is checked in.
    std::vector<std::pair<int, RoomFacts>> shown;
};

TEST_F(ContentsDiffCommand, OnlyContentsDifferExitsOne) {
    const test::CliOutcome run = test::RunCli({"diff", originalPath, modifiedPath, folder.File("d")});
    EXPECT_EQ(run.status, cli::kDiffDifferent);
    EXPECT_EQ(run.err, "");
    // The room gets a line for every plane that shows it, while the chest itself is described only
    // once, after them.
    std::string expected;
    for (const auto& [plane, room] : shown)
        expected += "plane " + std::to_string(plane) + ", x " + std::to_string(room.x) + ", y " +
                    std::to_string(room.y) + ", room 0x51: contents\n";
    expected += "room 0:51: chest Rupees (30) -> Gasha Seed (1)\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(ContentsDiffCommand, JsonGivesEveryDifferenceAsData) {
    const test::CliOutcome run = test::RunCli({"diff", "--json", originalPath, modifiedPath, folder.File("d")});
    ASSERT_EQ(run.status, cli::kDiffDifferent) << run.err;
    // Parsing throws unless the whole output is one JSON document, so stray text on standard
    // output fails the test.
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["variant"], "Ages");
    ASSERT_EQ(doc["rooms"].size(), shown.size());
    EXPECT_EQ(doc["rooms"][0]["plane"], shown[0].first);
    // Room numbers are JSON numbers, not hexadecimal text: 0x51 is written as 81.
    EXPECT_EQ(doc["rooms"][0]["room"], 0x51);
    EXPECT_EQ(doc["rooms"][0]["changes"], nlohmann::json::array({"contents"}));
    ASSERT_EQ(doc["contents"].size(), 1u);
    const nlohmann::json& d = doc["contents"][0];
    EXPECT_EQ(d["group"], 0);
    EXPECT_EQ(d["room"], 0x51);
    EXPECT_EQ(d["entry"], "chest");
    EXPECT_EQ(d["change"], "changed");
    // The text leaves out the "room 0:51: " of the plain listing, as group and room are fields of
    // their own.
    EXPECT_EQ(d["text"], "chest Rupees (30) -> Gasha Seed (1)");
    EXPECT_EQ(d["before"]["treasure"], 0x28);
    EXPECT_EQ(d["before"]["name"], "Rupees (30)");
    EXPECT_EQ(d["after"]["treasure"], 0x34);
    // The position is given although only the treasure changed, so each side describes the whole
    // chest.
    EXPECT_EQ(d["after"]["yx"], 0x49);

    // A cartridge compared with itself still has to print a valid document, with an empty list of
    // contents.
    const test::CliOutcome same = test::RunCli({"diff", "--json", originalPath, originalPath, folder.File("s")});
    EXPECT_EQ(same.status, cli::kDiffSame);
    EXPECT_EQ(nlohmann::json::parse(same.out)["contents"].size(), 0u);
}

TEST_F(ContentsDiffCommand, ThePictureOutlinesTheRoomInTheContentsColour) {
    ASSERT_EQ(test::RunCli({"diff", originalPath, modifiedPath, folder.File("d")}).status, cli::kDiffDifferent);
    // Any plane showing the room would do; the first is always there.
    const int plane = shown[0].first;
    const RoomFacts& room = shown[0].second;
    const RgbImage drawn = ComposePlane(game, plane);
    test::PngContents png;
    std::string error;
    ASSERT_TRUE(test::ReadPng(PlaneFileName(folder.File("d"), plane), png, error)) << error;
    // The pixel offsets below step by the PNG's width, so it must match the drawn plane before any
    // pixel is read.
    ASSERT_EQ(png.width, static_cast<uint32_t>(drawn.Width()));
    const PlaneSize size = game.PlaneDimensions(plane);
    // A metatile is 16 pixels on a side, so these are the room's width and height in pixels.
    const int w = size.metatilesAcross * 16, h = size.metatilesDown * 16;
    int outline = 0;
    for (int py = 0; py < drawn.Height(); ++py)
        for (int px = 0; px < drawn.Width(); ++px) {
            const size_t at = (static_cast<size_t>(py) * png.width + static_cast<size_t>(px)) * 3;
            // Puts red in the lowest byte, the way RgbImage holds a pixel, so the two can be
            // compared as numbers.
            const uint32_t colour = png.pixels[at] | png.pixels[at + 1] << 8 | png.pixels[at + 2] << 16;
            // Counted from the room's top left corner, so pixels to the left of it or above it
            // come out negative.
            const int x = px - room.x * w, y = py - room.y * h;
            const bool inRoom = x >= 0 && y >= 0 && x < w && y < h;
            // The outline lies inside the room, kOutlineWidth pixels deep along each side, and so
            // covers nothing of the neighbouring rooms.
            const bool edge = inRoom && (x < kOutlineWidth || y < kOutlineWidth || x >= w - kOutlineWidth ||
                                         y >= h - kOutlineWidth);
            // Three kinds of pixel: the outline in the contents colour, the rest of the room as
            // drawn, and everything outside it dimmed.
            const uint32_t expected = edge ? kContentsOutline : inRoom ? drawn.At(px, py) : Dimmed(drawn.At(px, py));
            // Stops at the first wrong pixel; otherwise one shifted outline would print thousands
            // of failures.
            ASSERT_EQ(colour, expected) << px << "," << py;
            outline += edge;
        }
    // Two strips along the width and two along the height count each corner square twice, so four
    // squares are taken off. For a room of 160 x 128 and an outline 2 wide that is 1152 - 16 =
    // 1136. The sum holds only if the whole room lies within the picture.
    EXPECT_EQ(outline, 2 * kOutlineWidth * (w + h) - 4 * kOutlineWidth * kOutlineWidth);
    // With equal colours, a room whose contents alone differ could not be told from one outlined
    // in kChangedOutline.
    EXPECT_NE(kContentsOutline, kChangedOutline);
}

}  // namespace
}  // namespace quillot

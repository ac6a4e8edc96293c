// quillot-export atlas: the folder's files, the tiles put back together are
// the plane export's pixels at level 0 and its halves below, each distinct
// tile is one file, every name the data scripts use exists, and the files
// are the same whatever the thread count. The page itself is driven in a
// browser by tests/web.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "export/atlas/Atlas.h"
#include "export/atlas/AtlasTiles.h"
#include "export/batch/FileNaming.h"
#include "export/cli/CommandLine.h"
#include "export/contents/EntryWords.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomFacts.h"
#include "model/GameData.h"
#include "model/RoomContents.h"
#include "model/RoomPlaces.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The object a data script hands to the page.
Json ScriptData(const std::string& path, const std::string& call) {
    std::string text = ReadText(path);
    const size_t start = text.find(call);
    EXPECT_NE(start, std::string::npos) << path;
    // EXPECT_NE records a failure but lets the function run on, so this return keeps npos out of
    // the sum below, where adding the call's length would wrap round to a small offset and parse
    // from the wrong place. The caller then gets a null value.
    if (start == std::string::npos) return Json();
    // Past the call's opening: the object, then ");" or ";".
    while (!text.empty() && (text.back() == '\n' || text.back() == ';')) text.pop_back();
    // Only a call ending in "(", such as ".planes.push(", leaves a closing bracket behind the
    // object; the assignments ".info = " and "] = " do not. The bracket stands before the
    // semicolon, so it can only be removed after the loop above. These cuts shorten the text at
    // its end, so the start found earlier still holds.
    if (call.back() == '(' && !text.empty() && text.back() == ')') text.pop_back();
    return Json::parse(text.substr(start + call.size()));
}

// A decoded tile as picture pixels (red in bits 0-7).
RgbImage ReadTile(const std::string& path) {
    test::PngContents png;
    std::string error;
    EXPECT_TRUE(test::ReadPng(path, png, error)) << path << ": " << error;
    RgbImage tile(static_cast<int>(png.width), static_cast<int>(png.height));
    // A failed read does not stop the function, so the test for empty pixels keeps the loop from
    // indexing into nothing.
    for (size_t i = 0; i < tile.Pixels().size() && !png.pixels.empty(); ++i) {
        // PNG colour type 2 stores three bytes for each pixel. Otherwise a pixel is taken as an
        // index into a palette of three-byte colours: index 5 reads palette bytes 15, 16 and 17.
        const uint8_t* rgb = png.colourType == 2 ? &png.pixels[3 * i] : &png.palette[3 * size_t(png.pixels[i])];
        // Row(0) is indexed across the whole picture, which relies on the rows lying one after
        // another without gaps. The bytes 12, 34, 56 (hex) become 0x563412, and the top byte stays
        // zero, so tiles compare equal only to pictures whose top byte is clear too.
        tile.Row(0)[i] = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
    }
    return tile;
}

// Maps each file's path to its bytes. The paths are relative to the folder and use forward
// slashes, so exports into two different folders can be compared directly, and the map's sorting
// removes any effect of the order in which the directory is walked.
std::map<std::string, std::vector<uint8_t>> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = test::ReadFileBytes(entry.path().string());
    return files;
}

TEST(AtlasTiles, HalvingTakesTheMeanOfEachBlock) {
    // Each channel is averaged by itself. In the first case every channel has one 0xFF among four
    // pixels, and 255 / 4 = 63.75 rounds to 0x40. In the 3 by 1 case 0 and 1 average to 0.5, which
    // rounds up to 1, while the last column stands alone and keeps 0xF0. The 1 by 3 case also
    // shows that the top byte is dropped: 0x10 and 0x20 give 0x18 with nothing above it.
    const struct Case {
        int width, height;
        std::vector<uint32_t> pixels;
        int halfWidth, halfHeight;
        std::vector<uint32_t> half;
    } cases[] = {
        {2, 2, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000}, 1, 1, {0x404040}},
        {2, 1, {0x102030, 0x304050}, 1, 1, {0x203040}},
        // Odd edges take what is there; halves round to nearest.
        {3, 1, {0x000000, 0x000001, 0x0000F0}, 2, 1, {0x000001, 0x0000F0}},
        {1, 3, {0xFF000010, 0x20, 0x30}, 1, 2, {0x18, 0x30}},
        {0, 0, {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        RgbImage picture(c.width, c.height);
        for (size_t i = 0; i < c.pixels.size(); ++i) picture.Row(0)[i] = c.pixels[i];
        const RgbImage half = HalvePicture(picture);
        EXPECT_EQ(half.Width(), c.halfWidth);
        EXPECT_EQ(half.Height(), c.halfHeight);
        EXPECT_EQ(half.Pixels(), c.half);
    }
}

TEST(AtlasTiles, TilesPastTheEdgeAreOutside) {
    RgbImage picture(300, 10);
    picture.Fill(0xFF123456);
    // Tile 1 starts at x = 256, so only 300 - 256 = 44 of its columns lie in the picture: x = 43
    // is the last one inside and x = 44 the first outside. The fill has its top byte set, and the
    // cut tile must come back without it.
    const RgbImage second = CutTile(picture, 1, 0);
    EXPECT_EQ(second.Width(), kAtlasTileSize);
    EXPECT_EQ(second.At(0, 0), 0x123456u);
    EXPECT_EQ(second.At(43, 9), 0x123456u);
    EXPECT_EQ(second.At(44, 9), kAtlasOutside);
    EXPECT_EQ(second.At(0, 10), kAtlasOutside);
    // A tile wholly beyond the picture may be asked for and still has full size, with every pixel
    // set to the outside value.
    EXPECT_EQ(CutTile(picture, 5, 5).Pixels(), std::vector<uint32_t>(256 * 256, kAtlasOutside));
    // The count rounds up, so a single pixel past 256 needs a second tile, and an empty length
    // needs none.
    EXPECT_EQ(TileCount(0), 0);
    EXPECT_EQ(TileCount(256), 1);
    EXPECT_EQ(TileCount(257), 2);
}

// A name claimed again is checked against the pixels it was claimed for:
// the same pixels are the same tile, others a clash, never a shared file.
TEST(AtlasTiles, ClaimsCheckThePixels) {
    RgbImage sea(kAtlasTileSize, kAtlasTileSize), busy(kAtlasTileSize, kAtlasTileSize);
    sea.Fill(0x2040C0);
    // The remainders take all 300 values from 0 to 299, and multiplying by an odd number keeps
    // them distinct in the low 24 bits, so the tile has 300 colours. From 255 upwards the product
    // also spills into the top byte, which is no part of the colour.
    for (int y = 0; y < busy.Height(); ++y)
        for (int x = 0; x < busy.Width(); ++x) busy.At(x, y) = static_cast<uint32_t>((x * 7 + y * 13) % 300) * 0x010203u;
    RgbImage seaAgain = sea;
    seaAgain.At(9, 9) |= 0xFF000000;  // bits that are no colour
    RgbImage busyAgain = busy;
    RgbImage busyChanged = busy;
    // One bit of one channel changes, in the very last pixel, so a comparison that stops early or
    // samples the tile would miss it.
    busyChanged.At(255, 255) ^= 0x000100;
    // The rows hold references to the pictures above, not copies, so those pictures must not be
    // changed once the table is in use.
    const struct {
        const char* name;
        const RgbImage& tile;
        TileClaims::Outcome outcome;
    } claims[] = {
        {"a", sea, TileClaims::Outcome::First},
        {"a", seaAgain, TileClaims::Outcome::Again},
        {"b", busy, TileClaims::Outcome::First},  // over 256 colours
        {"b", busyAgain, TileClaims::Outcome::Again},
        {"b", busyChanged, TileClaims::Outcome::Clash},
        {"a", busy, TileClaims::Outcome::Clash},
        {"c", busyChanged, TileClaims::Outcome::First},
    };
    // One object takes all the claims, so the order of the rows matters: a name's later rows are
    // judged against its first. The last row shows that claims go by name: pixels that clashed
    // under "b" are a first claim under "c".
    TileClaims claimed;
    for (const auto& c : claims) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(claimed.Claim(c.name, c.tile, TileColoursOf(c.tile)), c.outcome);
    }
}

TEST(AtlasTiles, NamesFollowThePixels) {
    RgbImage a(kAtlasTileSize, kAtlasTileSize), b(kAtlasTileSize, kAtlasTileSize);
    a.Fill(0x808080);
    b.Fill(0xFF808080);  // the same colours
    EXPECT_EQ(TileName(a), TileName(b));
    EXPECT_EQ(TileName(a).size(), 32u);
    b.At(255, 255) = 0x808081;
    EXPECT_NE(TileName(a), TileName(b));
    // The two tiles now differ only in which channel of the last pixel holds 0x81: blue here, red
    // in the other. The name must therefore depend on the order of the channels, not just on their
    // values.
    a.At(255, 255) = 0x818080;
    EXPECT_NE(TileName(a), TileName(b));
}

// A build without the GUI may have no atlas (no Leaflet): its command then
// fails before it writes anything.
TEST(AtlasLeftOut, CommandSaysSoAndWritesNothing) {
    // The reverse of the check in the Atlas fixture: in any one build either this test or those
    // tests are skipped.
    if (AtlasInThisBuild()) GTEST_SKIP() << "this build carries the atlas";
    test::TempFolder folder;
    const std::string rom = folder.File("fixture.gbc");
    const Bytes image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages));
    test::WriteFile(rom, image);
    const test::CliOutcome run = test::RunCli({"atlas", rom, folder.File("atlas")});
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_EQ(run.err, "quillot-export: the atlas is not in this build: it was built without Leaflet (libjs-leaflet)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("atlas")));
    // The export function is called directly as well, since the command could refuse by itself and
    // hide a function that still creates the folder.
    GameData game;
    game.Attach(image);
    EXPECT_FALSE(ExportAtlas(game, folder.File("atlas")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("atlas")));
}

class Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp returns from it at once and keeps the test body from running, so
        // no test sees the fixture half prepared.
        if (!AtlasInThisBuild()) GTEST_SKIP() << "this build has no atlas (no Leaflet)";
        image = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages));
        rom = folder.File("fixture.gbc");
        // The command reads the image from this file while the game model is attached to the same
        // bytes, so the tests can work out what to expect from the model and compare it with what
        // the command wrote.
        test::WriteFile(rom, image);
        game.Attach(image);
    }
    std::string Dir(const std::string& name) const { return folder.File(name); }

    test::TempFolder folder;
    Bytes image;
    std::string rom;
    GameData game;
};

TEST_F(Atlas, TilesAreThePlanePictureAtEveryLevel) {
    const test::CliOutcome run = test::RunCli({"atlas", rom, Dir("atlas")});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    const std::string dir = Dir("atlas") + "/";
    for (const std::string name : {"index.html", "atlas.js", "atlas.css", "leaflet/leaflet.js",
                                   "leaflet/leaflet.css", "data/atlas.js"})
        EXPECT_TRUE(fs::is_regular_file(dir + name)) << name;

    const Json info = ScriptData(dir + "data/atlas.js", ".info = ");
    EXPECT_EQ(info["title"], "ZELDA NAYRU (Ages)");
    EXPECT_EQ(info["planeCount"], game.PlaneCount());

    // The set gathers each tile name in use, and the counter every use by the planes' own levels.
    // Comparing the two at the end shows whether tiles are shared.
    std::set<std::string> named;
    size_t references = 0;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const Json plane = ScriptData(dir + AtlasPlaneDataName(p), ".planes.push(");
        ASSERT_EQ(plane["plane"], p);
        const PlaneSize size = game.PlaneDimensions(p);
        EXPECT_EQ(plane["across"], size.roomsAcross);
        EXPECT_EQ(plane["down"], size.roomsDown);
        EXPECT_EQ(plane["roomWidth"], size.metatilesAcross * 16);
        EXPECT_EQ(plane["roomHeight"], size.metatilesDown * 16);
        const std::vector<RoomFacts> facts = PlaneRooms(game, p);
        // The room lists run in parallel: entry r of each describes the same room, in the order
        // PlaneRooms gives. The sizes must agree before the loop indexes them, hence ASSERT.
        ASSERT_EQ(plane["rooms"]["room"].size(), facts.size());
        for (size_t r = 0; r < facts.size(); ++r) {
            EXPECT_EQ(plane["rooms"]["room"][r], facts[r].room);
            EXPECT_EQ(plane["rooms"]["area"][r], facts[r].area);
            EXPECT_EQ(plane["rooms"]["layoutGroup"][r], facts[r].layoutGroup);
        }
        EXPECT_EQ(plane["levels"].size(), 3u);
        const std::vector<std::string> names = plane["tileNames"];
        // A plane lists each tile name once; repeats are expressed by using the same index again
        // in its levels.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        for (const Json& level : plane["levels"])
            for (const Json& tile : level["tiles"]) {
                // A level stores indexes into tileNames, not names. An index past the end makes
                // at() throw, which fails the test.
                named.insert(names.at(tile.get<size_t>()));
                ++references;
            }
        // The tiles of the other room states are the atlas's too.
        const Json states = ScriptData(dir + "data/states" + HexDigits(static_cast<uint32_t>(p), 2) + ".js",
                                       "] = ");
        // A null entry carries no tiles. The others bring their own tileNames, so their indexes
        // must be looked up there and not in the plane's list.
        for (const auto& [key, other] : states["states"].items())
            if (!other.is_null())
                for (const Json& level : other["levels"])
                    for (const Json& tile : level["tiles"]) named.insert(other["tileNames"].at(tile.get<size_t>()));
        // Pixels are compared for these two planes only. The skip has to come after the names are
        // gathered, because the check against the tiles folder needs those of every plane.
        if (p != 0 && p != 19) continue;
        // Put the tiles of each level back together.
        RgbImage level = ComposePlane(game, p);
        ASSERT_EQ(plane["width"], level.Width());
        for (const Json& tiles : plane["levels"]) {
            SCOPED_TRACE("plane " + std::to_string(p) + " zoom " + tiles["zoom"].dump());
            // The picture is carried from one pass to the next and halved again each time, so the
            // levels must be listed from zoom 0 downwards. A width of 300 would go to 150 and then
            // 75, needing 2, 1 and 1 columns.
            if (tiles["zoom"] != 0) level = HalvePicture(level);
            ASSERT_EQ(tiles["columns"], TileCount(level.Width()));
            ASSERT_EQ(tiles["rows"], TileCount(level.Height()));
            for (int row = 0; row < tiles["rows"]; ++row)
                for (int column = 0; column < tiles["columns"]; ++column) {
                    // Tiles are listed row by row: with 5 columns, row 2 and column 3 is entry 2 *
                    // 5 + 3 = 13. That entry is in turn an index into tileNames.
                    const size_t number = tiles["tiles"][size_t(row * tiles["columns"].get<int>() + column)];
                    const std::string name = plane["tileNames"][number];
                    // Comparing inside EXPECT_TRUE makes a failure print the row and column
                    // instead of pixel values. CutTile also fills the part past the picture's
                    // edge, so the padding in the file is checked too.
                    EXPECT_TRUE(ReadTile(dir + "tiles/" + name + ".png").Pixels() ==
                                CutTile(level, column, row).Pixels())
                        << row << ", " << column;
                }
        }
    }
    // Every tile is written once, and only tiles the planes use.
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir + "tiles"))
        written.insert(entry.path().stem().string());
    // Equality works both ways: a name without a file and a file without a user both fail.
    EXPECT_EQ(written, named);
    // The set also holds the tiles of the other room states, which the counter leaves out, so
    // passing means the planes' levels really do reuse tiles.
    EXPECT_LT(named.size(), references);
}

TEST_F(Atlas, PageLoadsOnlyFilesOfTheAtlas) {
    ASSERT_EQ(test::RunCli({"atlas", rom, Dir("atlas")}).status, cli::kSuccess);
    const std::string page = ReadText(Dir("atlas") + "/index.html");
    const std::regex reference("(src|href)=\"([^\"]+)\"");
    int count = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[2];
        // A double slash would mark an address on another host, with or without a scheme before
        // it.
        EXPECT_EQ(target.find("//"), std::string::npos) << target;
        EXPECT_TRUE(fs::is_regular_file(Dir("atlas") + "/" + target)) << target;
        ++count;
    }
    // Leaflet's script and styles, the atlas's own (with its sprites' and
    // states' script and styles), its data and every plane's three.
    EXPECT_EQ(count, 2 + 2 + 3 + 1 + 3 * game.PlaneCount());
    EXPECT_NE(page.find("<title>ZELDA NAYRU (Ages): atlas</title>"), std::string::npos);
    EXPECT_EQ(page.find("{{"), std::string::npos);
}

TEST_F(Atlas, SameFilesWhateverTheThreads) {
    ASSERT_EQ(test::RunCli({"atlas", rom, Dir("one"), "--jobs", "1"}).status, cli::kSuccess);
    ASSERT_EQ(test::RunCli({"atlas", rom, Dir("three"), "--jobs=3"}).status, cli::kSuccess);
    const auto one = FolderBytes(Dir("one"));
    // Two empty folders would also be equal, so this makes sure there is something to compare.
    EXPECT_GT(one.size(), 20u);
    EXPECT_TRUE(one == FolderBytes(Dir("three")));
}

TEST_F(Atlas, VerboseNamesEachPlanesData) {
    const test::CliOutcome run = test::RunCli({"atlas", rom, Dir("a"), "-v", "--jobs", "2"});
    ASSERT_EQ(run.status, cli::kSuccess);
    std::string expected;
    // The lines are expected in plane order even though two jobs run, and nothing else may appear
    // on standard output.
    for (int p = 0; p < game.PlaneCount(); ++p) expected += Dir("a") + "/" + AtlasPlaneDataName(p) + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(Atlas, UnwritableFolderIsNamedInOneLine) {
    // A regular file takes the folder's name, so nothing can be created beneath it.
    test::WriteFile(Dir("taken"), {1, 2, 3});
    const test::CliOutcome run = test::RunCli({"atlas", rom, Dir("taken")});
    EXPECT_EQ(run.status, cli::kFailure);
    // rfind with position 0 only tests whether the text starts this way. The file name after the
    // slash is left open, so the test does not depend on which file is tried first.
    EXPECT_EQ(run.err.rfind("quillot-export: could not write '" + Dir("taken") + "/", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    for (const char* option : {"--scale=2", "--indexed", "--json"}) {
        const test::CliOutcome refused = test::RunCli({"atlas", rom, Dir("x"), option});
        EXPECT_EQ(refused.status, cli::kUsageError) << option;
    }
}

// The "contents" listing's entries of each room, "G:RR" -> words.
std::map<std::string, std::vector<std::string>> ListingEntries(const std::string& rom) {
    const test::CliOutcome run = test::RunCli({"contents", rom});
    EXPECT_EQ(run.status, cli::kSuccess) << run.err;
    std::map<std::string, std::vector<std::string>> rooms;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t gap = line.find("  ");
        std::vector<std::string>& entries = rooms[line.substr(0, gap)];
        // Entries are separated by "; ". For "0:05  a; b" the gap is at 4, so the first entry runs
        // from 6 to 7 and the second from 9 to the end at 10; the next start, 12, is past the end
        // and stops the loop.
        for (size_t at = gap + 2, end = 0; at <= line.size(); at = end + 2) {
            end = line.find("; ", at);
            if (end == std::string::npos) end = line.size();
            // This remark is 17 characters long and tells of the room's object list, not of an
            // entry, so counting it would upset the comparison with the page's data.
            if (line.compare(at, 17, "objects end early") != 0) entries.push_back(line.substr(at, end - at));
        }
    }
    return rooms;
}

class AtlasContents : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        if (!AtlasInThisBuild()) GTEST_SKIP() << "this build has no atlas (no Leaflet)";
    }
};

// Every room of every plane carries its chests, warps and objects, as many
// as the listing names, each in the sentence the window's status bar says
// of it, in the layer of its kind, at its pixel centre; a warp
// names the place its destination is shown, or none.
TEST_P(AtlasContents, EachRoomCarriesItsContents) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
    desc.contents = test::SampleContents(GetParam());
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    test::TempFolder folder;
    const std::string rom = folder.File("contents.gbc");
    test::WriteFile(rom, image);
    GameData game;
    game.Attach(image);
    ASSERT_EQ(test::RunCli({"atlas", rom, folder.File("atlas")}).status, cli::kSuccess);

    // The listing only supplies the number of entries in a room. Their wording and positions are
    // checked against the contents read through the model.
    const auto listing = ListingEntries(rom);
    const RoomPlaces places(game);
    int placed = 0, unplaced = 0, warpsOnPlanes = 0, warpsElsewhere = 0;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const Json plane = ScriptData(folder.File("atlas/" + AtlasPlaneDataName(p)), ".planes.push(");
        const int group = plane["group"];
        const std::vector<RoomContents> rooms = ReadGroupRoomContents(game, group);
        ASSERT_EQ(plane["rooms"]["contents"].size(), plane["rooms"]["room"].size());
        for (size_t r = 0; r < plane["rooms"]["room"].size(); ++r) {
            const int number = plane["rooms"]["room"][r];
            // The contents are read for the whole group and indexed by room number, not by the
            // room's position r on the plane.
            const RoomContents& room = rooms.at(size_t(number));
            const Json& entries = plane["rooms"]["contents"][r];
            char name[8];
            std::snprintf(name, sizeof name, "%d:%02X", group, number);
            SCOPED_TRACE(std::string("plane ") + std::to_string(p) + " room " + name);
            const auto words = listing.find(name);
            // A room missing from the listing must have an empty list on the page.
            ASSERT_EQ(entries.size(), words == listing.end() ? 0u : words->second.size());
            // One index runs through chests, then warps, then objects, so the order of the entries
            // on the page is part of what is tested.
            size_t i = 0;
            for (const Chest& chest : room.chests) {
                const Json& e = entries[i++];
                EXPECT_EQ(e["text"], HoverChest(GetParam(), chest));
                EXPECT_EQ(e["layer"], "chests");
                // The low four bits of yx are the column and the high four the row, in 16-pixel
                // steps, with 8 added to reach the centre. For 0x34 that gives x = 4 * 16 + 8 = 72
                // and y = 3 * 16 + 8 = 56.
                EXPECT_EQ(e["x"], (chest.yx & 15) * 16 + 8);
                EXPECT_EQ(e["y"], (chest.yx >> 4) * 16 + 8);
            }
            for (const Warp& warp : room.warps) {
                const Json& e = entries[i++];
                EXPECT_EQ(e["text"], HoverWarp(GetParam(), warp));
                EXPECT_EQ(e["layer"], "warps");
                EXPECT_EQ(e["x"].is_null(), !warp.yx);
                EXPECT_EQ(e["to"]["group"], warp.to.group);
                EXPECT_EQ(e["to"]["room"], warp.to.room);
                const std::vector<RoomPlace>& there = places.Of(warp.to.group, warp.to.room);
                // The expected destination is the first place not marked addTwo; a room with no
                // such place must have a null plane.
                const auto shown = std::find_if(there.begin(), there.end(), [](const RoomPlace& at) { return !at.addTwo; });
                if (shown == there.end()) {
                    EXPECT_TRUE(e["to"]["plane"].is_null());
                    ++warpsElsewhere;
                } else {
                    EXPECT_EQ(e["to"]["plane"], shown->plane);
                    EXPECT_EQ(e["to"]["x"], shown->x);
                    EXPECT_EQ(e["to"]["y"], shown->y);
                    ++warpsOnPlanes;
                }
            }
            // Both kinds of enemy share one layer. A kind absent from this map makes at() throw,
            // so a new kind needs a row here.
            const std::map<ObjectKind, std::string> layers{{ObjectKind::Interaction, "interactions"},
                                                           {ObjectKind::Enemy, "enemies"},
                                                           {ObjectKind::RandomEnemy, "enemies"},
                                                           {ObjectKind::Part, "parts"},
                                                           {ObjectKind::ItemDrop, "item-drops"}};
            for (const RoomObject& object : room.objects.objects) {
                const Json& e = entries[i++];
                EXPECT_EQ(e["text"], HoverObject(GetParam(), object));
                EXPECT_EQ(e["layer"], layers.at(object.kind));
                EXPECT_EQ(e["x"].is_null(), !object.x);
                // Both coordinates are optional and may be read only when present. Unlike a
                // chest's they are compared as they stand, without scaling.
                if (object.x && object.y) {
                    EXPECT_EQ(e["x"], *object.x);
                    EXPECT_EQ(e["y"], *object.y);
                }
            }
            // The conditional picks which counter to increase, so each entry is counted exactly
            // once.
            for (const Json& entry : entries) ++(entry["x"].is_null() ? unplaced : placed);
        }
    }
    // These checks keep the test from passing on sample contents that never reach one of the
    // branches above.
    EXPECT_GT(placed, 0);
    EXPECT_GT(unplaced, 0);
    EXPECT_GT(warpsOnPlanes, 0);
    // Every room is on a plane, its group's if no other: every warp leads to one.
    EXPECT_EQ(warpsElsewhere, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, AtlasContents, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot

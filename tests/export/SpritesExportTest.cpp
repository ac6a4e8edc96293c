// quillot-export sprites (the PNG files and sprites.json), the sprite
// figures of contents --json, and the sprites drawn over room pictures
// (positions, priority, dimming, markers for the rest), on synthetic
// cartridges whose objects the builder describes.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "export/atlas/Atlas.h"
#include "export/cli/CommandLine.h"
#include "export/pictures/ContentSprites.h"
#include "model/objects/RoomSprites.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/SpritesOracle.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Json = nlohmann::json;

using Outcome = test::CliOutcome;

Outcome Cli(const std::vector<std::string>& args) { return test::RunCli(args); }

// A kind not listed here is looked up as an interaction. A new kind in sprites.json therefore
// needs its own line, or it would be compared with the wrong object.
cart::OracleKind OracleKindNamed(const std::string& kind) {
    if (kind == "enemy") return cart::OracleKind::Enemy;
    if (kind == "part") return cart::OracleKind::Part;
    if (kind == "item_drop") return cart::OracleKind::ItemDrop;
    if (kind == "treasure") return cart::OracleKind::Treasure;
    return cart::OracleKind::Interaction;
}

// Every test runs once for each game. The same cartridge is held in three forms: `desc` feeds the
// oracle, the file at `rom` feeds the command line, and `image` and `game` feed the model classes
// called directly. Tests compare one form's answer with another's.
class SpritesExport : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        // The description must be complete before the image is built, since the file and `game`
        // both come from that image. A later change to `desc` would reach the oracle alone.
        desc = test::TwoAreaDescription(GetParam());
        desc.contents = test::SampleContents(GetParam());
        test::AddSampleSprites(desc);
        image = test::BuildTwoAreaCartridge(desc);
        rom = folder.File("sprites.gbc");
        test::WriteFile(rom, image);
        game.Attach(image);
    }
    cart::CartridgeDescription desc;
    Bytes image;
    test::TempFolder folder;
    std::string rom;
    // Members are destroyed in reverse order, so `image`, declared above, outlives the GameData
    // attached to it.
    GameData game;
};

// Every entry of sprites.json against the builder's description: the PNG
// of each drawable one pixel for pixel, its box, and no file for the rest.
TEST_P(SpritesExport, FilesAndListingMatchTheDescription) {
    // Here the output argument names a folder, which receives the listing and the pictures side by
    // side.
    const std::string out = folder.File("sprites");
    const Outcome run = Cli({"sprites", rom, out});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = Json::parse(test::ReadFileBytes(out + "/sprites.json"));
    ASSERT_TRUE(doc["sprites"].is_array());
    // Gathers the names the listing promises. At the end they must equal the folder's contents, so
    // both a missing picture and a stray file fail the test.
    std::set<std::string> files{"sprites.json"};
    int drawable = 0;
    for (const Json& s : doc["sprites"]) {
        const std::string kind = s["kind"];
        const int id = s["id"], subid = s["subid"];
        SCOPED_TRACE(kind + " " + std::to_string(id) + ":" + std::to_string(subid));
        EXPECT_GE(s["rooms"].get<int>(), 1);
        // An empty result means the description gives this object no sprite. The listing must then
        // say it is not drawable, give a reason and name no file.
        const auto expected = cart::ExpectedObjectSprite(desc, OracleKindNamed(kind), id, subid);
        ASSERT_EQ(s["drawable"].get<bool>(), expected.has_value());
        if (!expected) {
            EXPECT_FALSE(s["reason"].get<std::string>().empty());
            EXPECT_FALSE(s.contains("file"));
            continue;
        }
        ++drawable;
        const std::string file = s["file"];
        files.insert(file);
        char name[64];
        // The numbers are two hex digits each: an interaction with id 16 and subid 0 becomes
        // interaction_10_00.png.
        std::snprintf(name, sizeof name, "%s_%02X_%02X.png", kind.c_str(), id, subid);
        EXPECT_EQ(file, name);
        EXPECT_EQ(s["offset_y"].get<int>(), expected->top);
        EXPECT_EQ(s["offset_x"].get<int>(), expected->left);
        EXPECT_EQ(s["width"].get<int>(), expected->picture.Width());
        EXPECT_EQ(s["height"].get<int>(), expected->picture.Height());
        test::PngContents png;
        std::string error;
        ASSERT_TRUE(test::ReadPng(out + "/" + file, png, error)) << error;
        EXPECT_EQ(png.colourType, 6);  // RGBA
        // The size is checked against the description as well as through the listing, since the
        // file and sprites.json could disagree.
        ASSERT_EQ(png.width, static_cast<uint32_t>(expected->picture.Width()));
        ASSERT_EQ(png.height, static_cast<uint32_t>(expected->picture.Height()));
        std::vector<uint8_t> rgba;
        // Each 32-bit pixel is split from its lowest byte up, which gives red, green, blue, alpha:
        // 0xFF563412 becomes 12 34 56 FF.
        for (uint32_t p : expected->picture.Pixels()) {
            // Transparent pixels are all zero.
            for (int b = 0; b < 4; ++b) rgba.push_back(static_cast<uint8_t>(p >> (8 * b)));
        }
        EXPECT_EQ(png.pixels, rgba);
    }
    EXPECT_GE(drawable, 2);  // interaction 10:00 and the chests' treasure display
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(out)) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, files);
}

// The listing names each (kind, id, subid) the rooms hold once, with the rooms that hold it.
TEST_P(SpritesExport, ListingCountsTheRooms) {
    // Maps each kind, id and subid to the rooms that hold it. Because the rooms form a set, a room
    // with the same object twice counts once.
    std::map<std::tuple<std::string, int, int>, std::set<int>> held;
    for (const RoomContents& room : ReadAllRoomContents(game)) {
        // Group and room are joined into one number, so that equal room numbers in different
        // groups stay apart: group 4, room 0x12 becomes 4 * 256 + 18 = 1042.
        for (const SpriteRef& r : RoomSpriteRefs(room))
            held[{SpriteKindName(r.kind), r.id, r.subid}].insert(room.group * 256 + room.room);
    }
    const std::string out = folder.File("listing");
    ASSERT_EQ(Cli({"sprites", rom, out}).status, 0);
    const Json doc = Json::parse(test::ReadFileBytes(out + "/sprites.json"));
    ASSERT_EQ(doc["sprites"].size(), held.size());
    for (const Json& s : doc["sprites"]) {
        const auto it = held.find({s["kind"].get<std::string>(), s["id"].get<int>(), s["subid"].get<int>()});
        // Asserted because the iterator is dereferenced on the next line.
        ASSERT_NE(it, held.end());
        EXPECT_EQ(s["rooms"].get<int>(), static_cast<int>(it->second.size()));
    }
    // A Seasons enemy 59 and an Ages item drop are both item drops.
    for (const Json& s : doc["sprites"]) EXPECT_FALSE(s["kind"] == "enemy" && s["id"] == 0x59);
}

// The JSON is compared with an ObjectSpriteBook made from the same image, entry by entry and in
// the order ReadAllRoomContents gives.
TEST_P(SpritesExport, ContentsJsonGivesTheSameFigures) {
    const Outcome contents = Cli({"contents", "--json", rom});
    ASSERT_EQ(contents.status, 0) << contents.err;
    const Json doc = Json::parse(contents.out);
    ObjectSpriteBook book(image);
    const std::vector<RoomContents> rooms = ReadAllRoomContents(game);
    // The loop below walks both lists with one index, so their lengths must agree before it
    // starts.
    ASSERT_EQ(doc["rooms"].size(), rooms.size());
    int figures = 0;
    // An ASSERT inside this lambda leaves only the lambda. The test goes on with the next entry
    // and is still marked as failed.
    auto check = [&](const Json& entry, const SpriteRef& ref) {
        const SpritePicture& p = book.Picture(ref.kind, ref.id, ref.subid, kStandardSpritePalettes);
        ASSERT_EQ(entry["drawable"].get<bool>(), !p.pixels.Empty());
        // A picture without pixels stands for an object that cannot be drawn. Its entry must
        // repeat the reason the frame gives, and the offsets and sizes are not looked at.
        if (p.pixels.Empty()) {
            EXPECT_EQ(entry["reason"], book.Frame(ref.kind, ref.id, ref.subid).reason);
            return;
        }
        ++figures;
        EXPECT_EQ(entry["offset_y"].get<int>(), p.top);
        EXPECT_EQ(entry["offset_x"].get<int>(), p.left);
        EXPECT_EQ(entry["width"].get<int>(), p.pixels.Width());
        EXPECT_EQ(entry["height"].get<int>(), p.pixels.Height());
    };
    for (size_t r = 0; r < rooms.size(); ++r) {
        const Json& room = doc["rooms"][r];
        for (size_t i = 0; i < rooms[r].objects.objects.size(); ++i)
            check(room["objects"][i], SpriteRefOf(rooms[r].objects.objects[i]));
        for (size_t i = 0; i < rooms[r].chests.size(); ++i) check(room["chests"][i], SpriteRefOf(rooms[r].chests[i]));
    }
    // Without at least one drawable entry, the comparison of offsets and sizes would never have
    // run.
    EXPECT_GE(figures, 1);
}

// Only the exit status is checked for the commands that take the option; where the sprites land is
// tested on its own below.
TEST_P(SpritesExport, OptionTakenWhereSpritesAreDrawn) {
    EXPECT_EQ(Cli({"map", "--sprites", rom, "0", "0", "0", folder.File("m.png")}).status, 0);
    EXPECT_EQ(Cli({"map", "--sprites", "--contents", rom, "0", "0", "0", folder.File("mc.png")}).status, 0);
    EXPECT_EQ(Cli({"plane", "--sprites", rom, "0", folder.File("p.png")}).status, 0);
    EXPECT_EQ(Cli({"all-planes", "--sprites", "--jobs", "2", rom, folder.File("all")}).status, 0);
    // The atlas command is tried only in builds that include it.
    if (AtlasInThisBuild()) {
        EXPECT_EQ(Cli({"atlas", "--sprites", rom, folder.File("atlas")}).status, 0);
    }
    // A command that draws no rooms must refuse the option and name it in the message, rather than
    // ignore it.
    const Outcome refused = Cli({"tileset", "--sprites", rom, "0", "0", folder.File("t.png")});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("--sprites"), std::string::npos) << refused.err;
    // Folders cannot be created under /proc, so this run fails at writing even for the superuser.
    const Outcome unwritable = Cli({"sprites", rom, "/proc/no-such-folder/sprites"});
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.err.find("could not write"), std::string::npos) << unwritable.err;
}

// Sprites over a room: at the object's centre with the frame's offsets,
// the first entry on top, dimmed where the condition is unknown, left out
// where it cannot hold; markers only for what has no sprite.
TEST_P(SpritesExport, RoomSpritesSitWhereTheGameDrawsThem) {
    ObjectSpriteBook book(image);
    // The contents are put together by hand instead of being read from the cartridge. The first
    // three objects share a column but stand at rows 0x40, 0x20 and 0x60, so one pass over the
    // sprite can check all three.
    RoomContents contents;
    RoomObject lady;
    lady.kind = ObjectKind::Interaction;
    lady.id = 0x10;
    lady.y = 0x40;
    lady.x = 0x30;
    RoomObject hidden = lady;  // the same object, under a condition
    hidden.mask = 0x04;
    hidden.y = 0x20;
    RoomObject never = lady;
    never.mask = 0x00;
    never.y = 0x60;
    RoomObject invisible = lady;  // no graphics of its own
    invisible.id = 0x11;
    invisible.subid = 0x02;
    invisible.y = 0x10;
    invisible.x = 0x80;
    contents.objects.objects = {lady, hidden, never, invisible};
    const MarkerRoom room = MarkerRoomFor(game, false);
    const uint32_t background = 0x123456;
    const SpritePicture& sprite = book.Picture(SpriteKind::Interaction, 0x10, 0, 0);
    // An empty sprite would leave the loops below with nothing to compare.
    ASSERT_FALSE(sprite.pixels.Empty());

    RgbImage plain(160, 128, background);
    // The two flags switch markers and sprites. Markers are off here, so whatever changes the
    // background is a sprite.
    DrawRoomContents(plain, book, 0, room, contents, std::nullopt, ContentLayers{false, true});
    int opaque = 0, dimmed = 0;
    for (int y = 0; y < sprite.pixels.Height(); ++y)
        for (int x = 0; x < sprite.pixels.Width(); ++x) {
            const uint32_t s = sprite.pixels.At(x, y);
            // The sprite's offsets are added to the object's position. With a left offset of -8,
            // for example, the first column of an object at 0x30 would land at 0x28.
            const uint32_t at = plain.At(0x30 + sprite.left + x, 0x40 + sprite.top + y);
            const uint32_t up = plain.At(0x30 + sprite.left + x, 0x20 + sprite.top + y);
            // The opaque flag lies outside the 24 colour bits, so it is masked off before
            // comparing with the room picture.
            if (s & kOpaque) {
                ++opaque;
                EXPECT_EQ(at, s & 0xFFFFFF);
                // A pixel counts as dimmed if it differs from the sprite's full colour. Mid grey
                // 0x808080 counts either way, because dimming may leave that colour as it is.
                if (up != (s & 0xFFFFFF) || (s & 0xFFFFFF) == 0x808080) ++dimmed;
            } else {
                EXPECT_EQ(at, background);
                EXPECT_EQ(up, background);
            }
            EXPECT_EQ(plain.At(0x30 + sprite.left + x, 0x60 + sprite.top + y), background);  // mask 0: never there
        }
    // Needed for the next check, which would also hold with both counts at zero.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(dimmed, opaque);
    // Nothing for the invisible object without markers; its marker with them.
    EXPECT_EQ(plain.At(0x80, 0x10), background);
    RgbImage marked(160, 128, background);
    DrawRoomContents(marked, book, 0, room, contents, std::nullopt, ContentLayers{true, true});
    EXPECT_NE(marked.At(0x80, 0x10), background);
    // The drawn object has no marker: the two pictures agree away from the invisible one.
    for (int y = 0; y < 0x50; ++y)
        for (int x = 0; x < 0x60; ++x) ASSERT_EQ(marked.At(x, y), plain.At(x, y)) << x << "," << y;

    // Two objects at one place: the first in the list lies on top.
    RoomObject under = lady;
    // The second object differs only in its id, so both sprites are placed from the same point.
    under.id = 0x12;
    contents.objects.objects = {lady, under};
    RgbImage stacked(160, 128, background);
    DrawRoomContents(stacked, book, 0, room, contents, std::nullopt, ContentLayers{false, true});
    for (int y = 0; y < sprite.pixels.Height(); ++y)
        for (int x = 0; x < sprite.pixels.Width(); ++x) {
            // Where the first sprite is transparent the second may show through, so only opaque
            // pixels say which one lies on top.
            if (!(sprite.pixels.At(x, y) & kOpaque)) continue;
            EXPECT_EQ(stacked.At(0x30 + sprite.left + x, 0x40 + sprite.top + y), sprite.pixels.At(x, y) & 0xFFFFFF);
        }
}

// Both games use the same test bodies; SetUp picks description and contents by the parameter.
INSTANTIATE_TEST_SUITE_P(BothGames, SpritesExport, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot

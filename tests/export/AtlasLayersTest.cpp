// The atlas's Sprites layer and state switch, from the files alone: the
// sprite pictures painted where the sprites' data puts them over the plane
// picture are the plane export's --sprites picture, and each plane's tiles
// in another state are that state's plane picture cut and named as all
// tiles are (or none, where the state changes nothing on the plane). The
// page is driven in a browser by tests/web.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "export/atlas/Atlas.h"
#include "export/atlas/AtlasTiles.h"
#include "export/pictures/ContentSprites.h"
#include "export/pictures/PictureAssembly.h"
#include "model/GameData.h"
#include "model/RoomStates.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

using Json = nlohmann::json;

// The object a data script assigns: "... = {...};".
Json AssignedData(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const size_t start = script.rfind("] = ");
    EXPECT_NE(start, std::string::npos) << path;
    // The EXPECT above doesn't stop the function, and npos + 4 would wrap round to 3 and parse
    // from the wrong place.
    if (start == std::string::npos) return Json();
    while (!script.empty() && (script.back() == '\n' || script.back() == ';')) script.pop_back();
    // 4 skips "] = "; the ending semicolon and line breaks were dropped first because parse
    // accepts nothing but white space after the value.
    return Json::parse(script.substr(start + 4));
}

// Matches the two capital digits in the data files' names: plane 10 is "0A". Only the low eight
// bits count, so 256 would give "00".
std::string Hex2(int value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// One finished atlas: constructing it builds the cartridge, writes it to a folder of its own and
// runs the tool, while game holds the same image for composing the pictures to compare with.
struct AtlasOf {
    test::TempFolder folder;
    std::string rom, dir;
    GameData game;
    Bytes image;
    explicit AtlasOf(const cart::CartridgeDescription& desc, const std::vector<std::string>& options = {}) {
        image = test::BuildTwoAreaCartridge(desc);
        rom = folder.File("fixture.gbc");
        test::WriteFile(rom, image);
        game.Attach(image);
        dir = folder.File("atlas") + "/";
        std::vector<std::string> args{"atlas"};
        // Options go between the command and the paths, as in "atlas --state changed" followed by
        // the cartridge and the folder.
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(rom);
        args.push_back(folder.File("atlas"));
        const test::CliOutcome run = test::RunCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
    }
};

class AtlasLayers : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test here calls the tool in
        // a build without an atlas.
        if (!AtlasInThisBuild()) GTEST_SKIP() << "this build has no atlas (no Leaflet)";
    }
};

TEST_P(AtlasLayers, SpritePicturesPaintThePlaneExportsSprites) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
    desc.contents = test::SampleContents(GetParam());
    test::AddSampleSprites(desc);
    AtlasOf atlas(desc);
    // Totals over all planes, checked at the end so that the test can't pass with no sprites
    // drawn.
    size_t painted = 0, engine = 0;
    for (int p = 0; p < atlas.game.PlaneCount(); ++p) {
        const Json data = AssignedData(atlas.dir + "data/sprites" + Hex2(p) + ".js");
        ASSERT_TRUE(data.is_object()) << p;
        EXPECT_FALSE(data.contains("baked"));
        // Starts from the plane without sprites; the loop below lays them on in the data's order,
        // so where two overlap the later one covers the earlier.
        RgbImage picture = ComposePlane(atlas.game, p);
        for (const Json& sprite : data["sprites"]) {
            const std::string file = atlas.dir + "sprites/" + data["files"][sprite["file"].get<size_t>()].get<std::string>();
            test::PngContents png;
            std::string error;
            ASSERT_TRUE(test::ReadPng(file, png, error)) << file << ": " << error;
            // The painting below reads four bytes a pixel, which holds only for RGBA.
            ASSERT_EQ(png.colourType, 6) << file;
            ASSERT_EQ(png.width, sprite["width"].get<uint32_t>()) << file;
            ASSERT_EQ(png.height, sprite["height"].get<uint32_t>()) << file;
            EXPECT_FALSE(sprite["text"].get<std::string>().empty());
            const int left = sprite["x"], top = sprite["y"];
            for (uint32_t y = 0; y < png.height; ++y)
                for (uint32_t x = 0; x < png.width; ++x) {
                    // Pixels with any alpha replace what is under them; nothing is blended, and
                    // alpha 0 leaves the plane showing.
                    const uint8_t* rgba = &png.pixels[(y * png.width + x) * 4];
                    if (rgba[3] != 0)
                        picture.At(left + static_cast<int>(x), top + static_cast<int>(y)) =
                            rgba[0] | rgba[1] << 8 | rgba[2] << 16 | 0xFF000000u;
                }
            ++painted;
        }
        engine += data["engine"].size();
        const RgbImage wanted = ComposePlaneLayers(atlas.game, p, ContentLayers{false, true});
        ASSERT_EQ(picture.Width(), wanted.Width());
        // The top byte is masked off below, as the painted pixels have it set to 0xFF and only
        // colours are compared.
        size_t differ = 0;
        for (int y = 0; y < wanted.Height(); ++y)
            for (int x = 0; x < wanted.Width(); ++x)
                differ += (picture.At(x, y) & 0xFFFFFF) != (wanted.At(x, y) & 0xFFFFFF);
        EXPECT_EQ(differ, 0u) << "plane " << p;
    }
    EXPECT_GT(painted, 3u);
    EXPECT_GT(engine, 0u) << "the sample has an object with no graphics";
}

TEST_P(AtlasLayers, WithSpritesOptionTheTilesHoldThemAndTheLayerSaysSo) {
    cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
    desc.contents = test::SampleContents(GetParam());
    test::AddSampleSprites(desc);
    AtlasOf atlas(desc, {"--sprites"});
    const Json data = AssignedData(atlas.dir + "data/sprites00.js");
    // The default of false makes a missing key fail as well as a false one.
    EXPECT_EQ(data.value("baked", false), true);
}

// Each other state: none when its plane picture is the shown one, else
// level 0 is that picture's tiles by name, each tile written.
void CheckStates(const AtlasOf& atlas, RoomState shown, size_t& drawn) {
    for (int p = 0; p < atlas.game.PlaneCount(); ++p) {
        const Json data = AssignedData(atlas.dir + "data/states" + Hex2(p) + ".js");
        ASSERT_TRUE(data.is_object()) << p;
        EXPECT_EQ(data["shown"], RoomStateKey(shown));
        // Each picture comes from a model of its own, with the state set before the plane is
        // composed, so no state carries over into another's picture.
        GameData shownModel;
        shownModel.Attach(atlas.image);
        shownModel.SetRoomState(shown);
        const RgbImage shownPicture = ComposePlane(shownModel, p);
        EXPECT_EQ(data["states"].size(), 2u);
        for (const RoomState state : kRoomStates) {
            if (state == shown) continue;
            ASSERT_TRUE(data["states"].contains(RoomStateKey(state)));
            const Json& levels = data["states"][RoomStateKey(state)];
            GameData model;
            model.Attach(atlas.image);
            model.SetRoomState(state);
            const RgbImage picture = ComposePlane(model, p);
            // Null requires equal pictures here and a difference is required below, so the atlas
            // may neither drop a state that changes the plane nor write one that doesn't.
            if (levels.is_null()) {
                EXPECT_TRUE(picture.Pixels() == shownPicture.Pixels()) << "plane " << p << " " << RoomStateKey(state);
                continue;
            }
            ++drawn;
            EXPECT_FALSE(picture.Pixels() == shownPicture.Pixels()) << "plane " << p;
            const Json& level = levels["levels"][0];
            ASSERT_EQ(level["zoom"], 0);
            ASSERT_EQ(level["columns"], TileCount(picture.Width()));
            for (int row = 0; row < level["rows"].get<int>(); ++row)
                for (int column = 0; column < level["columns"].get<int>(); ++column) {
                    // Tiles run row by row and hold indices into tileNames: with 3 columns, row 1,
                    // column 2 is entry 1 * 3 + 2 = 5.
                    const size_t index = level["tiles"][static_cast<size_t>(row * TileCount(picture.Width()) + column)];
                    const std::string name = levels["tileNames"][index];
                    // The name is worked out afresh from the tile cut out of the expected picture,
                    // so comparing names takes the place of comparing tile pixels.
                    EXPECT_EQ(name, TileName(CutTile(picture, column, row))) << p << " " << column << "," << row;
                    EXPECT_TRUE(std::filesystem::is_regular_file(atlas.dir + "tiles/" + name + ".png")) << name;
                }
        }
    }
}

TEST_P(AtlasLayers, EveryOtherStatesTilesAreThatStatesPlanePicture) {
    const cart::CartridgeDescription desc = test::StatesDescription(GetParam());
    size_t drawn = 0;
    {
        // No --state is given, so the state passed to CheckStates must be the one the tool shows
        // by default.
        AtlasOf atlas(desc);
        CheckStates(atlas, RoomState::Decoded, drawn);
    }
    // Checked before the second atlas, whose states would add to the same count.
    EXPECT_GT(drawn, 0u) << "no state changes a plane";
    AtlasOf changed(desc, {"--state", "changed"});
    CheckStates(changed, RoomState::Changed, drawn);
}

INSTANTIATE_TEST_SUITE_P(BothGames, AtlasLayers, ::testing::Values(Ages, Seasons));

}  // namespace
}  // namespace quillot

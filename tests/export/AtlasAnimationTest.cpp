// The atlas's moving tiles on both games' animated test cartridges: each
// moving cell in the state the page gives its area at a frame is, at every
// frame of `plane --animated`, that frame's picture there; the lower levels' sheets are the first level's
// halved as the plane's tiles are; a cartridge where nothing moves gets none
// of the files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "export/atlas/AtlasTiles.h"
#include "model/GameData.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/AnimatedCartridge.h"
#include "tests/support/ApngReadBack.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"

namespace quillot::test {
namespace {

using Json = nlohmann::json;
// Turns an APNG frame's delay, given in seconds, back into whole steps of the frame count that
// StateAt takes.
constexpr double kFramesPerSecond = 59.7275;

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The object a data script pushes.
Json Pushed(const std::string& path) {
    const std::string text = Text(path);
    const size_t from = text.find(".push(");
    // The last closing bracket is taken, so a ");" inside one of the data's strings doesn't cut
    // the object short.
    const size_t to = text.rfind(");");
    // The null value returned here fails the caller's is_object check; text that is found but
    // isn't JSON makes parse throw instead.
    if (from == std::string::npos || to == std::string::npos || to < from) return Json();
    return Json::parse(text.substr(from + 6, to - from - 6));
}

// Brings palette and plain RGB files to one form, so that sheets compare alike however they were
// stored; for a picture that isn't indexed it counts on three bytes a pixel.
RgbImage Picture(const std::string& path) {
    PngContents png;
    std::string error;
    EXPECT_TRUE(ReadPng(path, png, error)) << path << ": " << error;
    RgbImage picture(static_cast<int>(png.width), static_cast<int>(png.height));
    const bool indexed = png.colourType == 3;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const size_t at = static_cast<size_t>(y) * png.width + static_cast<size_t>(x);
            const uint8_t* rgb = indexed ? &png.palette[3u * png.pixels[at]] : &png.pixels[3 * at];
            // Red goes in the lowest byte and the top byte stays 0, so comparisons with pictures
            // that may fill the top byte mask it off.
            picture.At(x, y) = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
        }
    return picture;
}

// The page's rule: the first state until the repetition, then round the cycle.
int StateAt(const Json& area, int frame) {
    const int from = area["repeatsFrom"], cycle = area["cycle"];
    if (frame < from) return 0;
    // With repeatsFrom 10 and cycle 8, frame 27 gives 10 + 17 % 8 = 11, the same moment as frames
    // 11 and 19.
    const int at = from + (frame - from) % cycle;
    int state = 0;
    // The last start not after that moment wins, so the starts must rise: with starts 0, 10 and
    // 14, moment 11 is state 1.
    for (size_t s = 0; s < area["starts"].size(); ++s)
        if (area["starts"][s].get<int>() <= at) state = static_cast<int>(s);
    return state;
}

// Gives an empty string for equal pictures, so a failed expectation prints the place of the first
// difference, searched row by row.
std::string FirstDifference(const RgbImage& a, const RgbImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return {};
}

class AtlasAnimation : public ::testing::TestWithParam<GameId> {
protected:
    // Writes the cartridge for the command line tool and keeps the same bytes in image_ for a
    // model in the test. The check is an EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    std::string Build(const cart::CartridgeDescription& desc, const std::string& name) {
        const cart::BuildResult built = cart::BuildCartridge(desc);
        EXPECT_TRUE(built.Ok()) << built.error;
        const std::string rom = folder_.File(name);
        WriteFile(rom, built.image);
        image_ = built.image;
        return rom;
    }

    TempFolder folder_;
    Bytes image_;
};

TEST_P(AtlasAnimation, CellsInTheirStatesMakeTheAnimatedPlane) {
    const std::string rom = Build(AnimatedDescription(GetParam()), "animated.gbc");
    const std::string atlas = folder_.File("atlas") + "/";
    ASSERT_EQ(RunCli({"atlas", rom, atlas}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(atlas + "atlas-animation.js"));
    EXPECT_NE(Text(atlas + "index.html").find("<script src=\"atlas-animation.js\"></script>"), std::string::npos);
    GameData game;
    game.Attach(image_);
    // Guards against a pass in which no plane had an animation file and the loop compared nothing.
    int planesMoving = 0;
    for (int plane = 0; plane < game.PlaneCount(); ++plane) {
        char name[32];
        std::snprintf(name, sizeof name, "data/animation%02X.js", plane);
        const bool listed = Text(atlas + "index.html").find(std::string("\"") + name + "\"") != std::string::npos;
        if (!std::filesystem::exists(atlas + name)) {
            EXPECT_FALSE(listed) << name;
            continue;
        }
        EXPECT_TRUE(listed) << name;
        ++planesMoving;
        const Json data = Pushed(atlas + name);
        ASSERT_TRUE(data.is_object()) << name;
        ASSERT_FALSE(data["areas"].empty()) << name;
        const int cell = data["cell"];

        // Each area's sheets: the first level, and the others its halves.
        std::vector<std::vector<RgbImage>> sheets;
        for (const Json& area : data["areas"]) {
            sheets.emplace_back();
            for (const Json& levels : area["sheets"]) {
                RgbImage level = Picture(atlas + "animation/" + levels[0].get<std::string>() + ".png");
                sheets.back().push_back(level);
                for (size_t l = 1; l < levels.size(); ++l) {
                    // Each level is halved from the one computed before it, so level 2 is the
                    // first sheet halved twice, not a halving of the file just read.
                    level = HalvePicture(level);
                    EXPECT_EQ(FirstDifference(Picture(atlas + "animation/" + levels[l].get<std::string>() + ".png"), level), "")
                        << name << " level -" << l;
                }
            }
            // StateAt wraps time by the cycle, which is right only if the states' durations fill
            // it exactly.
            int total = 0;
            for (const Json& d : area["durations"]) total += d.get<int>();
            EXPECT_EQ(total, area["cycle"].get<int>()) << name;
        }

        const std::string moving = folder_.File("plane.png");
        ASSERT_EQ(RunCli({"plane", rom, std::to_string(plane), moving, "--animated"}).status, 0);
        ApngContents apng;
        std::string error;
        ASSERT_TRUE(ReadApng(moving, apng, error)) << error;
        int start = 0;
        // The animated plane's first frame is matched with the moment when the last area to settle
        // begins to repeat: areas with repeatsFrom 0 and 12 start the comparison at 12.
        for (const Json& area : data["areas"]) start = std::max(start, area["repeatsFrom"].get<int>());
        // Compared cell by cell: where a room larger than its place spills
        // over a neighbour, the still plane shows the spill and the animated
        // one clips each room to its place, and the atlas keeps the still
        // picture in those cells.
        for (size_t k = 0; k < apng.frames.size(); ++k) {
            int wrong = 0;
            std::string first;
            for (size_t a = 0; a < data["areas"].size(); ++a) {
                const Json& area = data["areas"][a];
                const int state = StateAt(area, start);
                const int perSheet = area["statesPerSheet"];
                // States are stacked down a sheet and run on to the next: with 4 per sheet, state
                // 5 is on sheet 1, in its row 1.
                const RgbImage& sheet = sheets[a][static_cast<size_t>(state / perSheet)];
                const Json& cells = area["cells"];
                // The cells are a flat list of threes: the left and top pixel on the plane, then
                // the column in the sheet, counted in cells.
                for (size_t c = 0; c + 2 < cells.size(); c += 3)
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x) {
                            const int px = cells[c].get<int>() + x, py = cells[c + 1].get<int>() + y;
                            const uint32_t want = apng.frames[k].picture.At(px, py) & 0xFFFFFF;
                            // The count goes up only on a mismatch, because && stops before it
                            // otherwise, and only the first one's place is kept.
                            if ((sheet.At(cells[c + 2].get<int>() * cell + x, (state % perSheet) * cell + y) & 0xFFFFFF) !=
                                want && wrong++ == 0)
                                first = std::to_string(px) + ", " + std::to_string(py);
                        }
            }
            EXPECT_EQ(wrong, 0) << name << " frame " << k << " at " << start << ", first at " << first;
            const ApngShownFrame& frame = apng.frames[k];
            // The cast avoids whole-number division, and rounding recovers the count: a delay of
            // 16/60 s is 15.93 frames, so 16.
            start += static_cast<int>(std::lround(static_cast<double>(frame.delayNumerator) / frame.delayDenominator *
                                                  kFramesPerSecond));
        }
    }
    EXPECT_GT(planesMoving, 0);
}

TEST_P(AtlasAnimation, NothingMovingWritesNoneOfItsFiles) {
    cart::CartridgeDescription desc = AnimatedDescription(GetParam());
    // Seasons carry an animation of their own, so an area's record and all its seasons are set
    // alike; a season left out could still move.
    for (auto& area : desc.areas) {
        area.second.record.animation = 0xFF;
        if (area.second.seasons)
            for (auto& season : *area.second.seasons) season.animation = 0xFF;
    }
    const std::string rom = Build(desc, "still.gbc");
    const std::string atlas = folder_.File("atlas") + "/";
    ASSERT_EQ(RunCli({"atlas", rom, atlas}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(atlas + "atlas-animation.js"));
    EXPECT_FALSE(std::filesystem::exists(atlas + "animation"));
    // rfind from position 0 can match only at the start, so this rejects names that begin with the
    // word, not ones that merely contain it.
    for (const auto& entry : std::filesystem::directory_iterator(atlas + "data"))
        EXPECT_EQ(entry.path().filename().string().rfind("animation", 0), std::string::npos) << entry.path();
    const std::string page = Text(atlas + "index.html");
    EXPECT_EQ(page.find("animation"), std::string::npos);
    EXPECT_NE(page.find("<script src=\"atlas.js\"></script>\n</body>"), std::string::npos);
}

std::string GameName(const ::testing::TestParamInfo<GameId>& param) {
    return param.param == Ages ? "Ages" : "Seasons";
}
INSTANTIATE_TEST_SUITE_P(BothGames, AtlasAnimation, ::testing::Values(Ages, Seasons), GameName);

}  // namespace
}  // namespace quillot::test

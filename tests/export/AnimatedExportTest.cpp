// `map`, `plane` and `all-planes` with --animated: the files read back
// frame by frame with two APNG readers (this project's and Pillow's) and
// compared with the engine worked out from the builder's description;
// markers and sprites still over the moving tiles; still pictures where
// nothing moves.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/pictures/Scaling.h"
#include "model/GameData.h"
#include "tests/cartbuilder/AnimationOracle.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/AnimatedCartridge.h"
#include "tests/support/ApngReadBack.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/ExpectedPlane.h"
#include "tests/support/PillowFrames.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCartridges.h"

namespace quillot::test {
namespace {

constexpr double kFramesPerSecond = 59.7275;

// The engine's rooms in colour at any frame after the load, per area record.
class AnimatedOracle {
public:
    explicit AnimatedOracle(const cart::CartridgeDescription& desc) : desc_(desc), rooms_(desc) {}

    RgbImage Room(int x, int y, int plane, int frame) {
        cart::ExpectedRoom room = rooms_.Expect(x, y, plane, false, -1);
        room.picture = cart::ExpectedRoomPictureWith(room, Metatiles(room.record, frame));
        return ExpectedRoomInColour(room);
    }

    RgbImage Plane(const GameData& game, int plane, int frame) {
        const PlaneSize size = game.PlaneDimensions(plane);
        const int roomW = size.metatilesAcross * 16, roomH = size.metatilesDown * 16;
        RgbImage out(size.roomsAcross * roomW, size.roomsDown * roomH, kPlaneGrey);
        for (int y = 0; y < size.roomsDown; ++y)
            for (int x = 0; x < size.roomsAcross; ++x) {
                const RgbImage room = Room(x, y, plane, frame);
                for (int py = 0; py < room.Height() && py < roomH; ++py)
                    for (int px = 0; px < room.Width() && px < roomW; ++px)
                        out.At(x * roomW + px, y * roomH + py) = room.At(px, py);
            }
        return out;
    }

private:
    const std::vector<IndexedImage>& Metatiles(const cart::AreaRecordDesc& r, int frame) {
        const std::vector<int> area{r.flags1, r.flags2, r.primaryGfx, r.secondaryGfx, r.tileset, r.animation};
        std::vector<int> key = area;
        key.push_back(frame);
        auto found = metatiles_.find(key);
        if (found != metatiles_.end()) return found->second;
        std::vector<Bytes>& frames = frames_[area];
        if (static_cast<int>(frames.size()) <= frame)
            frames = cart::ExpectedAnimation(desc_, desc_.game, r.primaryGfx, r.secondaryGfx, r.animation, frame + 64);
        return metatiles_[key] = cart::ExpectedMetatilesWith(desc_, r, frames[static_cast<size_t>(frame)]);
    }

    const cart::CartridgeDescription& desc_;
    cart::RoomOracle rooms_;
    std::map<std::vector<int>, std::vector<Bytes>> frames_;
    std::map<std::vector<int>, std::vector<IndexedImage>> metatiles_;
};

// Empty when the pictures are the same, else where they first differ.
std::string Difference(const RgbImage& a, const RgbImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " against " +
               std::to_string(b.Width()) + "x" + std::to_string(b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return {};
}

// A frame as a reader shows it: the whole picture and how long it stays.
struct ShownFrame {
    RgbImage picture;
    double seconds = 0;
};

std::vector<ShownFrame> ShownFrames(const ApngContents& apng) {
    std::vector<ShownFrame> frames;
    for (const ApngShownFrame& frame : apng.frames)
        frames.push_back({frame.picture, static_cast<double>(frame.delayNumerator) / frame.delayDenominator});
    return frames;
}

#ifdef QUILLOT_PILLOW_READER
std::vector<ShownFrame> ShownFrames(const PillowApng& apng) {
    std::vector<ShownFrame> frames;
    for (const PillowFrame& frame : apng.frames) frames.push_back({frame.picture, frame.milliseconds / 1000.0});
    return frames;
}
#endif

// How many screen frames a frame of the file shows, from its delay; fails
// when the delay is a millisecond or more off a whole number of them.
int ScreenFrames(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    EXPECT_LT(std::abs(seconds - frames / kFramesPerSecond), 0.001) << seconds << " s";
    return frames;
}

class AnimatedExport : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        desc_ = AnimatedDescription(GetParam());
        const cart::BuildResult built = cart::BuildCartridge(desc_);
        ASSERT_TRUE(built.Ok()) << built.error;
        image_ = built.image;
        rom_ = folder_.File("animated.gbc");
        WriteFile(rom_, image_);
        game_.Attach(image_);
    }

    ApngContents Read(const std::string& path) {
        ApngContents apng;
        std::string error;
        EXPECT_TRUE(ReadApng(path, apng, error)) << error;
        return apng;
    }

    // The file's frames against the oracle: frame k shows the picture of
    // the frame it starts at, counted from the repetition's start `first`
    // (whose picture is the load's), and the frames add up to the cycle.
    // Read by this project's reader and, where it is installed, by Pillow.
    template <class Expected>
    void FramesFollow(const std::string& path, int first, int cycle, int scale, Expected expected) {
        const ApngContents apng = Read(path);
        EXPECT_EQ(apng.plays, 0u);
        {
            SCOPED_TRACE("read back by ApngReadBack");
            FramesFollow(ShownFrames(apng), first, cycle, scale, expected);
        }
#ifdef QUILLOT_PILLOW_READER
        SCOPED_TRACE("read back by Pillow");
        PillowApng pillow;
        std::string error;
        ASSERT_TRUE(ReadApngWithPillow(QUILLOT_PILLOW_READER, path, pillow, error)) << error;
        EXPECT_EQ(pillow.loop, 0);
        EXPECT_EQ(pillow.frames.size(), apng.frames.size());
        FramesFollow(ShownFrames(pillow), first, cycle, scale, expected);
#endif
    }

    template <class Expected>
    void FramesFollow(const std::vector<ShownFrame>& frames, int first, int cycle, int scale, Expected expected) {
        ASSERT_FALSE(frames.empty());
        if (first < cycle) {
            EXPECT_EQ(Difference(frames[0].picture, ScaleNearest(expected(0), scale)), "") << "the load's picture";
        }
        int start = first;
        RgbImage before;
        for (size_t k = 0; k < frames.size(); ++k) {
            const RgbImage wanted = ScaleNearest(expected(start), scale);
            EXPECT_EQ(Difference(frames[k].picture, wanted), "") << "frame " << k << " at " << start;
            if (k > 0) {
                EXPECT_NE(Difference(wanted, before), "") << "frame " << k << " shows nothing new";
            }
            const int shows = ScreenFrames(frames[k].seconds);
            // Nothing changes while a frame shows.
            if (shows > 1) {
                EXPECT_EQ(Difference(ScaleNearest(expected(start + shows - 1), scale), wanted), "")
                    << "frame " << k << " to its end";
            }
            start += shows;
            before = wanted;
        }
        EXPECT_EQ(start - first, cycle);
    }

    cart::CartridgeDescription desc_;
    Bytes image_;
    TempFolder folder_;
    std::string rom_;
    GameData game_;
};

TEST_P(AnimatedExport, MapFramesFollowTheEngine) {
    AnimatedOracle oracle(desc_);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const std::string out = folder_.File("map" + std::to_string(scale) + ".png");
        const CliOutcome run =
            RunCli({"map", rom_, "0", "0", "0", out, "--animated", "--scale", std::to_string(scale)});
        ASSERT_EQ(run.status, 0) << run.err;
        const ApngContents apng = Read(out);
        ASSERT_GE(apng.chunks.size(), 3u);
        EXPECT_EQ(apng.chunks[1], "acTL");
        // The room of area 0: three regions changing every 8 frames, one
        // slot, so the repetition starts on the frame after the load. In
        // Seasons the second and third regions show the tileset until their
        // first frames come: the file is the rounds after the first.
        FramesFollow(out, GetParam() == Ages ? 1 : 33, 32, scale, [&](int frame) { return oracle.Room(0, 0, 0, frame); });
        EXPECT_EQ(apng.frames.size(), 12u);
        for (size_t k = 1; k < apng.frames.size(); ++k)
            EXPECT_LT(apng.frames[k].width * apng.frames[k].height, static_cast<int>(apng.width * apng.height))
                << "frame " << k << " carries more than what changed";
    }
}

// The frame a file shows at each screen frame of its cycle.
std::vector<size_t> Timeline(const ApngContents& apng) {
    std::vector<size_t> shown;
    for (size_t k = 0; k < apng.frames.size(); ++k) {
        const ApngShownFrame& frame = apng.frames[k];
        const int frames = ScreenFrames(static_cast<double>(frame.delayNumerator) / frame.delayDenominator);
        shown.insert(shown.end(), static_cast<size_t>(std::max(frames, 0)), k);
    }
    return shown;
}

// Markers and sprites drawn over the moving tiles stay as the still file
// draws them, and the tiles around them move as they move without them.
TEST_P(AnimatedExport, LayersStayStill) {
    cart::CartridgeDescription desc = desc_;
    if (!desc.contents) desc.contents = SampleContents(GetParam());
    // The sample's objects of room 13 in room 0 too, whose tiles move.
    std::map<int, int>& group0 = desc.contents->objectTables.at(0);
    group0[0x00] = group0.at(0x12);
    AddSampleSprites(desc);
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    const std::string rom = folder_.File("layers.gbc");
    WriteFile(rom, built.image);
    struct Case {
        std::vector<std::string> command;  // OUT for the file
        std::vector<std::string> layers;
    };
    const std::vector<Case> cases = {
        {{"map", rom, "0", "0", "0", "OUT", "--scale", "2"}, {"--contents"}},
        {{"map", rom, "0", "0", "0", "OUT"}, {"--sprites", "--contents"}},
    };
    for (const Case& each : cases) {
        const std::string what = each.command[0] + " " + each.layers[0] + " " + std::to_string(each.layers.size());
        SCOPED_TRACE(what);
        const auto run = [&](const std::string& name, bool animated, bool layered) {
            std::vector<std::string> args = each.command;
            const std::string path = folder_.File(name);
            for (std::string& word : args)
                if (word == "OUT") word = path;
            if (animated) args.push_back("--animated");
            if (layered) args.insert(args.end(), each.layers.begin(), each.layers.end());
            const CliOutcome outcome = RunCli(args);
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            return path;
        };
        PngContents still, plain;
        std::string error;
        ASSERT_TRUE(ReadPng(run("still.png", false, true), still, error)) << error;
        ASSERT_TRUE(ReadPng(run("plain.png", false, false), plain, error)) << error;
        const ApngContents moving = Read(run("moving.png", true, false));
        const ApngContents layered = Read(run("layered.png", true, true));
        const std::vector<size_t> movingAt = Timeline(moving), layeredAt = Timeline(layered);
        ASSERT_GT(moving.frames.size(), 1u);
        ASSERT_EQ(layeredAt.size(), movingAt.size()) << "one cycle in both";
        // The pairs of frames shown together.
        std::set<std::pair<size_t, size_t>> together;
        for (size_t f = 0; f < movingAt.size(); ++f) together.insert({movingAt[f], layeredAt[f]});
        const auto rgbAt = [](const PngContents& png, size_t p) -> uint32_t {
            if (!png.palette.empty()) {
                const size_t c = png.pixels[p];
                return png.palette[3 * c] | png.palette[3 * c + 1] << 8 | png.palette[3 * c + 2] << 16;
            }
            return png.pixels[3 * p] | png.pixels[3 * p + 1] << 8 | png.pixels[3 * p + 2] << 16;
        };
        int layerPixels = 0, movingUnder = 0, wrong = 0;
        for (size_t p = 0; p < static_cast<size_t>(still.width * still.height); ++p) {
            const int x = static_cast<int>(p % still.width), y = static_cast<int>(p / still.width);
            const uint32_t colour = rgbAt(still, p);
            const bool layer = colour != rgbAt(plain, p);
            layerPixels += layer;
            bool moves = false;
            for (const auto& [m, l] : together) {
                const uint32_t tile = moving.frames[m].picture.At(x, y);
                moves = moves || tile != moving.frames[0].picture.At(x, y);
                if (layered.frames[l].picture.At(x, y) != (layer ? colour : tile) && wrong++ < 5)
                    ADD_FAILURE() << x << ", " << y << " in frame " << l << (layer ? " (drawn over)" : "");
            }
            movingUnder += layer && moves;
        }
        EXPECT_GT(layerPixels, 0) << "the picture should hold something to draw";
        EXPECT_GT(movingUnder, 0) << "something should stand over moving tiles";
    }
    // all-planes writes the plane's file.
    const std::string base = folder_.File("all");
    const std::string plane = folder_.File("plane.png");
    ASSERT_EQ(RunCli({"plane", rom, "0", plane, "--animated", "--sprites"}).status, 0);
    ASSERT_EQ(RunCli({"all-planes", rom, base, "--animated", "--sprites", "--jobs", "2"}).status, 0);
    EXPECT_EQ(ReadFileBytes(base + "00.png"), ReadFileBytes(plane));
}

TEST_P(AnimatedExport, PlaneRoomsShareOneClock) {
    AnimatedOracle oracle(desc_);
    const std::string out = folder_.File("plane.png");
    ASSERT_EQ(RunCli({"plane", rom_, "0", out, "--animated"}).status, 0);
    // Areas of 32 and 16 frames: a common cycle of 32. Set 0's two slots
    // step on one frame, so its repetition starts a frame later than the
    // single slot's, at frame 2 (Seasons: the second round of area 0).
    FramesFollow(out, GetParam() == Ages ? 2 : 33, 32, 1, [&](int frame) { return oracle.Plane(game_, 0, frame); });

    // Standard output carries the same file; all-planes writes it too.
    const CliOutcome piped = RunCli({"plane", rom_, "0", "-", "--animated"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    const Bytes file = ReadFileBytes(out);
    EXPECT_EQ(Bytes(piped.out.begin(), piped.out.end()), file);
    const std::string base = folder_.File("all");
    ASSERT_EQ(RunCli({"all-planes", rom_, base, "--animated", "--jobs", "2"}).status, 0);
    EXPECT_EQ(ReadFileBytes(base + "00.png"), file);
}

TEST_P(AnimatedExport, NothingMovingIsTheStillFile) {
    // Every area without an animation set: the same files as without --animated.
    cart::CartridgeDescription still = desc_;
    for (auto& [number, area] : still.areas) {
        area.record.animation = 0xFF;
        if (area.seasons)
            for (cart::AreaRecordDesc& record : *area.seasons) record.animation = 0xFF;
    }
    const cart::BuildResult built = cart::BuildCartridge(still);
    ASSERT_TRUE(built.Ok()) << built.error;
    const std::string rom = folder_.File("still.gbc");
    WriteFile(rom, built.image);
    const std::vector<std::vector<std::string>> commands = {
        {"map", rom, "0", "0", "0", "OUT"}, {"map", rom, "0", "1", "1", "OUT", "--contents", "--scale", "3"},
        {"plane", rom, "0", "OUT"}, {"plane", rom, "1", "OUT", "--indexed", "--contents"}};
    for (const auto& command : commands) {
        std::vector<std::string> with = command, without = command;
        for (auto& word : with)
            if (word == "OUT") word = folder_.File("animated-still.png");
        for (auto& word : without)
            if (word == "OUT") word = folder_.File("still.png");
        with.push_back("--animated");
        ASSERT_EQ(RunCli(with).status, 0);
        ASSERT_EQ(RunCli(without).status, 0);
        EXPECT_EQ(ReadFileBytes(folder_.File("animated-still.png")), ReadFileBytes(folder_.File("still.png")))
            << command[0] << " " << command[2];
    }
}

TEST(AnimatedExportOptions, OnlyPicturesOfRoomsAnimate) {
    const CliOutcome run = RunCli({"tileset", "x.gbc", "0", "0", "out.png", "--animated"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--animated cannot be used with tileset"), std::string::npos) << run.err;
}

std::string GameName(const ::testing::TestParamInfo<GameId>& param) {
    return param.param == Ages ? "Ages" : "Seasons";
}
INSTANTIATE_TEST_SUITE_P(BothGames, AnimatedExport, ::testing::Values(Ages, Seasons), GameName);

}  // namespace
}  // namespace quillot::test

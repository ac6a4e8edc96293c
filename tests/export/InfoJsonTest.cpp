// `info --json`: one document that a JSON parser reads, holding what the
// model says about the cartridge, every plane and every room.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "export/cli/CommandLine.h"
#include "model/GameData.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

// Runs `info --json` on a cartridge file inside the test process, with string streams in place of
// the real output, and hands the parsed document to the tests below to compare. A failing status
// is recorded with EXPECT_EQ and not ASSERT_EQ, because a fatal assertion needs a function that
// returns nothing. Pass err to receive the error text, or leave it null to drop it.
nlohmann::json RunInfoJson(const std::string& rom, std::string* err = nullptr) {
    std::ostringstream out, errors;
    EXPECT_EQ(cli::Run({"info", "--json", rom}, cli::Streams{out, errors, false}), cli::kSuccess);
    if (err != nullptr) *err = errors.str();
    return nlohmann::json::parse(out.str());  // throws, failing the test, on anything but JSON
}

class InfoJson : public ::testing::TestWithParam<GameId> {};

TEST_P(InfoJson, EveryPlaneAndRoomAsTheModelHasThem) {
    const cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
    // The oracle answers from the description while the model reads the built image, so a wrong
    // reading by the model cannot appear on both sides of a comparison. The oracle refers to desc,
    // which has to outlive it.
    cart::RoomOracle oracle(desc);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    test::TempFolder folder;
    const std::string rom = folder.File("fixture.gbc");
    test::WriteFile(rom, image);
    GameData game;
    game.Attach(image);

    std::string err;
    const nlohmann::json doc = RunInfoJson(rom, &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(doc.at("variant"), GetParam() == Ages ? "Ages" : "Seasons");
    EXPECT_EQ(doc.at("title"), GetParam() == Ages ? "ZELDA NAYRU" : "ZELDA DIN");
    EXPECT_EQ(doc.at("size"), image.size());
    EXPECT_TRUE(doc.at("warnings").empty());
    const nlohmann::json& planes = doc.at("planes");
    // Fatal, because the loop below indexes planes by number and a const JSON array does not check
    // the index.
    ASSERT_EQ(planes.size(), static_cast<size_t>(game.PlaneCount()));

    std::set<int> areasSeen;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        SCOPED_TRACE(p);
        const nlohmann::json& plane = planes[static_cast<size_t>(p)];
        const PlaneDescription where = game.DescribePlane(p);
        const PlaneSize size = game.PlaneDimensions(p);
        EXPECT_EQ(plane.at("plane"), p);
        EXPECT_EQ(plane.at("text"), PlaneNames(game.Game())[static_cast<size_t>(p)]);
        EXPECT_EQ(plane.at("group"), where.roomGroup);
        EXPECT_EQ(plane.at("floor"), where.floor);
        // ExpectedPlane fills both by reference. The lines above compared the two fields with the
        // model; these compare them with the cartridge builder.
        int group = -1, floor = -1;
        cart::ExpectedPlane(GetParam(), p, group, floor);
        EXPECT_EQ(plane.at("group"), group);
        EXPECT_EQ(plane.at("floor"), floor);
        EXPECT_EQ(plane.at("grid").at("across"), size.roomsAcross);
        EXPECT_EQ(plane.at("grid").at("down"), size.roomsDown);
        EXPECT_EQ(plane.at("room").at("across"), size.metatilesAcross);
        EXPECT_EQ(plane.at("room").at("down"), size.metatilesDown);
        const nlohmann::json& rooms = plane.at("rooms");
        ASSERT_EQ(rooms.size(), static_cast<size_t>(size.roomsAcross * size.roomsDown));
        // The right number of rooms, all in range and no position twice, together mean that each
        // grid place is listed exactly once. An 8 x 8 plane needs 64 entries and 64 distinct
        // pairs.
        std::set<std::pair<int, int>> places;
        for (const nlohmann::json& room : rooms) {
            const int x = room.at("x"), y = room.at("y");
            EXPECT_TRUE(x >= 0 && x < size.roomsAcross && y >= 0 && y < size.roomsDown) << x << ", " << y;
            places.emplace(x, y);
            const int area = game.RoomAreaAt(x, y, p);
            EXPECT_EQ(room.at("room"), game.RoomIndex(x, y, where.floor));
            EXPECT_EQ(room.at("area"), area);
            // The layout group is looked up by area and season together, so the plane's own season
            // goes in.
            EXPECT_EQ(room.at("layoutGroup"), game.AreaLayoutGroup(area, game.SeasonFor(p)));
            areasSeen.insert(area);
            // The same numbers from the cartridge's description.
            const cart::ExpectedRoom expected = oracle.Expect(x, y, p, false, -1);
            EXPECT_EQ(room.at("room"), expected.room);
            EXPECT_EQ(room.at("area"), expected.area);
            EXPECT_EQ(room.at("layoutGroup"), expected.record.layoutGroup);
        }
        EXPECT_EQ(places.size(), rooms.size()) << "a grid position listed twice";
    }
    // The cartridge mixes areas, so the listing is not one repeated record.
    EXPECT_GT(areasSeen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothGames, InfoJson, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return test.param == Ages ? "Ages" : "Seasons"; });

TEST(InfoJsonWarnings, ShortImageAndOddTitle) {
    test::TempFolder folder;
    const std::string rom = folder.File("cut.gbc");
    test::WriteFile(rom, test::TitledImage(Ages, 100 * 1024));
    std::string err;
    const nlohmann::json doc = RunInfoJson(rom, &err);
    ASSERT_EQ(doc.at("warnings").size(), 2u);
    // The first message is compared whole, numbers included: 100 * 1024 bytes are the 100 KiB it
    // names. The second is matched by a fragment only.
    EXPECT_EQ(doc.at("warnings")[0], "the image has 100 KiB, its header says 128 KiB: a cut dump; rooms past the cut "
                                     "are drawn from missing bytes");
    EXPECT_NE(doc.at("warnings")[1].get<std::string>().find("too short for its tables"), std::string::npos);
    // Warnings go to the error stream as well as into the document, and the run still succeeds.
    EXPECT_NE(err.find("warning: "), std::string::npos);

    // Title bytes that are not text still make valid JSON.
    Bytes odd = test::ImageTitled("A\xFF" "B", test::kSizeWithAllTables);
    test::WriteFile(rom, odd);
    std::ostringstream out, errors;
    // Called directly and not through RunInfoJson, because --force has to stand ahead of the
    // command.
    ASSERT_EQ(cli::Run({"--force", "info", "--json", rom}, cli::Streams{out, errors, false}), cli::kSuccess);
    const nlohmann::json parsed = nlohmann::json::parse(out.str());
    // A lone 0xFF byte is not valid UTF-8 and the parser would throw on it, so the title carries
    // it as the four characters \xFF. The backslash is doubled here only for the C++ literal.
    EXPECT_EQ(parsed.at("title"), "A\\xFFB");
    EXPECT_EQ(parsed.at("variant"), "unknown");
}

}  // namespace
}  // namespace quillot

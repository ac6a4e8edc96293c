// The contents in words for the window (hover texts, the room
// information's list), the markers' conditions against a known season, and
// the Ages warp-tile fallback, on the sample contents cartridge.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstring>
#include <tuple>

#include "document/ContentWords.h"
#include "export/contents/ContentsListing.h"
#include "export/pictures/ContentMarkers.h"
#include "model/ContentNames.h"
#include "model/RoomConditions.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/TwoAreaCartridge.h"

namespace quillot {
namespace {

// Turns room contents into words and marker pixels and compares them with fixed expectations. The
// first tests call the condition functions directly; the fixture's tests build a sample cartridge
// for each game, attach it, read rooms back with ReadRoomContents and pass them to the hover,
// information, JSON and drawing functions. The season is an optional state throughout: when it is
// absent, a conditional object counts as possible instead of ruled out. Several tests compare two
// outputs for the same room, so that what is drawn, placed and described has to agree.
TEST(ContentWords, ConditionsInWords) {
    const struct {
        GameId game;
        // For Seasons one bit per season, spring in bit 0 up to winter in bit 3: 0x0B leaves only
        // bit 2 clear, hence "not autumn". For Ages the mask is shown as a number. Zero means
        // never loaded in both games.
        uint8_t mask;
        const char* words;
    } cases[] = {
        {Seasons, 0x08, "winter only"},        {Seasons, 0x07, "not winter"},
        {Seasons, 0x03, "spring and summer only"}, {Seasons, 0x0B, "not autumn"},
        {Seasons, 0x00, "never loaded"},       {Seasons, 0x0F, "every season"},
        {Seasons, 0x01, "spring only"},        {Ages, 0x01, "condition 01"},
        {Ages, 0x04, "condition 04"},          {Ages, 0x00, "never loaded"},
    };
    // Cast to int, as a uint8_t would be printed as a character.
    for (const auto& c : cases) EXPECT_EQ(ConditionWords(c.game, c.mask), c.words) << int(c.mask);
}

// A known state n holds when bit n of the mask is set: mask 0x07 has bit 3 clear, so state 3
// fails, while 0x08 passes.
TEST(ContentWords, ConditionsAgainstAState) {
    const struct {
        // Absent means unconditional, which holds in any state. That differs from 0x00, which
        // never holds.
        std::optional<uint8_t> mask;
        // Absent means unknown: a mask with some bit set may then still hold.
        std::optional<int> state;
        bool holds;
    } cases[] = {
        {std::nullopt, std::nullopt, true}, {std::nullopt, 3, true}, {0x00, std::nullopt, false},
        {0x01, std::nullopt, true},         {0x01, 0, true},         {0x01, 3, false},
        {0x07, 3, false},                   {0x08, 3, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ConditionMayHold(c.mask, c.state), c.holds);
}

// Runs each test once per game on a freshly built cartridge, so no test sees another's changes.
class ContentWordsOnCartridge : public ::testing::TestWithParam<GameId> {
protected:
    void SetUp() override {
        cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam());
        // The contents must be in the description before the image is built from it.
        desc.contents = test::SampleContents(GetParam());
        image = test::BuildTwoAreaCartridge(desc);
        game.Attach(image);
    }
    // Reads the room anew on each call and takes x and y in pixels from the room's corner. The
    // false asks for a small room, so this suits groups below 4.
    std::string HoverAt(int group, int room, std::optional<int> state, int x, int y) {
        return ContentHoverText(game.Game(), MarkerRoomFor(game, false), ReadRoomContents(game, group, room), state, x,
                                y);
    }
    Bytes image;
    GameData game;
};

TEST_P(ContentWordsOnCartridge, HoverNamesTheMarkerUnderThePixel) {
    const RoomContents r51 = ReadRoomContents(game, 0, 0x51);
    // An ASSERT, because the second chest is indexed further down.
    ASSERT_EQ(r51.chests.size(), 2u);
    // The chest at metatile 49: its lid, and the metatile's corner outside the marker.
    EXPECT_EQ(HoverAt(0, 0x51, std::nullopt, 9 * 16 + 4, 4 * 16 + 5), "Chest: Rupees (15)");
    // Pixel (144, 64) is the top left corner of metatile 49, a few pixels outside the chest that
    // (148, 69) hits.
    EXPECT_EQ(HoverAt(0, 0x51, std::nullopt, 9 * 16, 4 * 16), "");
    EXPECT_EQ(HoverAt(0, 0x51, std::nullopt, 4 * 16 + 6, 1 * 16 + 8),
              "Chest: " + ChestName(game.Game(), r51.chests[1]) +
                  ", never given: an earlier chest of the room is the one used");
    // Room 48: edge warps on the top edge, position warps at 21 and 28.
    EXPECT_EQ(HoverAt(0, 0x48, std::nullopt, 10, 1),
              "Warp to room 0:38 walking in from the south, leaving north, left half, walk in");
    // Pixel (17, 46) lies in metatile 21, whose high digit is the row and low digit the column.
    EXPECT_EQ(HoverAt(0, 0x48, std::nullopt, 1 * 16 + 1, 2 * 16 + 14),
              "Warp to room 4:04 at FF, warp tile 21, normal");
    // The last record of the list also serves tiles that have no record, so its text names both.
    EXPECT_EQ(HoverAt(0, 0x48, std::nullopt, 8 * 16 + 8, 2 * 16 + 1),
              "Warp to room 4:CE at 55, warp tile 28 and any other without a record, normal");
    // Room 12: a whole-screen warp's frame along the edges only.
    const std::string border = HoverAt(0, 0x12, std::nullopt, 1, 60);
    // A search from the end that may match only at 0 is a test for a prefix. The text goes on
    // after the semicolon with whatever else lies under that pixel.
    EXPECT_EQ(border.rfind("Warp to room 3:EB walking in from the south, every warp tile, walk in; ", 0), 0u) << border;
    EXPECT_EQ(HoverAt(0, 0x12, std::nullopt, 40, 60), "");
}

TEST_P(ContentWordsOnCartridge, ConditionalEnemiesFollowTheKnownSeason) {
    // Room 12's enemy 2D:00 at 48,58 loads with mask 01.
    const RoomContents r12 = ReadRoomContents(game, 0, 0x12);
    // Uses at(), so a sample with fewer objects throws instead of reading past the end.
    const RoomObject& enemy = r12.objects.objects.at(2);
    ASSERT_EQ(enemy.id, 0x2D);
    const std::string name = ObjectName(game.Game(), enemy);
    if (GetParam() == Seasons) {
        // The object's position is written y first, so 48,58 becomes x 0x58 and y 0x48.
        EXPECT_EQ(HoverAt(0, 0x12, 0, 0x58, 0x48), "Enemy 2D:00 (" + name + "), spring only");
        EXPECT_EQ(HoverAt(0, 0x12, 3, 0x58, 0x48), "");  // not there in winter
    } else {
        // No season is known here, so the condition is shown by its number.
        EXPECT_EQ(HoverAt(0, 0x12, std::nullopt, 0x58, 0x48), "Enemy 2D:00 (" + name + "), condition 01");
    }
    // Drawn: filled when the state allows it, hollow when unknown, absent when ruled out.
    const MarkerRoom room = MarkerRoomFor(game, false);
    // Draws into a new picture each time, so that no earlier marker shows through, and returns the
    // pixel at the enemy's centre.
    const auto centre = [&](std::optional<int> state) {
        RgbImage picture(160, 128);
        DrawRoomContentMarkers(picture, room, r12, state);
        return picture.At(0x58, 0x48);
    };
    EXPECT_EQ(centre(0), MarkerColour(MarkerKind::Enemy));
    // A hollow marker and a missing one both leave the centre at 0. The pixel 4 to the right,
    // checked below, shows that an unknown state still draws a ring.
    EXPECT_EQ(centre(std::nullopt), 0u);
    EXPECT_EQ(centre(3), 0u);
    RgbImage ring(160, 128);
    DrawRoomContentMarkers(ring, room, r12, std::nullopt);
    EXPECT_EQ(ring.At(0x58 + 4, 0x48), MarkerColour(MarkerKind::Enemy));
    // The state is the season only where the room's area has seasons.
    EXPECT_EQ(RoomConditionState(game, 0, 0x12, 2), GetParam() == Seasons ? std::optional<int>(2) : std::nullopt);
    EXPECT_EQ(RoomConditionState(game, 0, 0x14, 2), std::nullopt);  // area 2
}

// Places the markers and then hovers over a point of each, so the two functions have to agree on
// where a marker is. Both get an unknown state, which keeps conditional objects in.
TEST_P(ContentWordsOnCartridge, EveryMarkerHasItsHoverText) {
    for (const RoomContents& room : ReadAllRoomContents(game)) {
        if (room.group >= 4) continue;  // small rooms only, as MarkerRoomFor(false) is
        const MarkerRoom at = MarkerRoomFor(game, false);
        for (const PlacedMarker& m : PlaceContentMarkers(at, room, std::nullopt)) {
            // A border marker is empty inside, so it is probed on its left edge, 40 pixels down;
            // others are probed at the centre.
            const int x = m.border ? m.x0 : (m.x0 + m.x1) / 2, y = m.border ? m.y0 + 40 : (m.y0 + m.y1) / 2;
            // A probe point outside the room has no pixel that could be hovered over.
            if (x < 0 || y < 0 || x >= at.width || y >= at.height) continue;
            EXPECT_NE(ContentHoverText(game.Game(), at, room, std::nullopt, x, y), "")
                << room.group << ":" << room.room << " at " << x << "," << y;
        }
    }
}

// Bad tables can stack hundreds of records on one spot: the status line
// names a few and counts the rest.
TEST_P(ContentWordsOnCartridge, AStackOfRecordsIsNamedInPart) {
    RoomContents room;
    for (int i = 0; i < 12; ++i) {
        Chest chest;
        // Twelve chests on the same metatile, row 3 and column 4, with only the first marked as
        // used.
        chest.yx = 0x34;
        chest.used = i == 0;
        room.chests.push_back(chest);
    }
    const MarkerRoom at = MarkerRoomFor(game, false);
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(at, room, std::nullopt);
    // Guards the access to the first marker just below.
    ASSERT_FALSE(placed.empty());
    const std::string text = ContentHoverText(game.Game(), at, room, std::nullopt, placed[0].x0, placed[0].y0);
    size_t named = 0;
    // Counts the capitalised word, so "an earlier chest" in the text of the unused ones adds
    // nothing. Stepping on by one avoids finding the same match again.
    for (size_t from = 0; (from = text.find("Chest", from)) != std::string::npos; ++from) ++named;
    EXPECT_EQ(named, 8u) << text;
    // The expected ending is 12 characters long; 8 named and 4 counted make up the 12 chests.
    EXPECT_EQ(text.substr(text.size() - 12), "; and 4 more") << text;
}

TEST_P(ContentWordsOnCartridge, RoomInformationListsWhatHasNoMarker) {
    const RoomContents r13 = ReadRoomContents(game, 0, 0x13);
    const std::string text = ContentsInfoText(game.Game(), r13, std::nullopt);
    EXPECT_EQ(text.rfind("Contents of room 0:13: 1 chest, 0 warps, ", 0), 0u) << text;
    EXPECT_NE(text.find("Interaction 4E:0B (" + ObjectName(game.Game(), r13.objects.objects[0]) + "), places itself\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Random enemy 18:00 ("), std::string::npos) << text;
    // Checked apart from the start of the line, because the enemy's name stands between the two
    // pieces.
    EXPECT_NE(text.find(") x3, at random places\n"), std::string::npos) << text;
    // A room with nothing in it gives an empty text, not a heading with zeros.
    EXPECT_EQ(ContentsInfoText(game.Game(), ReadRoomContents(game, 3, 0xF0), std::nullopt), "");
    // Room 5A: a sub-list whose conditions never hold together.
    EXPECT_NE(ContentsInfoText(game.Game(), ReadRoomContents(game, 0, 0x5A), std::nullopt)
                  .find("2 objects are not loaded in any state\n"),
              std::string::npos);
}

TEST(ContentWords, RoomInformationListsSomeLinesAndCountsTheRest) {
    // Room 77 of group 0: a stream of self-placing interactions, from fewer
    // than are listed to more than the reader takes.
    for (const size_t count : {kInfoObjectLines - 1, kInfoObjectLines, kInfoObjectLines + 1, size_t(600)}) {
        cart::CartridgeDescription desc = test::TwoAreaDescription(Seasons);
        desc.contents = test::SampleContents(Seasons);
        cart::ObjectOpDesc op;
        op.opcode = 0xF1;
        // Repeats one two-byte entry, so the number of entries is the number of objects.
        op.entries.assign(count, Bytes{0x4E, 0x0B});
        desc.contents->objectStreams.push_back({{op}, 0xFF});
        // Points the room at the stream just added. This must follow the push_back, as the index
        // is taken from the new size.
        desc.contents->objectTables[0][0x77] = int(desc.contents->objectStreams.size() - 1);
        const Bytes image = test::BuildTwoAreaCartridge(desc);
        GameData game;
        game.Attach(image);
        const RoomContents room = ReadRoomContents(game, 0, 0x77);
        const size_t read = room.objects.objects.size();
        // For 600 entries this gives 128, so the counts below start from what was read, not from
        // what was written.
        ASSERT_EQ(read, std::min(count, size_t(128))) << count;  // the reader's own bound
        const std::string text = ContentsInfoText(game.Game(), room, std::nullopt);
        size_t named = 0;
        // Each listed object's line ends this way, so counting the endings counts the lines.
        for (size_t at = 0; (at = text.find("), places itself\n", at)) != std::string::npos; ++at) ++named;
        EXPECT_EQ(named, std::min(read, kInfoObjectLines)) << count;
        // rfind gives where the last ending starts; adding its length moves to the text right
        // after it.
        const size_t lastNamed = text.rfind("), places itself\n") + std::strlen("), places itself\n");
        // One object over the limit must give "... and 1 more" directly after the last named line,
        // while at the limit or below no such line may appear.
        if (read > kInfoObjectLines)
            EXPECT_EQ(text.substr(lastNamed).rfind("... and " + std::to_string(read - kInfoObjectLines) + " more\n", 0), 0u)
                << text.substr(lastNamed);
        else
            EXPECT_EQ(text.find("... and "), std::string::npos) << count;
    }
}

TEST_P(ContentWordsOnCartridge, AgesWarpTilesWithoutARecordAreMarkedUnknown) {
    // Group 1's room 20 points to a position list with no default of its own.
    const RoomContents r20 = ReadRoomContents(game, 1, 0x20);
    // The single warp is indexed below, so the test stops here if it is missing.
    ASSERT_EQ(r20.warps.size(), 1u);
    const bool ages = GetParam() == Ages;
    EXPECT_EQ(r20.TileWarpFallback(), ages);
    EXPECT_FALSE(ReadRoomContents(game, 0, 0x48).TileWarpFallback());  // ends with a default
    const nlohmann::json doc = nlohmann::json::parse(ContentsJson(game, ReadAllRoomContents(game)));
    // Goes through each room in the listing, so a mark on a wrong room fails as well as a missing
    // one.
    for (const auto& room : doc["rooms"]) {
        const bool marked = room.contains("tileWarpFallback");
        EXPECT_EQ(marked, ages && room["group"] == 1 && room["room"] == 0x20) << room["group"] << ":" << room["room"];
    }
    const std::string info = ContentsInfoText(game.Game(), r20, std::nullopt);
    // Comparing "found" with the game lets one line demand the words for Ages and forbid them for
    // Seasons.
    EXPECT_EQ(info.find("Other warp tiles: dungeon stairs or the same room") != std::string::npos, ages) << info;
    const std::string hover = HoverWarp(game.Game(), r20.warps[0]);
    EXPECT_EQ(hover.find(", other warp tiles: dungeon stairs") != std::string::npos, ages) << hover;
    EXPECT_EQ(DescribeWarp(r20.warps[0]).find(", other warp tiles: dungeon stairs") != std::string::npos, ages);
}

TEST_P(ContentWordsOnCartridge, MarkersInToolkitRowsMatchThePicture) {
    // The window's 24-bit rows get the pixels the RgbImage gets, at any origin.
    for (const auto& [room, left, top] : {std::tuple{0x48, 0, 0}, std::tuple{0x12, 30, 20}, std::tuple{0x51, -40, 50}}) {
        const RoomContents contents = ReadRoomContents(game, 0, room);
        MarkerRoom at = MarkerRoomFor(game, false, left, top);
        RgbImage picture(200, 170);
        DrawRoomContentMarkers(picture, at, contents, std::nullopt);
        // Made from a blank picture by the same conversion, so both sides have the same row layout
        // and background.
        std::vector<uint8_t> rows = ToRgb24(RgbImage(200, 170));
        DrawRoomContentMarkers(rows, 200, 170, at, contents, std::nullopt);
        EXPECT_EQ(rows, ToRgb24(picture)) << room;
    }
    // A 200 by 170 picture at three bytes a pixel needs at least 102000 bytes. Given 10, the
    // drawing must leave the buffer as it was.
    std::vector<uint8_t> tooShort(10);
    DrawRoomContentMarkers(tooShort, 200, 170, MarkerRoomFor(game, false), ReadRoomContents(game, 0, 0x48));
    EXPECT_EQ(tooShort, std::vector<uint8_t>(10));
}

// Test names end in the game's name instead of an index.
INSTANTIATE_TEST_SUITE_P(BothGames, ContentWordsOnCartridge, ::testing::Values(Ages, Seasons),
                         [](const auto& test) { return std::string(test.param == Ages ? "Ages" : "Seasons"); });

}  // namespace
}  // namespace quillot

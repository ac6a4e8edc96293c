// The plane list's labels: the dungeon's own name beside the label of each
// plane of its floors, the label alone elsewhere, and the document's list
// following the cartridge it opened.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "document/CartridgeDocument.h"
#include "document/PlaneLabels.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/NamedCartridge.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"

namespace quillot {
namespace {

TEST(PlaneLabels, TheDungeonsNameGoesBesideTheLabel) {
    Dungeon named;
    named.name = "Level 1 Spirit's Grave";
    Dungeon unnamed;
    Dungeon same;
    same.name = "HERO'S CAVE";
    const struct {
        const char* label;
        const Dungeon* dungeon;
        const char* shown;
    } cases[] = {
        {"Level 1 - 1F", &named, "Level 1 - 1F \u2014 Level 1 Spirit's Grave"},
        {"Level 1 - 1F", nullptr, "Level 1 - 1F"},
        {"Level 1 - 1F", &unnamed, "Level 1 - 1F"},
        {"Hero's Cave", &same, "Hero's Cave"},           // the label is the name already
        {"Hero's Cave 2", &same, "Hero's Cave 2 \u2014 HERO'S CAVE"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaneLabel(c.label, c.dungeon), c.shown) << c.label;
}

struct LabelCase {
    GameId game;
    std::map<int, std::string> changed;  // plane -> label; every other plane keeps its own
};

class PlaneLabelsOfACartridge : public testing::TestWithParam<LabelCase> {};

TEST_P(PlaneLabelsOfACartridge, OnlyTheDungeonsFloorsChange) {
    const LabelCase& c = GetParam();
    const cart::BuildResult built = cart::BuildCartridge(test::NamedDescription(c.game));
    ASSERT_TRUE(built.Ok()) << built.error;
    GameData game;
    game.Attach(built.image);
    const PlaceNames names(game);
    const std::vector<std::string> labels = PlaneLabels(game, names);
    const std::vector<std::string>& plain = PlaneNames(c.game);
    ASSERT_EQ(labels.size(), plain.size());
    for (size_t p = 0; p < labels.size(); ++p) {
        const auto changed = c.changed.find(static_cast<int>(p));
        EXPECT_EQ(labels[p], changed == c.changed.end() ? plain[p] : changed->second) << "plane " << p;
    }

    // The document lists them for its cartridge, and a cartridge of neither
    // game goes back to the plain labels.
    test::TempFolder folder;
    CartridgeDocument document;
    test::WriteFile(folder.File("named.gbc"), built.image);
    ASSERT_TRUE(document.Open(folder.File("named.gbc")));
    EXPECT_EQ(document.PlaneNameList(), labels);
    EXPECT_EQ(document.PlaneName(6), labels[6]);
    Bytes other = built.image;
    const std::string title = "OTHER GAME";
    std::fill(other.begin() + 0x134, other.begin() + 0x134 + 11, 0);
    std::copy(title.begin(), title.end(), other.begin() + 0x134);
    test::WriteFile(folder.File("other.gbc"), other);
    ASSERT_TRUE(document.Open(folder.File("other.gbc")));
    ASSERT_EQ(document.Model().Game(), Unknown);
    EXPECT_EQ(document.PlaneNameList(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    BothGames, PlaneLabelsOfACartridge,
    testing::Values(LabelCase{Ages,
                              {{4, "Maku Path (Present) \u2014 Maku Road"},
                               {6, "Level 1 - 1F \u2014 Level 1 Gnarled Root"}}},
                    // Seasons' plane 5 is called "Hero's Cave" already.
                    LabelCase{Seasons, {{6, "Level 1 \u2014 Level 1 Gnarled Root"}}}),
    [](const testing::TestParamInfo<LabelCase>& test) {
        return std::string(test.param.game == Ages ? "Ages" : "Seasons");
    });

}  // namespace
}  // namespace quillot

// File names of the exports: hexadecimal digits, extension removal and the
// names proposed and written for each command.

#include <gtest/gtest.h>

#include "export/batch/FileNaming.h"

namespace quillot {
namespace {

// Pins the exact text of the names given to exported files, from the digits up. HexDigits and
// StripExtension are checked alone first, then the prefixes and season letters, then the full
// names built for single and batch exports. The last test also chains StripExtension into
// PlaneFileName, the way a name with an extension can become a batch prefix.
TEST(HexDigits, KeepsTheLowestDigitsZeroPadded) {
    struct Case {
        uint32_t value;
        int count;
        const char* text;
    };
    // Extra high digits are dropped and missing ones filled with zeros: 0x123 at two digits gives
    // "23", 16 at one digit gives "0", and 5 at four digits gives "0005".
    const Case cases[] = {
        {10, 1, "A"},          {0x123, 2, "23"},      {static_cast<uint32_t>(-1), 2, "FF"},
        {0, 2, "00"},          {5, 4, "0005"},        {0xDEADBEEF, 8, "DEADBEEF"},
        {0xABCDEF01, 3, "F01"}, {0x1F, 2, "1F"},      {15, 1, "F"},
        {16, 1, "0"},          {0x7F, 2, "7F"},       {0xFFFFFFFF, 8, "FFFFFFFF"},
        // Counts outside 1-8 are brought back into 0-8.
        {0x123456789ull & 0xFFFFFFFF, 9, "23456789"}, {7, 0, ""}, {7, -3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexDigits(c.value, c.count), c.text) << c.value << " with " << c.count;
}

TEST(StripExtension, RemovesOnlyTheLastComponentsExtension) {
    struct Case {
        const char* path;
        const char* stripped;
    };
    // A dot counts only after the last separator, so "old.dir/file" stays whole. A name that
    // starts with its only dot is all extension: "dir/.hidden" leaves "dir/".
    const Case cases[] = {
        {"x/y.tar.png", "x/y.tar"},
        {"old.dir/file", "old.dir/file"},
        {"name.", "name"},
        {"pics/out", "pics/out"},
        {"a.b\\c.png", "a.b\\c"},       // the backslash separates folders everywhere
        {"a.b\\c", "a.b\\c"},
        {"a/b.c\\d", "a/b.c\\d"},        // the later separator counts
        {"a\\b.c/d", "a\\b.c/d"},
        {"SEASONS_TILESET_.png", "SEASONS_TILESET_"},
        {".png", ""},
        {"dir/.hidden", "dir/"},
        {"", ""},
        {"/", "/"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
}

TEST(FileNames, VariantPrefixAndSeasonLetters) {
    EXPECT_EQ(VariantPrefix(Ages), "AGES_");
    EXPECT_EQ(VariantPrefix(Seasons), "SEASONS_");
    // Of the ids tried here only Ages has its own prefix; Unknown and the out-of-range 7 both fall
    // back to the Seasons one.
    EXPECT_EQ(VariantPrefix(Unknown), "SEASONS_");
    EXPECT_EQ(VariantPrefix(static_cast<GameId>(7)), "SEASONS_");
    // Joined so that one comparison checks seasons 0 to 3 and their order.
    EXPECT_EQ(SeasonLetter(0) + SeasonLetter(1) + SeasonLetter(2) + SeasonLetter(3), "ABCD");
}

TEST(FileNames, ProposedNamesOfTheFiveCommands) {
    struct Case {
        std::string name;
        const char* expected;
    };
    // Numbers appear as two hexadecimal digits, so plane 28 becomes 1C. The names for all tilesets
    // or planes carry no number or extension, as they are prefixes.
    const Case cases[] = {
        {ProposedTilesetName(Ages, 0x0A), "AGES_TILESET_0A.png"},
        // The area key carries the season above bit 7; only the area is named.
        {ProposedTilesetName(Seasons, 0x305), "SEASONS_TILESET_05.png"},
        {ProposedAllTilesetsName(Ages), "AGES_TILESET_"},
        {ProposedAllTilesetsName(Unknown), "SEASONS_TILESET_"},
        {ProposedMapName(Seasons, 2, 0x3F), "SEASONS_MAP_02_3F.png"},
        {ProposedMapName(Ages, 31, 0xAB), "AGES_MAP_1F_AB.png"},
        {ProposedPlaneName(Seasons, 28), "SEASONS_PLANE_1C.png"},
        {ProposedPlaneName(Ages, 0), "AGES_PLANE_00.png"},
        {ProposedAllPlanesName(Ages), "AGES_PLANE_"},
        {ProposedAllPlanesName(Seasons), "SEASONS_PLANE_"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

TEST(FileNames, BatchFileNames) {
    // A season of -1 adds no letter, while 0 to 3 add _A to _D. Nothing is put between prefix and
    // number, so "t" with 0x7F gives "t7F.png".
    EXPECT_EQ(TilesetFileName("dir/SEASONS_TILESET_", 0, -1), "dir/SEASONS_TILESET_00.png");
    EXPECT_EQ(TilesetFileName("dir/SEASONS_TILESET_", 5, 0), "dir/SEASONS_TILESET_05_A.png");
    EXPECT_EQ(TilesetFileName("dir/SEASONS_TILESET_", 5, 3), "dir/SEASONS_TILESET_05_D.png");
    EXPECT_EQ(TilesetFileName("t", 0x7F, -1), "t7F.png");
    EXPECT_EQ(PlaneFileName("pics/out", 0), "pics/out00.png");
    EXPECT_EQ(PlaneFileName(StripExtension("a.b\\c.png"), 0x1C), "a.b\\c1C.png");
}

}  // namespace
}  // namespace quillot

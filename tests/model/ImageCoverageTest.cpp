// An image too short for the game's tables: the farthest table past its end
// is named, and an image that holds them all gets no description.

#include <gtest/gtest.h>

#include "model/GameData.h"
#include "model/ImageCoverage.h"
#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

TEST(ImageCoverage, NamesTheFarthestTablePastTheEnd) {
    const struct Case {
        GameId game;
        size_t size;
        std::string expected;  // empty: no description
    } cases[] = {
        // The metatile mappings sit at the start of bank 0x18 (Ages) or 0x17 (Seasons).
        {Ages, 0x60001, ""},
        {Ages, 0x60000, "the image is 393216 bytes long, too short for its tables: the metatile mappings table "
                        "lies at offset 0x60000 (bank 0x18), past its end"},
        {Seasons, 0x5C001, ""},
        {Seasons, 0x5C000, "the image is 376832 bytes long, too short for its tables: the metatile mappings "
                           "table lies at offset 0x5C000 (bank 0x17), past its end"},
        // Past the palette data (bank 0x17) but short of the mappings.
        {Ages, 0x5C001, "the image is 376833 bytes long, too short for its tables: the metatile mappings table "
                        "lies at offset 0x60000 (bank 0x18), past its end"},
        {Ages, 0x400, "the image is 1024 bytes long, too short for its tables: the metatile mappings table "
                      "lies at offset 0x60000 (bank 0x18), past its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        test::ImageFixture image(c.game);
        image.PutByte(c.size - 1, 0);
        GameData game;
        game.Attach(image.bytes);
        EXPECT_EQ(DescribeMissingTables(game), c.expected);
    }
}

}  // namespace
}  // namespace quillot

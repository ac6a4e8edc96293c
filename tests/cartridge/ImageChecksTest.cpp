// The header's word on a built cartridge against its bytes: the builder
// writes what the console checks, and cut, long, re-sized and modified
// copies are each told apart, in the sentences the program shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "model/GameData.h"
#include "model/ImageChecks.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot {
namespace {

Bytes Built(GameId game, int banks) {
    cart::CartridgeDescription desc;
    desc.game = game;
    desc.bankCount = banks;
    const cart::BuildResult built = cart::BuildCartridge(desc);
    EXPECT_TRUE(built.Ok()) << built.error;
    return built.image;
}

// A built image with bytes in its second half and at its very end, so that
// cutting any of it changes the sum.
Bytes Marked(GameId game, int banks) {
    Bytes image = Built(game, banks);
    image[image.size() / 2 + 7] = 0x5A;
    image.back() = 0xA5;
    cart::SealChecksums(image);
    return image;
}

TEST(ImageChecks, SealedChecksumsMatchAgain) {
    Bytes image = Built(Ages, 64);
    image[0x13F] = 0x01;
    image[0x30000] = 0x77;
    EXPECT_EQ(ImageDoubtWords(CheckImage(image)), "modified or damaged image");
    cart::SealChecksums(image);
    EXPECT_TRUE(CheckImage(image).HeaderChecksumMatches());
    EXPECT_TRUE(CheckImage(image).GlobalChecksumMatches());
}

TEST(ImageChecks, TheBuilderWritesTheSizeAndBothChecksums) {
    for (const GameId game : {Ages, Seasons})
        for (const int banks : {32, 64, 128}) {
            SCOPED_TRACE(banks);
            const Bytes image = Built(game, banks);
            const ImageChecks checks = CheckImage(image);
            ASSERT_TRUE(checks.hasHeader);
            ASSERT_TRUE(checks.headerSize);
            EXPECT_EQ(*checks.headerSize, image.size());
            EXPECT_TRUE(checks.HeaderChecksumMatches());
            EXPECT_TRUE(checks.GlobalChecksumMatches());
            EXPECT_TRUE(DescribeImageDoubts(checks).empty());
            EXPECT_EQ(ImageDoubtWords(checks), "");
        }
}

TEST(ImageChecks, EachDoubtInItsOwnWords) {
    const Bytes built = Marked(Ages, 64);  // 1 MiB, size byte 0x05
    const uint16_t global = static_cast<uint16_t>(built[0x14E] << 8 | built[0x14F]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", global);
    const std::string stored = hex;
    const struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        std::vector<std::string> doubts;
        const char* words;
    } cases[] = {
        {"as built", [](Bytes&) {}, {}, ""},
        {"cut to half", [](Bytes& b) { b.resize(512 * 1024); },
         {"the image has 512 KiB, its header says 1 MiB: a cut dump; rooms past the cut are drawn from missing "
          "bytes",
          "the global checksum (0x14E-0x14F) is " + stored + " but the image sums to 0x"},
         "cut dump, modified or damaged image"},
        // Zero bytes added leave the sum as it was.
        {"a bank of zeros added", [](Bytes& b) { b.resize(b.size() + 0x4000, 0); },
         {"the image has 1040 KiB, its header says 1 MiB: an overdump or added bytes; the cartridge ends at 1 MiB"},
         "overdump"},
        {"one byte cut", [](Bytes& b) { b.pop_back(); },
         {"the image has 1048575 bytes, its header says 1 MiB: a cut dump; rooms past the cut are drawn from "
          "missing bytes",
          "the global checksum"},
         "cut dump, modified or damaged image"},
        {"a byte of bank 0x20 changed", [](Bytes& b) { b[0x20 * 0x4000 + 5] ^= 0x40; },
         {"the global checksum (0x14E-0x14F) is " + stored + " but the image sums to 0x"},
         "modified or damaged image"},
        // One more in the title and one less elsewhere keep the image's
        // sum; the header checksum sees the title change.
        {"the title changed, the sum kept",
         [](Bytes& b) {
             b[0x13F] += 1;
             b[b.size() / 2 + 7] -= 1;  // the marked byte
         },
         {"the header checksum (0x14D) is 0xF1 but the header sums to 0xF0: modified or damaged image"},
         "modified or damaged image"},
        {"a size byte no cartridge has",
         [](Bytes& b) {
             b[0x148] = 0x0B;
             b[0x14D] -= 6;  // the header checksum follows, and the image's sum stays
         },
         {"the header's ROM size byte (0x148) is 0x0B, a size no cartridge has: damaged header"},
         "damaged header"},
        {"a header of 2 MiB",
         [](Bytes& b) {
             b[0x148] = 0x06;
             b[0x14D] -= 1;
         },
         {"the image has 1 MiB, its header says 2 MiB: a cut dump; rooms past the cut are drawn from missing "
          "bytes"},
         "cut dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = built;
        c.change(image);
        const std::vector<std::string> doubts = DescribeImageDoubts(CheckImage(image));
        ASSERT_EQ(doubts.size(), c.doubts.size());
        // The sum of a changed image is whatever it comes to: only what is
        // known before it is compared.
        for (size_t i = 0; i < doubts.size(); ++i) EXPECT_EQ(doubts[i].substr(0, c.doubts[i].size()), c.doubts[i]);
        EXPECT_EQ(ImageDoubtWords(CheckImage(image)), c.words);
    }
}

TEST(ImageChecks, TheSumsAreTheConsolesOwn) {
    Bytes image = Built(Seasons, 32);
    const ImageChecks before = CheckImage(image);
    EXPECT_EQ(before.romSizeByte, 0x04);
    EXPECT_EQ(before.headerSize, std::optional<uint64_t>(512 * 1024));
    // The checksum bytes themselves are outside the global sum...
    image[0x14E] ^= 0xFF;
    EXPECT_EQ(CheckImage(image).globalChecksumComputed, before.globalChecksumComputed);
    // ... and every other byte is in it, the header checksum's included.
    image[0x14D] += 3;
    EXPECT_EQ(CheckImage(image).globalChecksumComputed, static_cast<uint16_t>(before.globalChecksumComputed + 3));
    EXPECT_EQ(CheckImage(image).headerChecksumComputed, before.headerChecksumComputed);
    EXPECT_FALSE(CheckImage(image).HeaderChecksumMatches());
}

TEST(ImageChecks, NoHeaderNoDoubts) {
    const ImageChecks checks = CheckImage(Bytes(0x14F, 0));
    EXPECT_FALSE(checks.hasHeader);
    EXPECT_TRUE(DescribeImageDoubts(checks).empty());
    EXPECT_EQ(ImageDoubtWords(checks), "");
}

TEST(ImageChecks, WarningsPutTheHeaderBeforeTheMissingTables) {
    Bytes image = Marked(Ages, 64);
    image.resize(0x400);
    GameData game;
    game.Attach(image);
    const std::vector<std::string> warnings = ImageWarnings(game);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].rfind("the image has 1 KiB, its header says 1 MiB: a cut dump", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("the global checksum", 0), 0u);
    EXPECT_EQ(warnings[2].rfind("the image is 1024 bytes long, too short for its tables", 0), 0u);
}

TEST(ImageChecks, SizesInWords) {
    EXPECT_EQ(DescribeByteCount(512 * 1024), "512 KiB");
    EXPECT_EQ(DescribeByteCount(1024 * 1024), "1 MiB");
    EXPECT_EQ(DescribeByteCount(72 * 0x4000), "1152 KiB");
    EXPECT_EQ(DescribeByteCount(524289), "524289 bytes");
    EXPECT_EQ(DescribeByteCount(0), "0 bytes");
}

}  // namespace
}  // namespace quillot

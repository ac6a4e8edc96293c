// The layout engine: free space per bank, fixed tables that must agree where
// they overlap, and a built image's header and fixed table positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "model/GameData.h"
#include "tests/cartbuilder/BankImage.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/TestCartridges.h"

namespace quillot::cart {
namespace {

// Packs one bank with a fixed write, a reservation and 40 allocations of growing size, recording
// each as a span to compare afterwards. The pieces add up to 15,900 bytes and the two fixed parts
// to 288, so 16,188 of the bank's 16,384 bytes are taken. The allocator has to use the room on
// both sides of the reservation, with only 196 bytes to spare.
TEST(BankImage, AllocationsNeverOverlapFixedDataOrEachOther) {
    BankImage image(8);
    ASSERT_TRUE(image.WriteAt({5, 0x4010}, Bytes(0x20, 1), "fixed"));
    image.Reserve({5, 0x6000}, 0x100);
    // Spans are half-open image offsets: bank 5 starts at 0x14000, so the write at 0x4010 covers
    // 0x14010 up to but not including 0x14030.
    std::vector<std::pair<size_t, size_t>> spans{{5 * 0x4000 + 0x10, 5 * 0x4000 + 0x30},
                                                 {5 * 0x4000 + 0x2000, 5 * 0x4000 + 0x2100}};
    for (int i = 0; i < 40; ++i) {
        BankAddress at;
        ASSERT_TRUE(image.AllocateIn(5, Bytes(static_cast<size_t>(0x90 + 13 * i), 2), "piece", at)) << image.Error();
        // Addresses count from 0x4000, where the bank window starts, so that much comes off before
        // the bank's own offset is added.
        const size_t start = static_cast<size_t>(at.bank) * 0x4000 + static_cast<size_t>(at.address - 0x4000);
        spans.push_back({start, start + static_cast<size_t>(0x90 + 13 * i)});
    }
    std::sort(spans.begin(), spans.end());
    // Once sorted by start, comparing neighbours is enough. An end equal to the next start is
    // allowed, because ends are exclusive.
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);
    // The reserved 0x100 bytes count as used too, although nothing was written to them.
    EXPECT_EQ(image.FreeBytes(5), 0x4000 - static_cast<int>(std::accumulate(
        spans.begin(), spans.end(), size_t{0}, [](size_t sum, const auto& s) { return sum + s.second - s.first; })));
}

TEST(BankImage, GeneralAllocationSkipsReservedBanksAndMovesOnWhenFull) {
    BankImage image(8);
    image.ReserveBank(3);
    BankAddress first, second, third;
    ASSERT_TRUE(image.Allocate(2, Bytes(0x3000, 1), "a", first));
    // The first piece leaves 0x1000 bytes in bank 2, too few for another 0x3000.
    ASSERT_TRUE(image.Allocate(2, Bytes(0x3000, 2), "b", second));
    // The search starts at the requested bank again, not where the previous call ended, so a small
    // piece still lands behind the first one at 0x4000 + 0x3000.
    ASSERT_TRUE(image.Allocate(2, Bytes(0x0800, 3), "c", third));
    EXPECT_EQ(first.bank, 2);
    EXPECT_EQ(second.bank, 4);  // 3 is reserved
    EXPECT_EQ(third.bank, 2);   // fits in what is left of bank 2
    EXPECT_EQ(third.address, 0x7000);
    BankAddress none;
    // One byte more than a whole bank: a piece is never split over two banks, so even an empty one
    // cannot take it.
    EXPECT_FALSE(image.Allocate(2, Bytes(0x4001, 0), "too big", none));
    EXPECT_NE(image.Error().find("too big"), std::string::npos);
}

TEST(BankImage, OverlappingFixedWritesMustAgree) {
    BankImage image(4);
    EXPECT_TRUE(image.WriteAt({1, 0x5000}, {1, 2, 3, 4}, "first"));
    // 0x5002 and 0x5003 already hold 3 and 4, so the overlap matches and only the 5 at 0x5004 is
    // new.
    EXPECT_TRUE(image.WriteAt({1, 0x5002}, {3, 4, 5}, "agrees"));
    EXPECT_TRUE(image.Ok());
    // 0x5003 holds 4. The error has to carry the label of the refused write and the place of the
    // conflict, as bank and address in hex.
    EXPECT_FALSE(image.WriteAt({1, 0x5003}, {9}, "disagrees"));
    EXPECT_NE(image.Error().find("disagrees"), std::string::npos);
    EXPECT_NE(image.Error().find("01:5003"), std::string::npos);
    BankImage other(4);
    // Three bytes from 0x7FFE would reach 0x8000, one past the last address of the window.
    EXPECT_FALSE(other.WriteAt({1, 0x7FFE}, {1, 2, 3}, "past the window"));
    EXPECT_FALSE(other.WriteAt({9, 0x4000}, {1}, "no such bank"));
}

TEST(CartridgeBuilder, WritesTheTitleSizeAndChecksums) {
    for (GameId game : {Ages, Seasons}) {
        CartridgeDescription desc;
        desc.game = game;
        const BuildResult built = BuildCartridge(desc);
        ASSERT_TRUE(built.Ok()) << built.error;
        // A description with nothing but the game set still gives the full 64 banks, 1 MiB.
        EXPECT_EQ(built.image.size(), 64u * 0x4000);
        GameData model;
        model.Attach(built.image);
        EXPECT_EQ(model.Game(), game);
        uint8_t check = 0;
        // The header check subtracts each byte and one more, wrapping at 8 bits: 25 zero bytes
        // would give 0xE7.
        for (int i = 0x134; i <= 0x14C; ++i) check = static_cast<uint8_t>(check - built.image[static_cast<size_t>(i)] - 1);
        EXPECT_EQ(built.image[0x14D], check);
        // The image sum wraps at 16 bits and leaves out its own two bytes, but it includes the
        // header check at 0x14D, so the builder must have settled that byte first. It is stored
        // high byte first.
        uint16_t sum = 0;
        for (size_t i = 0; i < built.image.size(); ++i)
            if (i != 0x14E && i != 0x14F) sum = static_cast<uint16_t>(sum + built.image[i]);
        EXPECT_EQ(built.image[0x14E], sum >> 8);
        EXPECT_EQ(built.image[0x14F], sum & 0xFF);
    }
}

TEST(CartridgeBuilder, PlacesTheFixedTablesAtTheGamesAddresses) {
    for (GameId game : {Ages, Seasons}) {
        CartridgeDescription desc;
        desc.game = game;
        desc.areas[3].record.palette = 0x42;
        desc.layoutGroups[2].small = true;
        desc.floors.push_back({});
        desc.floors[0][5] = 0x77;
        desc.roomAreas[6] = Bytes(256, 9);
        const BuildResult built = BuildCartridge(desc);
        ASSERT_TRUE(built.Ok()) << built.error;
        GameData model;
        model.Attach(built.image);
        const GameTables& t = TablesFor(game);
        // Area records are 8 bytes long, so area 3 starts 24 bytes into the table, and its palette
        // is byte 4 of the record.
        EXPECT_EQ(model.At(4, t.areaTable + 8 * 3).Byte(4), 0x42);
        EXPECT_EQ(model.At(4, t.layoutGroupTable + 8 * 2).Byte(0), 1);
        EXPECT_EQ(model.At(1, t.floorLayoutTable + 5).Byte(0), 0x77);
        // The room area table holds two-byte pointers, so group 6 is at offset 12. The pointer
        // leads to 256 bytes in the same bank, one for each room.
        EXPECT_EQ(model.At(4, model.BankWord(4, t.roomAreaTable + 12)).Byte(200), 9);
        // The model's own lookup, which takes the room before the group, must reach the same byte
        // as the pointer followed by hand.
        EXPECT_EQ(model.RoomArea(200, 6), 9);
    }
}

TEST(CartridgeBuilder, EveryGameTableLandsAtTheGamesAddress) {
    for (GameId game : {Ages, Seasons}) {
        SCOPED_TRACE(game == Ages ? "Ages" : "Seasons");
        const BuildResult built = BuildCartridge(test::MakeTestDescription(game));
        ASSERT_TRUE(built.Ok()) << built.error;
        // Finds a table by its label in the builder's list of placements. A missing label fails
        // the test without ending it, so the remaining rows are still compared.
        const auto placed = [&](const std::string& label) {
            for (const Placement& p : built.placements)
                if (p.label == label) return p.at;
            ADD_FAILURE() << label << " was not placed";
            return BankAddress{};
        };
        // The games' own addresses, written out here rather than taken from
        // the constants the builder and the model share.
        struct Row {
            const char* label;
            int bank, ages, seasons;
        };
        const Row rows[] = {
            {"primary graphics set table", 1, 0x69DA, 0x6926},
            {"secondary graphics set table", 4, 0x5B28, 0x595E},
            {"animation set table", 4, 0x5B52, 0x59B0},
            {"animation frame table", 4, 0x5BE9, 0x5A48},
            {"palette set table", 1, 0x632C, 0x6290},
            {"tileset layout table", 1, 0x787E, 0x7964},
            {"dictionary table", 1, 0x7870, 0x794E},
            {"area 3", 4, 0x4F9C + 8 * 3, 0x4C84 + 8 * 3},
            {"layout group 2", 4, 0x4F6C + 8 * 2, 0x4C4C + 8 * 2},
            {"room area table", 4, 0x52D4, 0x533C},
            {"floor layouts", 1, 0x4FCE, 0x4F41},
        };
        for (const Row& row : rows) {
            const BankAddress at = placed(row.label);
            EXPECT_EQ(at.bank, row.bank) << row.label;
            EXPECT_EQ(at.address, game == Ages ? row.ages : row.seasons) << row.label;
        }
        const BankAddress mapping = placed("metatile mapping");
        EXPECT_EQ(mapping.bank, game == Ages ? 0x18 : 0x17);
        EXPECT_EQ(mapping.address, 0x4000);
        // Colour data comes as separately labelled pieces, so they are matched by part of the
        // label and only their bank is checked.
        for (const Placement& p : built.placements) {
            if (p.label.find("colours") != std::string::npos) {
                EXPECT_EQ(p.at.bank, game == Ages ? 0x17 : 0x16) << p.label;
            }
        }
    }
}

TEST(CartridgeBuilder, ReportsTablesThatCollide) {
    // In Ages the records of layout groups 6 and 7 are the records of areas 0
    // and 1: a description that needs both with different bytes cannot be built.
    CartridgeDescription desc;
    desc.game = Ages;
    // The capacity is the room between the two tables in 8-byte records: 0x4F9C - 0x4F6C is 48
    // bytes, or 6 groups, in Ages, and 0x4C84 - 0x4C4C is 56 bytes, or 7, in Seasons.
    EXPECT_EQ(LayoutGroupCapacity(Ages), 6);
    EXPECT_EQ(LayoutGroupCapacity(Seasons), 7);
    desc.areas[0].record.palette = 3;
    // Naming group 6 is enough to create its record, at 0x4F6C + 48 = 0x4F9C, exactly where area 0
    // has its palette set to 3.
    desc.layoutGroups[6].small = false;
    const BuildResult built = BuildCartridge(desc);
    EXPECT_FALSE(built.Ok());
    EXPECT_NE(built.error.find("collides"), std::string::npos) << built.error;
}

TEST(CartridgeBuilder, RejectsDescriptionsTheEngineCannotHold) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each works only
        // on the description it is handed.
        void (*edit)(CartridgeDescription&);
    };
    const Case cases[] = {
        {"odd graphics length", [](CartridgeDescription& s) { s.primaryGfx[0] = {GfxTransfer{GfxMode::Copy, 0, 0x8000, Bytes(15, 0), {}, {}}}; }},
        {"graphics outside video RAM", [](CartridgeDescription& s) { s.primaryGfx[0] = {GfxTransfer{GfxMode::Copy, 0, 0xA000, Bytes(16, 0), {}, {}}}; }},
        {"nine palettes", [](CartridgeDescription& s) { s.paletteSets[0] = {PaletteTransfer{0, std::vector<Palette>(9)}}; }},
        {"palettes past 15", [](CartridgeDescription& s) { s.paletteSets[0] = {PaletteTransfer{14, std::vector<Palette>(3)}}; }},
        {"seasons in Ages", [](CartridgeDescription& s) { s.areas[2].seasons = std::array<AreaRecordDesc, 4>{}; }},
        {"tileset split unevenly", [](CartridgeDescription& s) { s.tilesets[0].entries = 3; }},
        {"too few banks", [](CartridgeDescription& s) { s.bankCount = 16; }},
        {"negative graphics set", [](CartridgeDescription& s) { s.primaryGfx[-1] = {}; }},
        {"palette set 256", [](CartridgeDescription& s) { s.paletteSets[256] = {}; }},
        {"animation set 255", [](CartridgeDescription& s) { s.animations[255] = {}; }},
        {"area 128", [](CartridgeDescription& s) { s.areas[128] = {}; }},
        {"layout group 8", [](CartridgeDescription& s) { s.layoutGroups[8] = {}; }},
        {"too much data", [](CartridgeDescription& s) {
             // Sixty transfers of 16 KiB, three for each of the sets 0 to 19, come to 960 KiB of
             // the 1 MiB image before any table is placed.
             for (int i = 0; i < 60; ++i) s.secondaryGfx[i % 20] .push_back(GfxTransfer{GfxMode::Copy, 0, 0x8000, Bytes(0x4000, 0), {}, {}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a fresh description, so a refusal comes from that one edit and not from
        // an earlier case.
        CartridgeDescription desc;
        desc.game = Ages;
        c.edit(desc);
        const BuildResult built = BuildCartridge(desc);
        EXPECT_FALSE(built.Ok());
        EXPECT_FALSE(built.error.empty());
        // A failed build must hand back no bytes at all, not a partly filled image.
        EXPECT_TRUE(built.image.empty());
    }
}

}  // namespace
}  // namespace quillot::cart

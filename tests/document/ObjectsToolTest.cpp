// Tools > Objects without a window: the list of every id with its names,
// subids and drawability, the search by name or hex id, the bytes the chain
// reads, the rooms that hold each object and the enlarged picture. The
// cartridges are the sample sprites and contents, built with the encoders;
// what they should show comes from their description and its oracles.

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "document/ObjectBytes.h"
#include "document/ObjectCatalog.h"
#include "document/ObjectPreview.h"
#include "document/ObjectRooms.h"
#include "model/objects/SpriteTables.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/ContentsOracle.h"
#include "tests/cartbuilder/SpritesOracle.h"
#include "tests/support/SpritesSample.h"

namespace quillot {
namespace {

struct Built {
    explicit Built(GameId game) : desc(test::SampleSpritesCartridge(game)) {
        const cart::BuildResult built = cart::BuildCartridge(desc);
        EXPECT_TRUE(built.Ok()) << built.error;
        image = built.image;
        model.Attach(image);
        book = std::make_unique<ObjectSpriteBook>(image);
    }
    cart::CartridgeDescription desc;
    Bytes image;
    GameData model;
    std::unique_ptr<ObjectSpriteBook> book;
};

const cart::KindSpritesDesc& Described(const cart::SpritesDesc& s, SpriteKind kind) {
    return kind == SpriteKind::Enemy ? s.enemies : kind == SpriteKind::Part ? s.parts : s.interactions;
}

cart::OracleKind OracleKindOf(SpriteKind kind) {
    return kind == SpriteKind::Enemy ? cart::OracleKind::Enemy
           : kind == SpriteKind::Part ? cart::OracleKind::Part
                                      : cart::OracleKind::Interaction;
}

class ObjectsTool : public testing::TestWithParam<GameId> {};
INSTANTIATE_TEST_SUITE_P(BothGames, ObjectsTool, testing::Values(Ages, Seasons),
                         [](const testing::TestParamInfo<GameId>& game) {
                             return std::string(game.param == Ages ? "Ages" : "Seasons");
                         });

TEST_P(ObjectsTool, ListsEveryIdOfEachKindWithItsSubidsAndWhetherOneIsDrawn) {
    Built b(GetParam());
    const ObjectCatalog catalog(b.model, *b.book);
    // The ids each kind's tables hold in either game.
    const std::map<SpriteKind, int> ids = GetParam() == Ages
        ? std::map<SpriteKind, int>{{SpriteKind::Interaction, 231}, {SpriteKind::Enemy, 128}, {SpriteKind::Part, 91}}
        : std::map<SpriteKind, int>{{SpriteKind::Interaction, 232}, {SpriteKind::Enemy, 128}, {SpriteKind::Part, 84}};
    std::map<SpriteKind, int> counted;
    SpriteKind last = SpriteKind::Interaction;
    int lastId = -1;
    for (const ObjectEntry& e : catalog.Entries()) {
        // Interactions, enemies, parts, each by id.
        if (e.kind != last) {
            EXPECT_GT(static_cast<int>(e.kind), static_cast<int>(last));
            last = e.kind;
            lastId = -1;
        }
        EXPECT_EQ(e.id, lastId + 1);
        lastId = e.id;
        ++counted[e.kind];
        const auto& described = Described(*b.desc.sprites, e.kind).records;
        const auto it = described.find(e.id);
        if (it == described.end()) continue;
        SCOPED_TRACE(ObjectLabel(e));
        EXPECT_EQ(e.subids, it->second.subTable ? static_cast<int>(it->second.bySubid.size()) : 1);
        bool drawable = false;
        for (int s = 0; s < e.subids; ++s)
            drawable = drawable || cart::ExpectedObjectSprite(b.desc, OracleKindOf(e.kind), e.id, s).has_value();
        EXPECT_EQ(e.drawable, drawable);
    }
    EXPECT_EQ(counted, ids);
    // Names from the lists, the id in hex where they have none.
    const auto& entries = catalog.Entries();
    EXPECT_EQ(entries[ids.at(SpriteKind::Interaction) + 0x10].name, "Rope");
    EXPECT_EQ(ObjectLabel(entries[ids.at(SpriteKind::Interaction) + 0x31]), "Enemy 31");
    EXPECT_EQ(entries[ids.at(SpriteKind::Interaction) + 0x31].name, "Stalfos");
    EXPECT_EQ(entries[0x60].name, "Treasure");
}

// The labels of what a search finds.
std::vector<std::string> Found(const ObjectCatalog& catalog, const std::string& typed) {
    std::vector<std::string> labels;
    for (size_t i : catalog.Find(typed)) labels.push_back(ObjectLabel(catalog.Entries()[i]));
    return labels;
}

TEST(ObjectsToolSearch, FindsByNameOrHexIdWithEveryWordInAnyCase) {
    Built b(Ages);
    const ObjectCatalog catalog(b.model, *b.book);
    EXPECT_EQ(catalog.Find("").size(), catalog.Entries().size());
    EXPECT_EQ(catalog.Find("  ").size(), catalog.Entries().size());
    const struct {
        const char* typed;
        std::vector<std::string> found;
    } cases[] = {
        {"enemy 10", {"Enemy 10"}},
        {"ROPE", {"Enemy 10"}},
        {"0x31 enemy", {"Enemy 31"}},
        {"STALFOS 31", {"Enemy 31"}},
        {"2D", {"Interaction 2D", "Enemy 2D", "Part 2D"}},
        {"2d tower", {"Enemy 2D"}},
        {"moblin enemy king", {"Enemy 56", "Enemy 7F"}},
        {"part 5A", {"Part 5A"}},
        {"part 5B", {}},    // Ages has parts 00-5A
        {"zzzz", {}},
        {"rope zzzz", {}},  // every word must match
    };
    for (const auto& c : cases) EXPECT_EQ(Found(catalog, c.typed), c.found) << c.typed;
    // A name word finds every entry that holds it, and only those.
    for (const std::string& label : Found(catalog, "moblin")) {
        const auto& e = catalog.Entries()[catalog.Find(label)[0]];
        EXPECT_NE(e.name.find("Moblin"), std::string::npos) << label;
    }
    EXPECT_EQ(Found(catalog, "moblin").size(), 11u);
}

std::string Hex(int v) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", v & 0xFF);
    return text;
}

// The blocks' names and bytes, as one text a case can state.
std::vector<std::string> Blocks(const Built& b, SpriteKind kind, int id, int subid) {
    std::vector<std::string> out;
    for (const ByteBlock& block : ObjectByteBlocks(b.model, b.book->Frame(kind, id, subid))) {
        std::string text = block.what + ":";
        for (uint8_t byte : block.bytes) text += " " + Hex(byte);
        out.push_back(text);
    }
    return out;
}

TEST_P(ObjectsTool, ByteBlocksAreTheRecordsHeadersAnimationAndFrameTheChainReads) {
    Built b(GetParam());
    const SpriteTables& t = SpriteTablesFor(GetParam());
    const auto blocks = [&](SpriteKind kind, int id, int subid) { return Blocks(b, kind, id, subid); };
    // Interaction 10: plain record 01 10 (3 << 4 | 2); animation 2 starts on
    // frame 1 (offset 2), the square of tile 4 with flags 20.
    auto in10 = blocks(SpriteKind::Interaction, 0x10, 0);
    ASSERT_EQ(in10.size(), 4u);
    EXPECT_EQ(in10[0], "Data record: 01 10 32");
    EXPECT_EQ(in10[1].substr(0, 19), "Graphics header 01:");
    EXPECT_EQ(in10[2], "Animation record: 10 02 00");
    EXPECT_EQ(in10[3], "Frame: 02 08 00 04 20 08 08 06 20");
    // Its line names the record's place and fields.
    const ObjectFrame& frame10 = b.book->Frame(SpriteKind::Interaction, 0x10, 0);
    char at[16];
    std::snprintf(at, sizeof at, "3F:%04X", t.interactionData + 3 * 0x10);
    EXPECT_EQ(ByteBlockLine(ObjectByteBlocks(b.model, frame10)[0]),
              "Data record " + std::string(at) + ": 01 10 32 (graphics header 01, tile base 10, flags 03, animation 2)");

    // A sub-table: the record points (bit 7 of byte 1), record 1 is 03 04 60.
    auto in11 = blocks(SpriteKind::Interaction, 0x11, 1);
    ASSERT_GE(in11.size(), 3u);
    EXPECT_EQ(in11[1], "Sub-table record 1: 03 04 60");
    const ByteBlock data11 = ObjectByteBlocks(b.model, b.book->Frame(SpriteKind::Interaction, 0x11, 1))[0];
    EXPECT_TRUE(data11.bytes[1] & 0x80);
    EXPECT_EQ(data11.meaning, "points at a sub-table by subid");
    // Header 03 is masked fill (mode 2) with the end bit.
    const ByteBlock header03 = ObjectByteBlocks(b.model, b.book->Frame(SpriteKind::Interaction, 0x11, 1))[2];
    EXPECT_EQ(header03.what, "Graphics header 03");
    EXPECT_EQ(header03.address, t.gfxHeaders + 3 * 3);
    EXPECT_EQ(header03.bytes[0] >> 6, 2);
    EXPECT_TRUE(header03.bytes[1] & 0x80);
    // A subid past the table takes the last record (2: no graphics).
    EXPECT_EQ(blocks(SpriteKind::Interaction, 0x11, 9)[1], "Sub-table record 9: 00 80 00");

    // A chain: headers 04, 05, 06 in their modes 3, 1, 2.
    std::vector<int> modes;
    for (const ByteBlock& block : ObjectByteBlocks(b.model, b.book->Frame(SpriteKind::Interaction, 0x12, 0)))
        if (block.what.rfind("Graphics header", 0) == 0) modes.push_back(block.bytes[0] >> 6);
    EXPECT_EQ(modes, (std::vector<int>{3, 1, 2}));

    // The enemy sub-table: 2-byte records, the last without bit 7, flags 7 and base 4 / 2.
    auto en31 = ObjectByteBlocks(b.model, b.book->Frame(SpriteKind::Enemy, 0x31, 2));
    ASSERT_GE(en31.size(), 2u);
    EXPECT_EQ(en31[0].bytes.size(), 4u);
    EXPECT_EQ(en31[1].bytes.size(), 2u);
    EXPECT_FALSE(en31[1].bytes[0] & 0x80);
    EXPECT_EQ(en31[1].bytes[1], 0x72);

    // An empty frame shows its count; the drop producer its record alone;
    // an item drop part 01's record and its table entry; the empty chest nothing.
    EXPECT_EQ(blocks(SpriteKind::Interaction, 0x14, 0).back(), "Frame: 00");
    auto producer = blocks(SpriteKind::Enemy, 0x59, 0);
    ASSERT_EQ(producer.size(), 1u);
    EXPECT_EQ(producer[0].substr(0, 12), "Data record:");
    auto drop = blocks(SpriteKind::ItemDrop, 0x59, 1);
    ASSERT_GE(drop.size(), 2u);
    EXPECT_EQ(drop[0], "Data record: 02 00 00 00 00 01 08 00");
    EXPECT_EQ(drop[1], "Item drop entry 01: 02 01");
    EXPECT_TRUE(blocks(SpriteKind::Treasure, 0x00, 0).empty());
}

TEST(ObjectsToolSprites, RowsGiveEachSpritesOffsetsTilesFlagsAndPalette) {
    Built b(Ages);
    // Interaction 10, frame 1: tile base 10 + 4, flags 03 XOR 20.
    const std::vector<std::string> rows = SpriteRows(b.book->Frame(SpriteKind::Interaction, 0x10, 0));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], " 0   -8   -8  14/15     23        3     0  yes     no");
    EXPECT_EQ(rows[2], " 1   -8    0  16/17     23        3     0  yes     no");
    // Interaction 11: a Y flip, palette 1 from the record.
    const std::vector<std::string> flipped = SpriteRows(b.book->Frame(SpriteKind::Interaction, 0x11, 0));
    ASSERT_EQ(flipped.size(), 4u);
    EXPECT_EQ(flipped[1], " 0  -16  -12  00/01     41        1     0  no      yes");
}

// What the oracle says each (kind, id) is held by: the room data's
// entries by kind and id, chests by their treasure's graphics index.
using Holding = std::tuple<int, int, int, bool>;  // group, room, subid, chest
std::map<std::pair<SpriteKind, int>, std::set<Holding>> ExpectedHolders(const cart::CartridgeDescription& desc) {
    std::map<std::pair<SpriteKind, int>, std::set<Holding>> out;
    const cart::ContentsDesc& c = *desc.contents;
    for (int g = 0; g < 8; ++g)
        for (int r = 0; r < 256; ++r) {
            for (const std::string& line : cart::ExpectedObjects(desc.game, c, g, r)) {
                std::istringstream in(line);
                std::string word, op, pair;
                in >> word >> op >> pair;
                if (pair.size() != 5 || pair[2] != ':') continue;
                const int id = std::stoi(pair.substr(0, 2), nullptr, 16);
                const int subid = std::stoi(pair.substr(3), nullptr, 16);
                const SpriteKind kind = word == "interaction" ? SpriteKind::Interaction
                                        : word == "part"      ? SpriteKind::Part
                                                              : SpriteKind::Enemy;  // enemy, random, drop
                out[{kind, id}].insert({g, r, subid, false});
            }
            for (const std::string& line : cart::ExpectedChests(desc.game, c, g, r)) {
                std::istringstream in(line);
                std::string word, yx, pair, used, meaning;
                in >> word >> yx >> pair >> used >> meaning;
                const int id = std::stoi(pair.substr(0, 2), nullptr, 16);
                const int subid = std::stoi(pair.substr(3), nullptr, 16);
                if (used != "used" || id == 0 || meaning == "unknown") continue;
                const cart::TreasureDesc& t = c.treasures.at(id);
                const int graphics = t.record ? t.record->graphics : t.bySubid.at(static_cast<size_t>(subid)).graphics;
                out[{SpriteKind::Interaction, kTreasureInteraction}].insert({g, r, graphics, true});
            }
        }
    return out;
}

TEST_P(ObjectsTool, RoomsHoldingAnObjectAreThoseItsEntriesAndChestsAreIn) {
    Built b(GetParam());
    const ObjectRoomIndex index(b.model);
    const auto expected = ExpectedHolders(b.desc);
    ASSERT_GT(expected.size(), 5u);
    for (const auto& [key, holders] : expected) {
        SCOPED_TRACE(std::string(ObjectKindWord(key.first)) + " " + Hex(key.second));
        std::set<Holding> got;
        std::pair<int, int> previous{-1, -1};
        for (const ObjectHolder& h : index.Of(key.first, key.second)) {
            EXPECT_TRUE(got.insert({h.room.group, h.room.room, h.subid, h.chest}).second);
            // Group then room order.
            EXPECT_LE(previous, std::make_pair(h.room.group, h.room.room));
            previous = {h.room.group, h.room.room};
        }
        EXPECT_EQ(got, holders);
        // By subid: exactly those of it.
        for (const Holding& h : holders) {
            size_t of = 0;
            for (const Holding& other : holders) of += std::get<2>(other) == std::get<2>(h);
            EXPECT_EQ(index.Of(key.first, key.second, std::get<2>(h)).size(), of);
        }
    }
    // Nothing held elsewhere.
    size_t all = 0, listed = 0;
    for (const auto& [key, holders] : expected) all += holders.size();
    for (SpriteKind kind : {SpriteKind::Interaction, SpriteKind::Enemy, SpriteKind::Part})
        for (int id = 0; id < 256; ++id) listed += index.Of(kind, id).size();
    EXPECT_EQ(listed, all);
}

TEST(ObjectsToolPreview, EnlargesByWholeStepsOverACheckerboard) {
    SpritePicture picture;
    picture.pixels = RgbImage(3, 2, 0);
    picture.pixels.At(1, 0) = kOpaque | 0x123456;
    picture.pixels.At(2, 1) = kOpaque | 0x0000FF;
    const RgbImage shown = ObjectPreview(picture, 8);
    ASSERT_EQ(shown.Width(), 24);
    ASSERT_EQ(shown.Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint32_t source = picture.pixels.At(x / 8, y / 8);
            const uint32_t square = ((x / kCheckerSquare + y / kCheckerSquare) % 2) ? kCheckerDark : kCheckerLight;
            ASSERT_EQ(shown.At(x, y), source ? (source & 0xFFFFFF) : square) << x << "," << y;
        }
    // The checker's squares are the same size at every factor.
    const RgbImage small = ObjectPreview(picture, 3);
    EXPECT_EQ(small.Width(), 9);
    EXPECT_EQ(small.At(0, 0), kCheckerLight);
    EXPECT_EQ(small.At(3, 0), 0x123456u);
    EXPECT_EQ(small.At(8, 5), 0x0000FFu);
    EXPECT_EQ(small.At(8, 0), kCheckerDark);
    EXPECT_TRUE(ObjectPreview(SpritePicture{}, 4).Empty());

    const struct {
        int w, h, factor;
    } fits[] = {{16, 16, 8}, {8, 16, 8}, {40, 47, 4}, {24, 31, 6}, {200, 10, 1}, {0, 0, 1}};
    for (const auto& f : fits) {
        SpritePicture p;
        p.pixels = RgbImage(f.w, f.h);
        EXPECT_EQ(PreviewFactor(p, 192), f.factor) << f.w << "x" << f.h;
    }
}

}  // namespace
}  // namespace quillot

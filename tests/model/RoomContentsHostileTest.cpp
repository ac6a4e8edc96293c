// Bad content tables never crash or loop: pointer cycles, deep nesting, bad
// opcodes and images full of one byte all end with a bounded answer.

#include <gtest/gtest.h>

#include <tuple>

#include "model/RoomContents.h"
#include "model/RoomPlaces.h"
#include "tests/support/ImageFixture.h"

namespace quillot::test {
namespace {

// An Ages image whose every object room table points at 12:4100, where
// `stream` is.
struct OneStream {
    explicit OneStream(std::initializer_list<int> stream, GameId id = Ages) : f(id) {
        const unsigned tableBank = id == Ages ? 0x15 : 0x11;
        const int groupTable = id == Ages ? 0x432B : 0x5B3B;
        streamBank = id == Ages ? 0x12 : 0x11;
        for (int g = 0; g < 8; ++g) f.PutWord(tableBank, groupTable + 2 * g, 0x6000);
        for (int r = 0; r < 256; ++r) f.PutWord(tableBank, 0x6000 + 2 * r, 0x4100);
        f.Put(streamBank, 0x4100, stream);
        f.bytes.resize(64 * 0x4000, 0);
        game.Attach(f.bytes);
    }
    ImageFixture f;
    unsigned streamBank;
    GameData game;
};

TEST(RoomContentsHostile, PointerToItselfIsACycle) {
    OneStream s({0xF2, 0x10, 0x00, 0x48, 0x48, 0xF3, 0x00, 0x41, 0xFF});
    const RoomObjects objects = ReadObjects(s.game, 0, 0);
    // The entry before the pointer is read once more inside the sub-list, then the cycle is seen.
    EXPECT_EQ(objects.objects.size(), 2u);
    EXPECT_NE(objects.error.find("pointer cycle"), std::string::npos) << objects.error;
}

TEST(RoomContentsHostile, BadOpcodesEndTheList) {
    struct Case {
        GameId game;
        std::initializer_list<int> stream;
        size_t objects;
        const char* error;
    };
    const Case cases[] = {
        {Ages, {0xF1, 0x10, 0x00, 0xFB, 0xF1, 0x11, 0x00, 0xFF}, 1, "bad opcode FB at 12:4103"},
        {Ages, {0xFC, 0xFF}, 0, "bad opcode FC"},
        {Seasons, {0xFA, 0x00, 0x00, 0x95, 0xFF}, 0, "bad opcode FA at 11:4100"},
        {Ages, {0xF9, 0x03, 0x10, 0x00, 0x00, 0x48, 0x48, 0xFF}, 0, "bad object type 03"},
        {Ages, {0x58, 0x01, 0x00, 0x33, 0xFF}, 1, ""},  // a stray 58 reads as opcode 8
        {Ages, {0xF7, 0x00, 0xF8, 0xFF}, 0, ""},        // zero entries
    };
    for (const Case& c : cases) {
        OneStream s(c.stream, c.game);
        const RoomObjects objects = ReadObjects(s.game, 1, 2);
        EXPECT_EQ(objects.objects.size(), c.objects) << c.error;
        EXPECT_EQ(objects.error.substr(0, std::string(c.error).size()), c.error);
        if (!*c.error) {
            EXPECT_TRUE(objects.error.empty()) << objects.error;
        }
    }
}

TEST(RoomContentsHostile, NestingTooDeepEnds) {
    // A chain of pointers, each to the next 3 bytes on: deeper than any game nests.
    OneStream s({0xF3, 0x03, 0x41, 0xF3, 0x06, 0x41, 0xF3, 0x09, 0x41, 0xF3, 0x0C, 0x41, 0xF3, 0x0F, 0x41,
                 0xF3, 0x12, 0x41, 0xF3, 0x15, 0x41, 0xF3, 0x18, 0x41, 0xF3, 0x1B, 0x41, 0xF3, 0x1E, 0x41,
                 0xF2, 0x10, 0x00, 0x48, 0x48, 0xFF});
    const RoomObjects objects = ReadObjects(s.game, 0, 0);
    EXPECT_TRUE(objects.objects.empty());
    EXPECT_NE(objects.error.find("too deep"), std::string::npos) << objects.error;
}

TEST(RoomContentsHostile, ImagesOfOneByteAreReadToAnEnd) {
    for (const GameId id : {Ages, Seasons})
        for (const int fill : {0x00, 0x40, 0x80, 0xF1, 0xF3, 0xFF}) {
            ImageFixture f(id);
            f.bytes.assign(64 * 0x4000, static_cast<uint8_t>(fill));
            ImageFixture title(id);
            std::copy(title.bytes.begin(), title.bytes.end(), f.bytes.begin());
            GameData game;
            game.Attach(f.bytes);
            size_t objects = 0;
            for (const RoomContents& room : ReadAllRoomContents(game)) {
                EXPECT_LE(room.objects.objects.size(), 128u);
                EXPECT_LE(room.warps.size(), 0x1000u);
                objects += room.objects.objects.size();
            }
            SUCCEED() << fill << ": " << objects;
        }
}

// A group read at once parses each stream once for all the rooms that
// share it: each room still reads as it does alone.
TEST(RoomContentsHostile, RoomsSharingAStreamReadAsAlone) {
    OneStream s({0xF0, 0x01, 0xF2, 0x10, 0x00, 0x48, 0x48, 0x3A, 0x01, 0x28, 0x38, 0xFB, 0xFF});
    const unsigned tableBank = 0x15;
    s.f.PutWord(tableBank, 0x6000 + 2 * 5, 0x4103);   // into the middle of the stream
    s.f.PutWord(tableBank, 0x6000 + 2 * 7, 0x4200);   // a stream of its own
    s.f.Put(s.streamBank, 0x4200, {0xF7, 0x00, 0x48, 0x01, 0x38, 0x28, 0xFF});
    s.game.Attach(s.f.bytes);
    const auto fields = [](const RoomObject& o) {
        return std::make_tuple(o.kind, o.op, o.id, o.subid, o.place, o.y, o.x, o.rawY, o.rawX, o.mask, o.via.size(),
                               o.address);
    };
    for (int group = 0; group < 8; ++group) {
        const std::vector<RoomObjects> all = ReadGroupObjects(s.game, group);
        ASSERT_EQ(all.size(), 256u);
        for (int room = 0; room < 256; ++room) {
            SCOPED_TRACE(room);
            const RoomObjects alone = ReadObjects(s.game, group, room);
            const RoomObjects& shared = all[static_cast<size_t>(room)];
            EXPECT_EQ(shared.stream, alone.stream);
            EXPECT_EQ(shared.error, alone.error);
            ASSERT_EQ(shared.objects.size(), alone.objects.size());
            for (size_t i = 0; i < alone.objects.size(); ++i)
                EXPECT_EQ(fields(shared.objects[i]), fields(alone.objects[i]));
        }
        // The three streams read differently.
        EXPECT_EQ(all[0].objects.size(), 2u);
        EXPECT_NE(all[0].error, "");
        EXPECT_EQ(all[7].objects.size(), 1u);
        EXPECT_NE(all[5].stream, all[0].stream);
    }
}

TEST(RoomContentsHostile, CutImageReadsAsFF) {
    ImageFixture f(Ages);
    GameData game;
    game.Attach(f.bytes);
    const RoomContents room = ReadRoomContents(game, 3, 0x40);
    EXPECT_TRUE(room.chests.empty());  // the group table reads FFFF, which is not ROM
    EXPECT_TRUE(room.objects.objects.empty());
    EXPECT_TRUE(ReadRoomContents(game, 9, 0).Empty());
    EXPECT_TRUE(ReadRoomContents(game, -1, 300).Empty());
}

TEST(RoomPlacesTest, DungeonRoomsAndAddTwo) {
    ImageFixture f(Ages);
    f.Put(1, 0x4FCE + 8 * 1 + 2, {0x37});  // floor 0 (plane 4), column 2, row 1
    f.bytes.resize(64 * 0x4000, 0);
    GameData game;
    game.Attach(f.bytes);
    const RoomPlaces places(game);
    const auto has = [&](int group, int room, int plane, int x, int y, bool addTwo) {
        for (const RoomPlace& p : places.Of(group, room))
            if (p.plane == plane && p.x == x && p.y == y && p.addTwo == addTwo) return true;
        return false;
    };
    EXPECT_TRUE(has(4, 0x37, 4, 2, 1, false));
    EXPECT_TRUE(has(6, 0x37, 4, 2, 1, true));
    EXPECT_TRUE(has(0, 0x23, 0, 3, 2, false));
    EXPECT_TRUE(has(2, 0x23, 2, 3, 2, false));
    EXPECT_FALSE(has(2, 0x23, 0, 3, 2, true));
    EXPECT_TRUE(places.Of(4, 0xEE).empty());
    EXPECT_TRUE(places.Of(8, 0).empty());
    EXPECT_EQ(places.Of(4, 0x37).front().Selection().plane, 4);
}

}  // namespace
}  // namespace quillot::test

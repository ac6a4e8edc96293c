// The worked examples of the room-contents tables, as raw bytes at the
// games' own addresses: chests and treasures, warp lists with their three
// endings, object streams with sub-lists and conditions.

#include <gtest/gtest.h>

#include "model/ContentNames.h"
#include "model/RoomContents.h"
#include "tests/support/ImageFixture.h"

namespace quillot::test {
namespace {

// Writes the words one after another, two bytes apart. The address is a copy that moves along with
// the loop, so the caller's value stays as it was.
void PutWords(ImageFixture& f, unsigned bank, int address, std::initializer_list<int> words) {
    for (int w : words) {
        f.PutWord(bank, address, w);
        address += 2;
    }
}

// The Ages tables: group tables as the cartridge has them, and the bytes
// the examples name.
ImageFixture AgesExamples() {
    // Later writes rely on earlier ones here: the object tables are first filled with a default
    // and then overwritten for the rooms under test.
    ImageFixture f(Ages);
    // Chests and treasures.
    PutWords(f, 0x16, 0x5108, {0x5118, 0x5135, 0x513A, 0x515F, 0x5178, 0x524D, 0x5331, 0x5331});
    // A chest takes four bytes: position, room, treasure and subid. This one is at 49 in room 51
    // and holds treasure 28, subid 04; FF ends the group's list.
    f.Put(0x16, 0x5118, {0x49, 0x51, 0x28, 0x04, 0xFF});
    f.Put(0x16, 0x5135, {0xFF});
    f.Put(0x16, 0x513A, {0x14, 0xF7, 0x30, 0x00, 0x16, 0xF7, 0x28, 0x04, 0xFF});
    for (int a : {0x515F, 0x5178, 0x524D, 0x5331}) f.Put(0x16, a, {0xFF});
    // Bit 7 of the first byte marks a pointer to a list by subid, stored low byte first. 55A2 plus
    // four bytes for each subid gives 55A2 + 4 * 4 = 55B2 for subid 04, the record written below.
    f.Put(0x16, 0x5332 + 4 * 0x28, {0x80, 0xA2, 0x55, 0x00});
    f.Put(0x16, 0x5332 + 4 * 0x40, {0x80, 0x00, 0x00, 0x00});  // a null pointer record
    // In 38 the high digit is spawn mode 3, bit 3 is the item flag and the low three bits are grab
    // mode 0. The next byte, 07, is the parameter.
    f.Put(0x16, 0x55B2, {0x38, 0x07, 0x05, 0x2B});
    f.Put(0x3F, 0x6C09 + 3 * 0x28, {0x00, 0x0E, 0x00});
    // Rupee amounts are words with decimal digits. Parameter 07 picks the eighth word, 0x0030,
    // which must read as 30 and not as 48.
    PutWords(f, 0, 0x1791, {0x0000, 0x0001, 0x0002, 0x0005, 0x0010, 0x0020, 0x0040, 0x0030});

    // Warp sources: group 0 with edges, a pointer and a whole-screen warp;
    // group 1 points at the list that 770E runs into.
    PutWords(f, 4, 0x759E, {0x75AE, 0x7726, 0x7872, 0x79B2, 0x7ACE, 0x7C46, 0x7E0E, 0x7E5E});
    // A source takes four bytes: flags, room, destination index, then a byte with the destination
    // group in its high digit. Low flag bits name screen edges. Flag 40 turns the last two bytes
    // into a list address, low byte first, so 06 77 means 7706. FF ends the group.
    f.Put(4, 0x75AE, {0x04, 0x38, 0x06, 0x03,  0x01, 0x48, 0x07, 0x03,  0x02, 0x48, 0x07, 0x03,
                      0x40, 0x48, 0x06, 0x77,  0x00, 0x12, 0x35, 0x33,  0x40, 0x68, 0x0E, 0x77,
                      0xFF, 0x00, 0x00, 0x00});
    // In a pointed list the second byte is a position instead of a room. Flag 80 marks the last
    // entry, which is also the default.
    f.Put(4, 0x7706, {0x00, 0x21, 0x00, 0x44, 0x80, 0x28, 0x07, 0x44});
    // Neither entry has flag 80, so reading goes on into the eight bytes at 7716, which directly
    // follow.
    f.Put(4, 0x770E, {0x00, 0x25, 0x10, 0x23, 0x00, 0x27, 0x11, 0x23});
    f.Put(4, 0x7716, {0x00, 0x26, 0x20, 0x43, 0x80, 0x61, 0x30, 0x53});
    f.Put(4, 0x7726, {0x40, 0x10, 0x16, 0x77, 0xFF, 0x00, 0x00, 0x00});
    for (int a : {0x7872, 0x79B2, 0x7ACE, 0x7C46, 0x7E0E, 0x7E5E}) f.Put(4, a, {0xFF, 0, 0, 0});
    // Warp destinations.
    PutWords(f, 4, 0x6F5B, {0x6F6B, 0x7052, 0x712D, 0x7214, 0x72DD, 0x73C7, 0x750E, 0x7547});
    f.Put(4, 0x6F6B + 3 * 0x06, {0x28, 0x55, 0x01});
    f.Put(4, 0x6F6B + 3 * 0x07, {0x38, 0xFF, 0x93});
    f.Put(4, 0x7214 + 3 * 0x35, {0xEB, 0xF4, 0x93});
    f.Put(4, 0x72DD + 3 * 0x00, {0x04, 0xFF, 0x01});
    f.Put(4, 0x72DD + 3 * 0x07, {0xCE, 0x55, 0x01});
    f.Put(4, 0x712D + 3 * 0x10, {0x5E, 0xF2, 0x01});
    f.Put(4, 0x712D + 3 * 0x11, {0x5E, 0xF6, 0x01});
    f.Put(4, 0x72DD + 3 * 0x20, {0x24, 0xFF, 0x01});
    f.Put(4, 0x73C7 + 3 * 0x30, {0xED, 0x91, 0x01});

    // Objects: groups 6 and 7 use the tables of 4 and 5.
    PutWords(f, 0x15, 0x432B, {0x433B, 0x453B, 0x473B, 0x493B, 0x4B3B, 0x4D3B, 0x4B3B, 0x4D3B});
    // Points all 256 rooms of the six tables at an empty stream. This has to run before the single
    // rooms are set, or it would wipe out their pointers.
    for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 256; ++r) f.PutWord(0x15, 0x433B + 0x200 * g + 2 * r, 0x4000);
    f.Put(0x12, 0x4000, {0xFF});
    f.PutWord(0x15, 0x433B + 2 * 0x51, 0x5B9E);
    // F2 starts a run of interactions of four bytes: id, subid, Y and X. The run lasts until the
    // next byte that is an opcode, here the closing FF.
    f.Put(0x12, 0x5B9E, {0xF2, 0xE1, 0x00, 0x48, 0x48, 0xFF});
    f.PutWord(0x15, 0x433B + 2 * 0x48, 0x5BA4);
    // The F9 entry names its object type first, here 00 for an interaction, and has one more byte,
    // 03, between the subid and the position 48, 68.
    f.Put(0x12, 0x5BA4, {0xF2, 0x3A, 0x03, 0x48, 0x38, 0xDC, 0x08, 0x68, 0x02,
                         0xF9, 0x00, 0x54, 0x01, 0x03, 0x48, 0x68, 0xFF});
    f.PutWord(0x15, 0x433B + 2 * 0x12, 0x5BB8);
    // F3 is followed by the address of a sub-list, low byte first: EB 44 leads to 44EB in the same
    // bank.
    f.Put(0x12, 0x5BB8, {0xF2, 0x80, 0x09, 0x5E, 0x20, 0x80, 0x0A, 0x58, 0x20, 0xF3, 0xEB, 0x44, 0xFF});
    // F0 sets a condition mask for what follows. F7 gives one flags byte, 00, and then enemies of
    // four bytes. FE ends the sub-list and hands control back to the calling stream.
    f.Put(0x12, 0x44EB, {0xF0, 0x01, 0xF7, 0x00, 0x2D, 0x00, 0x48, 0x58, 0xFE});
    f.PutWord(0x15, 0x4B3B + 2 * 0xD0, 0x5BD0);
    f.Put(0x12, 0x5BD0, {0xF2, 0xDC, 0x0F, 0x88, 0x78, 0xF3, 0xEA, 0x40, 0xFF});
    // FA has one flags byte and then two bytes per item drop, the subid and a packed position. The
    // enemies after F7 share the single flags byte 03.
    f.Put(0x12, 0x40EA, {0xFA, 0x01, 0x00, 0x95, 0x00, 0x99, 0xF7, 0x03, 0x48, 0x01, 0x58, 0xB8,
                         0x48, 0x01, 0x28, 0x48, 0x48, 0x01, 0x38, 0xD8, 0xFE});
    f.PutWord(0x15, 0x4B3B + 2 * 0x13, 0x5BE0);
    // Both 1E entries carry a packed position in the Y byte: 07 is row 0, column 7. The 20 entry
    // has plain coordinates, 58 and 78.
    f.Put(0x12, 0x5BE0, {0xF2, 0x1E, 0x08, 0x07, 0x00, 0x1E, 0x0B, 0x70, 0x00, 0x20, 0x03, 0x58, 0x78,
                         0xF4, 0x7D, 0x47, 0xFF});
    f.Put(0x12, 0x477D, {0xF7, 0x00, 0x78, 0x00, 0x58, 0x78, 0xFE});
    // Brings the image to 64 banks of 0x4000 bytes, 1 MiB in total; whatever this adds is zero.
    f.bytes.resize(64 * 0x4000, 0);
    return f;
}

// The records have the same form as in the Ages tables, but they lie at other addresses, and the
// object tables share bank 11 with their streams. Lists of warps end differently too, with a flag
// 80 record in place of FF.
ImageFixture SeasonsExamples() {
    ImageFixture f(Seasons);
    PutWords(f, 0x15, 0x4F6C, {0x4F7C, 0x4F9D, 0x4FA6, 0x4FA6, 0x4FAF, 0x5098, 0x5128, 0x5128});
    for (int a : {0x4F7C, 0x4F9D, 0x4FA6, 0x5098, 0x5128}) f.Put(0x15, a, {0xFF});
    // The second record is the one under test: position 27, room 06, treasure 05, subid 00.
    f.Put(0x15, 0x4FAF, {0x5B, 0x03, 0x30, 0x03, 0x27, 0x06, 0x05, 0x00, 0xFF});
    // The first byte, 38, has bit 7 clear, so these four bytes are the treasure's record itself
    // and no pointer is followed. The parameter 01 is the sword's level.
    f.Put(0x15, 0x5129 + 4 * 0x05, {0x38, 0x01, 0x1C, 0x05});
    f.Put(0x3F, 0x6C2B + 3 * 0x05, {0x00, 0x08, 0x00});

    PutWords(f, 4, 0x7457, {0x7467, 0x769B, 0x7743, 0x77F7, 0x7907, 0x7A87, 0x7D8B, 0x7DCF});
    // The closing record names room B6, so it serves as that room's default as well as the end of
    // the group. Room B6 thus has two warps here: the first record and the last.
    f.Put(4, 0x7467, {0x00, 0xB6, 0x40, 0x34,  0x40, 0x1E, 0xFB, 0x75,  0x40, 0x1F, 0x03, 0x76,
                      0x80, 0xB6, 0x7B, 0x04});
    // No entry carries flag 80, so the list runs on into 7603, eight bytes further. Room 1F points
    // straight at that second address.
    f.Put(4, 0x75FB, {0x00, 0x12, 0x50, 0x44,  0x00, 0x54, 0x08, 0x14});
    f.Put(4, 0x7603, {0x00, 0x11, 0x41, 0x34,  0x80, 0x14, 0x42, 0x34});
    // Room 53 must get one warp from this list: the closing record belongs to room B6 and is not
    // handed to other rooms.
    f.Put(4, 0x7907, {0x00, 0x53, 0x13, 0x44,  0x80, 0xB6, 0x7B, 0x04});
    for (int a : {0x769B, 0x7743, 0x77F7, 0x7A87, 0x7D8B, 0x7DCF}) f.Put(4, a, {0x80, 0xB6, 0x7B, 0x04});
    PutWords(f, 4, 0x6D4E, {0x6D5E, 0x6ED2, 0x6F47, 0x6FFB, 0x70DF, 0x71F6, 0x7406, 0x7436});
    f.Put(4, 0x6D5E + 3 * 0x7B, {0xB6, 0x55, 0x01});
    f.Put(4, 0x70DF + 3 * 0x13, {0x43, 0x14, 0x04});
    f.Put(4, 0x6FFB + 3 * 0x40, {0x82, 0x55, 0x01});
    f.Put(4, 0x70DF + 3 * 0x50, {0xEB, 0xFF, 0x01});
    f.Put(4, 0x6ED2 + 3 * 0x08, {0x53, 0x63, 0x01});
    f.Put(4, 0x6FFB + 3 * 0x41, {0x84, 0x44, 0x01});
    f.Put(4, 0x6FFB + 3 * 0x42, {0xAF, 0x45, 0x01});

    PutWords(f, 0x11, 0x5B3B, {0x5B4B, 0x5D4B, 0x5D4B, 0x5D4B, 0x5F4B, 0x614B, 0x5F4B, 0x614B});
    // The default has to be in place before the single rooms below are given their streams.
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 256; ++r) f.PutWord(0x11, 0x5B4B + 0x200 * g + 2 * r, 0x4000);
    f.Put(0x11, 0x4000, {0xFF});
    f.PutWord(0x11, 0x5F4B + 2 * 0x06, 0x4100);
    f.Put(0x11, 0x4100, {0xF2, 0xC6, 0x00, 0x20, 0x78, 0xFF});
    f.PutWord(0x11, 0x5B4B + 2 * 0x5A, 0x4110);
    f.Put(0x11, 0x4110, {0xF0, 0x04, 0xF2, 0x1F, 0x04, 0x48, 0x48, 0xF3, 0xA9, 0x43, 0xFF});
    // F6 entries are random placements, with the count in the top three bits of the first byte: 60
    // gives 3 and 40 gives 2. The conditions 02 and 08 share no bit with the 04 already set by the
    // calling stream.
    f.Put(0x11, 0x43A9, {0xF0, 0x02, 0xF6, 0x60, 0x18, 0x00, 0xF0, 0x08, 0xF6, 0x40, 0x0B, 0x01, 0xFE});
    f.PutWord(0x11, 0x5B4B + 2 * 0x98, 0x4120);
    // F1 entries are an id and a subid with no position. F5 is followed by a sub-list address,
    // here 43EC.
    f.Put(0x11, 0x4120, {0xF1, 0x4E, 0x0B, 0xF5, 0xEC, 0x43, 0xFF});
    f.Put(0x11, 0x43EC, {0xF6, 0x60, 0x09, 0x01, 0xFE});
    f.PutWord(0x11, 0x5F4B + 2 * 0x53, 0x4130);
    f.Put(0x11, 0x4130, {0xF2, 0x1E, 0x0A, 0xA7, 0x00, 0x20, 0x03, 0x18, 0x48, 0xF4, 0x36, 0x4C, 0xFF});
    f.Put(0x11, 0x4C36, {0xF7, 0x00, 0x7A, 0x00, 0x50, 0x78, 0xFE});
    f.bytes.resize(64 * 0x4000, 0);
    return f;
}

// Keeps the image and the game data that reads it together. The fixture is declared first, so it
// is built before the game data and destroyed after it. Attaching uses the member, since the
// parameter has been moved from by then.
struct Attached {
    explicit Attached(ImageFixture fixture) : f(std::move(fixture)) { game.Attach(f.bytes); }
    ImageFixture f;
    GameData game;
};

// An object as "kind id:subid y,x mask" for compact expectations.
std::string Show(const RoomObject& o) {
    // Indexed by the numeric value of the object's kind, so the order of these names must match
    // that of the enumeration.
    static const char* const kinds[] = {"interaction", "enemy", "part", "random", "drop"};
    char text[80];
    std::snprintf(text, sizeof text, "%s %02X:%02X", kinds[static_cast<int>(o.kind)], o.id, o.subid);
    std::string s = text;
    // An object without a position shows no coordinates, as in "interaction 4E:0B". Both halves
    // must be present.
    if (o.y && o.x) {
        std::snprintf(text, sizeof text, " %02X,%02X", *o.y, *o.x);
        s += text;
    }
    if (o.count) s += " x" + std::to_string(*o.count);
    // A mask of zero is still shown, as m00, which keeps a condition that can't be met apart from
    // having no condition.
    if (o.mask) {
        std::snprintf(text, sizeof text, " m%02X", *o.mask);
        s += text;
    }
    return s;
}

// Leaves out the stream's error text, so a test that cares about it has to check it separately.
std::vector<std::string> ShowAll(const RoomObjects& objects) {
    std::vector<std::string> shown;
    for (const RoomObject& o : objects.objects) shown.push_back(Show(o));
    return shown;
}

using Strings = std::vector<std::string>;

// Follows one chest through the tables: room 51 names treasure 28, subid 04, whose record at 55B2
// has parameter 07, and that picks the amount 30.
TEST(RoomContentsExamples, AgesChestGivesThirtyRupees) {
    Attached a(AgesExamples());
    const std::vector<Chest> chests = ReadChests(a.game, 0, 0x51);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0].yx, 0x49);
    EXPECT_EQ(chests[0].treasure, 0x28);
    EXPECT_EQ(chests[0].subid, 0x04);
    EXPECT_TRUE(chests[0].used);
    const TreasureInfo& t = chests[0].contents;
    ASSERT_TRUE(t.known);
    EXPECT_EQ(t.recordAddress, 0x55B2);
    EXPECT_EQ(t.spawnMode, 3);
    EXPECT_TRUE(t.setsItemFlag);
    EXPECT_EQ(t.grabMode, 0);
    EXPECT_EQ(t.param, 0x07);
    EXPECT_EQ(t.meaning, TreasureMeaning::Rupees);
    EXPECT_EQ(t.value, 30);
    EXPECT_EQ(DescribeTreasureValue(t), "30 rupees");
    EXPECT_EQ(ChestName(Ages, chests[0]), "Rupees (30)");
}

TEST(RoomContentsExamples, AgesSecondChestOfARoomIsNeverUsed) {
    Attached a(AgesExamples());
    const std::vector<Chest> chests = ReadChests(a.game, 2, 0xF7);
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].yx, 0x14);
    EXPECT_TRUE(chests[0].used);
    EXPECT_EQ(chests[1].yx, 0x16);
    EXPECT_FALSE(chests[1].used);
}

TEST(RoomContentsExamples, NullTreasurePointerIsUnknown) {
    // Record 40 has the pointer bit set but the address 0000, which must give an unknown treasure
    // and not one read from address zero.
    Attached a(AgesExamples());
    EXPECT_FALSE(ReadTreasure(a.game, 0x40, 0).known);
}

TEST(RoomContentsExamples, AgesEdgeWarpsAndPointedList) {
    Attached a(AgesExamples());
    const std::vector<Warp> warps = ReadWarps(a.game, 0, 0x48);
    ASSERT_EQ(warps.size(), 4u);
    // Both edges lead to entry 7 of group 0 and differ only in their mask, 1 and 2.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(warps[i].kind, WarpKind::Edge);
        EXPECT_EQ(warps[i].mask, i + 1);
        EXPECT_EQ(warps[i].to.group, 0);
        EXPECT_EQ(warps[i].to.room, 0x38);
        EXPECT_EQ(warps[i].to.yx, 0xFF);
        EXPECT_EQ(warps[i].to.param, 9);
        EXPECT_EQ(warps[i].to.transition, 3);
    }
    // The entries of the pointed list follow the room's edge warps in the result, and each one
    // carries the address of its list.
    EXPECT_EQ(warps[2].kind, WarpKind::Position);
    EXPECT_EQ(warps[2].yx, 0x21);
    EXPECT_EQ(warps[2].list, 0x7706);
    EXPECT_FALSE(warps[2].isDefault);
    EXPECT_EQ(warps[2].to.group, 4);
    EXPECT_EQ(warps[2].to.room, 0x04);
    EXPECT_EQ(warps[3].yx, 0x28);
    EXPECT_TRUE(warps[3].isDefault);
    EXPECT_EQ(warps[3].to.room, 0xCE);
}

TEST(RoomContentsExamples, AgesWholeScreenWarp) {
    Attached a(AgesExamples());
    const std::vector<Warp> warps = ReadWarps(a.game, 0, 0x12);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0].kind, WarpKind::Screen);
    // A whole-screen warp has flags 00 and no position, so the field stays empty instead of being
    // zero.
    EXPECT_FALSE(warps[0].yx.has_value());
    EXPECT_EQ(warps[0].destGroup, 3);
    EXPECT_EQ(warps[0].destIndex, 0x35);
    EXPECT_EQ(warps[0].to.room, 0xEB);
    EXPECT_EQ(warps[0].to.yx, 0xF4);
    EXPECT_EQ(warps[0].to.param, 9);
    EXPECT_EQ(warps[0].to.transition, 3);
}

TEST(RoomContentsExamples, AgesListWithoutEndingRunsOn) {
    Attached a(AgesExamples());
    // Room 68 points at 770E, so two warps come from there and two more from 7716. The last two
    // are marked as run on, and the final one, with flag 80, is the default.
    const std::vector<Warp> warps = ReadWarps(a.game, 0, 0x68);
    ASSERT_EQ(warps.size(), 4u);
    const int yx[] = {0x25, 0x27, 0x26, 0x61};
    const int group[] = {2, 2, 4, 5};
    const int room[] = {0x5E, 0x5E, 0x24, 0xED};
    const int at[] = {0xF2, 0xF6, 0xFF, 0x91};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(warps[i].yx, yx[i]) << i;
        EXPECT_EQ(warps[i].to.group, group[i]) << i;
        EXPECT_EQ(warps[i].to.room, room[i]) << i;
        EXPECT_EQ(warps[i].to.yx, at[i]) << i;
        EXPECT_EQ(warps[i].runOn, i >= 2) << i;
        EXPECT_EQ(warps[i].isDefault, i == 3) << i;
    }
}

TEST(RoomContentsExamples, AgesObjectStreams) {
    Attached a(AgesExamples());
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 0, 0x51)), Strings{"interaction E1:00 48,48"});
    // DC:08 holds a packed YX in its Y byte: 68 is row 6, column 8.
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 0, 0x48)),
              (Strings{"interaction 3A:03 48,38", "interaction DC:08 68,88", "interaction 54:01 48,68"}));
    const RoomObjects room12 = ReadObjects(a.game, 0, 0x12);
    EXPECT_EQ(ShowAll(room12),
              (Strings{"interaction 80:09 5E,20", "interaction 80:0A 58,20", "enemy 2D:00 48,58 m01"}));
    ASSERT_EQ(room12.objects.size(), 3u);
    // The path of pointers is kept with the object: the low digit of opcode F3 and the address it
    // led to.
    ASSERT_EQ(room12.objects[2].via.size(), 1u);
    EXPECT_EQ(room12.objects[2].via[0].op, 3);
    EXPECT_EQ(room12.objects[2].via[0].address, 0x44EB);
    EXPECT_TRUE(room12.error.empty());
}

TEST(RoomContentsExamples, AgesItemDropsAndEnemiesViaPointer) {
    Attached a(AgesExamples());
    const RoomObjects objects = ReadObjects(a.game, 4, 0xD0);
    // Drops come from packed bytes: 95 is row 9, column 5, and each half becomes 16 times the
    // number plus 8, so 98, 58. DC:0F keeps its plain coordinates 88, 78, unlike DC:08.
    EXPECT_EQ(ShowAll(objects), (Strings{"interaction DC:0F 88,78", "drop 59:00 98,58", "drop 59:00 98,98",
                                         "enemy 48:01 58,B8", "enemy 48:01 28,48", "enemy 48:01 38,D8"}));
    EXPECT_EQ(objects.objects[1].flags, 0x01);
    EXPECT_EQ(objects.objects[3].flags, 0x03);
    EXPECT_EQ(ObjectName(Ages, objects.objects[1]), "Fairy");
    // Groups 6 and 7 load what groups 4 and 5 list.
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 6, 0xD0)), ShowAll(objects));
    // The answer is the earlier group that has the same table, or -1 for a group that shares with
    // none before it.
    EXPECT_EQ(ObjectTableSharedWith(a.game, 6), 4);
    EXPECT_EQ(ObjectTableSharedWith(a.game, 5), -1);
}

TEST(RoomContentsExamples, AgesPackedPositionsAndBeforeEvent) {
    Attached a(AgesExamples());
    const RoomObjects objects = ReadObjects(a.game, 4, 0x13);
    EXPECT_EQ(ShowAll(objects), (Strings{"interaction 1E:08 08,78", "interaction 1E:0B 78,08",
                                         "interaction 20:03 58,78", "enemy 78:00 58,78"}));
    EXPECT_EQ(objects.objects[0].place, ObjectPlace::PackedYX);
    // The raw byte 07 is kept next to the decoded position 08, 78.
    EXPECT_EQ(objects.objects[0].rawY, 0x07);
    EXPECT_EQ(objects.objects[3].via.at(0).op, 4);
    EXPECT_EQ(objects.objects[3].via.at(0).address, 0x477D);
}

TEST(RoomContentsExamples, SeasonsChestGivesSwordLevelOne) {
    Attached a(SeasonsExamples());
    const std::vector<Chest> chests = ReadChests(a.game, 4, 0x06);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0].yx, 0x27);
    EXPECT_EQ(chests[0].contents.meaning, TreasureMeaning::Level);
    EXPECT_EQ(DescribeTreasureValue(chests[0].contents), "L-1");
    EXPECT_EQ(ChestName(Seasons, chests[0]), "Sword (L-1)");
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 4, 0x06)), Strings{"interaction C6:00 20,78"});
}

TEST(RoomContentsExamples, SeasonsConditionsCombineToNever) {
    Attached a(SeasonsExamples());
    // Masks of nested conditions are combined with a bitwise and: 04 & 02 and 04 & 08 are both 0,
    // so neither random entry can appear. The interaction stands ahead of the pointer and keeps
    // 04.
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 0, 0x5A)),
              (Strings{"interaction 1F:04 48,48 m04", "random 18:00 x3 m00", "random 0B:01 x2 m00"}));
}

TEST(RoomContentsExamples, SeasonsAfterEventAndUnplacedInteraction) {
    Attached a(SeasonsExamples());
    const RoomObjects objects = ReadObjects(a.game, 0, 0x98);
    EXPECT_EQ(ShowAll(objects), (Strings{"interaction 4E:0B", "random 09:01 x3"}));
    EXPECT_EQ(objects.objects[0].place, ObjectPlace::None);
    EXPECT_EQ(objects.objects[1].via.at(0).op, 5);
    EXPECT_EQ(objects.objects[1].via.at(0).address, 0x43EC);
}

TEST(RoomContentsExamples, SeasonsWarpAndBeforeEvent) {
    Attached a(SeasonsExamples());
    const std::vector<Warp> warps = ReadWarps(a.game, 4, 0x53);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0].to.group, 4);
    EXPECT_EQ(warps[0].to.room, 0x43);
    EXPECT_EQ(warps[0].to.yx, 0x14);
    EXPECT_EQ(warps[0].to.transition, 4);
    // The packed byte A7 gives A8, 78; the enemy comes last, from the sub-list behind opcode F4.
    EXPECT_EQ(ShowAll(ReadObjects(a.game, 4, 0x53)),
              (Strings{"interaction 1E:0A A8,78", "interaction 20:03 18,48", "enemy 7A:00 50,78"}));
}

TEST(RoomContentsExamples, SeasonsRunOnListAndGroupDefault) {
    Attached a(SeasonsExamples());
    const std::vector<Warp> warps = ReadWarps(a.game, 0, 0x1E);
    ASSERT_EQ(warps.size(), 4u);
    EXPECT_EQ(warps[0].yx, 0x12);
    EXPECT_EQ(warps[0].to.group, 4);
    EXPECT_EQ(warps[0].to.room, 0xEB);
    EXPECT_EQ(warps[1].yx, 0x54);
    // The source bytes 08 14 mean index 08 in group 1, so the high digit 1 is the group and the
    // room is looked up in group 1's destinations.
    EXPECT_EQ(warps[1].destGroup, 1);
    EXPECT_EQ(warps[1].destIndex, 0x08);
    EXPECT_EQ(warps[1].to.room, 0x53);
    EXPECT_EQ(warps[1].to.yx, 0x63);
    EXPECT_EQ(warps[2].yx, 0x11);
    EXPECT_TRUE(warps[2].runOn);
    EXPECT_EQ(warps[2].to.room, 0x84);
    EXPECT_EQ(warps[3].yx, 0x14);
    EXPECT_TRUE(warps[3].isDefault);
    EXPECT_EQ(warps[3].to.room, 0xAF);

    const std::vector<Warp> b6 = ReadWarps(a.game, 0, 0xB6);
    // The room's own record leads to group 3, entry 40. The closing record adds the default, entry
    // 7B of group 0, which leads back to room B6.
    ASSERT_EQ(b6.size(), 2u);
    EXPECT_EQ(b6[0].to.group, 3);
    EXPECT_EQ(b6[0].to.room, 0x82);
    EXPECT_FALSE(b6[0].isDefault);
    EXPECT_TRUE(b6[1].isDefault);
    EXPECT_EQ(b6[1].to.group, 0);
    EXPECT_EQ(b6[1].to.room, 0xB6);
    EXPECT_EQ(b6[1].to.yx, 0x55);
}

TEST(RoomContentsExamples, AllRoomsInGroupThenRoomOrder) {
    Attached a(AgesExamples());
    const std::vector<RoomContents> all = ReadAllRoomContents(a.game);
    ASSERT_FALSE(all.empty());
    // Strictly rising keys, group * 256 + room, also rule out the same room appearing twice.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].group * 256 + all[i - 1].room, all[i].group * 256 + all[i].room);
    for (const RoomContents& room : all) {
        // Reading the whole game at once must find as many chests, warps and objects in a room as
        // reading that room by itself.
        const RoomContents alone = ReadRoomContents(a.game, room.group, room.room);
        EXPECT_EQ(alone.chests.size(), room.chests.size());
        EXPECT_EQ(alone.warps.size(), room.warps.size());
        EXPECT_EQ(alone.objects.objects.size(), room.objects.objects.size());
    }
}

}  // namespace
}  // namespace quillot::test

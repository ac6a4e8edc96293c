// Memory cursors, the two resolvers, the banked word and game detection.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/Decoders.h"
#include "tests/support/ImageFixture.h"

namespace quillot {
namespace {

using test::ImageFixture;

// Checks how a bank and address pair becomes a cursor into the image or the engine memory, and how
// an image is read from disk, attached and recognised. The cursor tests use small local buffers.
// The resolver tests attach a fixture's bytes to a GameData, then compare the buffer and offset
// that a cursor arrives at, or the bytes read and written through it. One rule runs through them:
// reads outside a buffer give 0xFF and writes outside are dropped. The file tests work in a
// temporary directory created before each one and removed after it, and the last test pins the
// table constants of both games.
TEST(MemoryCursor, ReadsInsideAndGivesFFOutside) {
    Bytes buffer{0x34, 0x12, 0x56};
    MemoryCursor cursor(&buffer, 0);
    EXPECT_EQ(cursor.Byte(2), 0x56);  // the last byte
    EXPECT_EQ(cursor.Byte(3), 0xFF);  // the end
    EXPECT_EQ(cursor.Byte(-1), 0xFF);
    EXPECT_EQ(MemoryCursor().Byte(0), 0xFF);
    EXPECT_EQ(MemoryCursor(&buffer, 2).Plus(1).Byte(0), 0xFF);
}

TEST(MemoryCursor, WordsLittleAndBigEndian) {
    Bytes buffer{0x34, 0x12};
    MemoryCursor le(&buffer, 0);
    // Reading a word moves the cursor it is called on, so each byte order gets its own cursor at
    // byte 0.
    MemoryCursor be(&buffer, 0);
    EXPECT_EQ(le.NextWordLE(), 0x1234);
    EXPECT_EQ(be.NextWordBE(), 0x3412);
    EXPECT_EQ(le.offset, 2);
    // The cursor stands at offset 2 of a two-byte buffer, so both halves of this word are the
    // outside value 0xFF.
    EXPECT_EQ(le.NextWordLE(), 0xFFFF);
}

TEST(MemoryCursor, WritesOutsideAreDropped) {
    Bytes buffer(2, 0);
    MemoryCursor cursor(&buffer, -1);
    cursor.StoreNext(1);  // before the start
    cursor.StoreNext(2);
    cursor.StoreNext(3);
    cursor.StoreNext(4);  // at the end
    // The four stores run over offsets -1, 0, 1 and 2. A dropped write still moves the cursor,
    // which is why 2 lands at index 0 and 3 at index 1, and the buffer does not grow.
    EXPECT_EQ(buffer, (Bytes{2, 3}));
    MemoryCursor nowhere;
    nowhere.Store(0, 5);  // null buffer: no effect, no fault
}

TEST(MemoryCursor, AdvancingPastTheLargestOffsetStaysOutside) {
    Bytes buffer(4, 7);
    MemoryCursor cursor(&buffer, INT32_MAX);
    EXPECT_EQ(cursor.NextByte(), 0xFF);
    EXPECT_EQ(cursor.NextByte(), 0xFF);
    EXPECT_LT(cursor.offset, 0);  // wrapped to a far negative position, not undefined
    // Another 65536 bytes from an offset near -2147483647 is still far below zero, so the read
    // stays outside.
    EXPECT_EQ(cursor.Plus(0x10000).Byte(0), 0xFF);
}

// One row of the address map: what to resolve, and the buffer and offset it must arrive at.
struct ResolveCase {
    unsigned bank;
    // Wider than a 16-bit address so that rows can hold -5 and 0x123456.
    int64_t address;
    enum Where { Image, Vram, CartRam, Wram, Nowhere } where;
    int32_t offset;
};

// Gives the address of the game's own buffer, so the test compares identity. Comparing contents
// would let two regions holding the same bytes pass for each other.
const Bytes* BufferOf(GameData& game, ResolveCase::Where where) {
    switch (where) {
        case ResolveCase::Image: return &game.Image();
        case ResolveCase::Vram: return &game.Memory().vram;
        case ResolveCase::CartRam: return &game.Memory().cartRam;
        case ResolveCase::Wram: return &game.Memory().wram;
        case ResolveCase::Nowhere: return nullptr;
    }
    // Reached only by a value that is none of the enumerators; it gives every path a return value.
    return nullptr;
}

TEST(Resolvers, ReadResolverMapsEveryRegion) {
    // Image addresses from 0x4000 give bank * 0x4000 + (address - 0x4000), so bank 5 at 0x4000 is
    // 0x14000; below 0x4000 the bank is ignored. In video RAM the low bit of the bank picks a half
    // of 0x2000 bytes, so bank 3 at 0x9FFF is 0x3FFF. Work RAM from 0xD000 adds bank * 0x1000
    // without a limit, hence 0x5000 for bank 5. Addresses that belong to no region fall back to
    // image offset 0.
    const ResolveCase cases[] = {
        {5, 0x4000, ResolveCase::Image, 0x14000},
        {0, 0x4000, ResolveCase::Image, 0},
        {7, 0x1234, ResolveCase::Image, 0x1234},
        {0x3F, 0x7FFF, ResolveCase::Image, 0xFFFFF},
        {1, 0x8000, ResolveCase::Vram, 0x2000},
        {2, 0x8000, ResolveCase::Vram, 0},
        {3, 0x9FFF, ResolveCase::Vram, 0x3FFF},
        {9, 0xA123, ResolveCase::CartRam, 0x0123},
        {6, 0xC456, ResolveCase::Wram, 0x0456},
        {3, 0xD000, ResolveCase::Wram, 0x3000},
        {0, 0xD000, ResolveCase::Wram, 0},
        {5, 0xD000, ResolveCase::Wram, 0x5000},
        {1, 0xE000, ResolveCase::Image, 0},
        {1, 0xFFFF, ResolveCase::Image, 0},
        {1, -5, ResolveCase::Image, 0},
        {1, 0x123456, ResolveCase::Image, 0},
    };
    ImageFixture fixture;
    GameData game;
    game.Attach(fixture.bytes);
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " address " << std::hex << c.address);
        const MemoryCursor cursor = game.At(c.bank, c.address);
        EXPECT_EQ(cursor.buffer, BufferOf(game, c.where));
        EXPECT_EQ(cursor.offset, c.offset);
    }
}

// A const model hands out cursors that only read: neither the image nor the
// engine memory changes through them.
TEST(Resolvers, ReadResolverCursorsCannotWrite) {
    ImageFixture fixture;
    const Bytes image = fixture.bytes;
    GameData game;
    game.Attach(fixture.bytes);
    // At called through a const reference gives a cursor whose buffer is set for reading while its
    // writable pointer stays null.
    const GameData& reader = game;
    // A copy by value, so it keeps the state from before the attempted writes for the comparison
    // at the end.
    const EngineMemory memory = reader.Memory();
    // One address for each region: fixed and banked image, video RAM, cartridge RAM, and the fixed
    // and banked parts of work RAM.
    for (int64_t address : {int64_t{0x0100}, int64_t{0x4000}, int64_t{0x8010}, int64_t{0xA002},
                            int64_t{0xC000}, int64_t{0xD001}}) {
        SCOPED_TRACE(address);
        MemoryCursor cursor = reader.At(1, address);
        EXPECT_NE(cursor.buffer, nullptr);
        EXPECT_EQ(cursor.writable, nullptr);
        cursor.Store(0, 0x99);
        cursor.StoreNext(0x98);
        // A moved cursor must stay read-only too; otherwise Plus would be a way round the
        // restriction.
        MemoryCursor moved = cursor.Plus(4);
        moved.Store(0, 0x97);
        // GfxCopy takes its source first, so the writable cursor is the one read here and the
        // read-only cursor is the destination.
        MemoryCursor to = GameDataTestAccess::RamAt(game, 1, 0x8000);
        MemoryCursor from = reader.At(1, address);
        GfxCopy(to, from, 16);  // a decoder writing into a read-only cursor
    }
    EXPECT_EQ(fixture.bytes, image);
    EXPECT_EQ(reader.Memory().vram, memory.vram);
    EXPECT_EQ(reader.Memory().wram, memory.wram);
    EXPECT_EQ(reader.Memory().cartRam, memory.cartRam);
}

TEST(Resolvers, WorkRamBanksBeyondThreeReadFF) {
    ImageFixture fixture;
    GameData game;
    game.Attach(fixture.bytes);
    // Bank 5 resolves to offset 0x5000, past the 0x4000 bytes of work RAM, while bank 3 gives
    // 0x3000, which is inside.
    EXPECT_EQ(game.At(5, 0xD000).Byte(0), 0xFF);
    EXPECT_EQ(game.At(3, 0xD000).Byte(0), 0x00);
}

TEST(Resolvers, WriteResolverReachesRamOnly) {
    ImageFixture fixture;
    const Bytes before = fixture.bytes;
    GameData game;
    game.Attach(fixture.bytes);
    // Image addresses and unmapped ones both give a cursor without a buffer. The read resolver
    // differs here: it sends 0xE000 and -1 to image offset 0, where a write would change the
    // image.
    for (int64_t address : {int64_t{0x0000}, int64_t{0x134}, int64_t{0x4000}, int64_t{0x7FFF},
                            int64_t{0xE000}, int64_t{-1}, int64_t{0x10000}}) {
        MemoryCursor cursor = GameDataTestAccess::RamAt(game, 1, address);
        EXPECT_EQ(cursor.buffer, nullptr) << address;
        cursor.Store(0, 0x99);
    }
    EXPECT_EQ(fixture.bytes, before);
    // The offsets follow the read map: bank 1 at 0x8010 is 0x2000 + 0x10, bank 3 at 0xD001 is
    // 0x3000 + 1.
    GameDataTestAccess::RamAt(game, 1, 0x8010).Store(0, 0x42);
    GameDataTestAccess::RamAt(game, 3, 0xD001).Store(0, 0x43);
    GameDataTestAccess::RamAt(game, 0, 0xA002).Store(0, 0x44);
    EXPECT_EQ(game.Memory().vram[0x2010], 0x42);
    EXPECT_EQ(game.Memory().wram[0x3001], 0x43);
    EXPECT_EQ(game.Memory().cartRam[2], 0x44);
}

TEST(Resolvers, HugeBanksDoNotOverflowAndReadFF) {
    ImageFixture fixture;
    // A value other than 0xFF at the image start, so that arriving there by mistake differs from
    // reading outside.
    fixture.PutByte(0, 0x11);
    GameData game;
    game.Attach(fixture.bytes);
    // 0x10000 * 0x4000 is 0x40000000 and still fits a signed 32-bit offset; 0x20000 * 0x4000 is
    // 0x80000000 and no longer does.
    for (unsigned bank : {0x10000u, 0x20000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        MemoryCursor cursor = game.At(bank, 0x7FFF);
        EXPECT_EQ(cursor.Byte(0), 0xFF) << bank;
        // Cut to 32 bits, bank 0xFFFFFFFF at 0x7FFF would be offset -1, from which a stream walks
        // straight into the image.
        for (int i = 0; i < 0x10000; ++i) cursor.NextByte();  // a long stream from there
        EXPECT_EQ(cursor.Byte(0), 0xFF) << bank;
        EXPECT_EQ(game.BankWord(bank, 0x4000), 0xFFFF) << bank;
    }
}

TEST(Resolvers, BankWordIsLittleEndianAndFFOutside) {
    ImageFixture fixture;
    fixture.Put(2, 0x4010, {0x34, 0x12});
    fixture.PutByte(ImageFixture::Offset(2, 0x4020), 0x78);  // last byte of the image
    GameData game;
    game.Attach(fixture.bytes);
    EXPECT_EQ(game.BankWord(2, 0x4010), 0x1234);
    // The low byte 0x78 is the last of the image, so the high byte comes from outside as 0xFF.
    EXPECT_EQ(game.BankWord(2, 0x4020), 0xFF78);
    // Bank 0 at 0x4000 is image offset 0, so this reads offset 0x134: 0x5A for Z is the low byte
    // and 0x45 for E the high one.
    EXPECT_EQ(game.BankWord(0, 0x4000 + 0x134), 0x455A);  // "ZE" of the title
}

struct DetectionCase {
    std::string title;  // bytes from 0x134
    size_t length;      // image length; 0 = as long as the title needs
    GameId expected;
};

TEST(Detection, TitleDecidesTheGame) {
    // The longer title is accepted whether a space or an X follows. The shorter one needs a zero
    // byte right after it: an A fails, and so does an image of 0x13D bytes, which is 0x134 plus
    // the nine letters. The zero is appended as a character because a string built from a literal
    // stops at the first zero.
    const DetectionCase cases[] = {
        {"ZELDA NAYRU", 0, Ages},
        {std::string("ZELDA NAYRU") + "X", 0, Ages},
        {std::string("ZELDA DIN") + '\0', 0, Seasons},
        {std::string("ZELDA DIN") + 'A', 0, Unknown},
        {"ZELDA DIN", 0x13D, Unknown},  // ends right after the title
        {"ZELDA NAYR", 0, Unknown},
        {"zelda nayru", 0, Unknown},
        {"", 0, Unknown},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The filler is 0x20 and not 0, so a title is followed by a zero byte only where its row
        // asks for one.
        Bytes image(c.length ? c.length : kTitleOffset + 32, 0x20);
        for (size_t i = 0; i < c.title.size() && kTitleOffset + i < image.size(); ++i)
            image[kTitleOffset + i] = static_cast<uint8_t>(c.title[i]);
        GameData game;
        game.Attach(image);
        EXPECT_EQ(game.Game(), c.expected);
    }
}

TEST(Detection, ReattachingAnUnknownImageForgetsTheGame) {
    ImageFixture ages(Ages);
    Bytes other(0x200, 0);
    GameData game;
    game.Attach(ages.bytes);
    // Without this check the last one would also pass if the first image had never been
    // recognised.
    ASSERT_EQ(game.Game(), Ages);
    game.Attach(other);
    EXPECT_EQ(game.Game(), Unknown);
}

TEST(Lifecycle, ConstructionAndAttachResetEverything) {
    GameData game;
    EXPECT_TRUE(game.Image().empty());
    EXPECT_FALSE(game.HasImage());
    EXPECT_EQ(game.Memory().vram.size(), 0x4000u);
    EXPECT_EQ(game.Memory().wram.size(), 0x4000u);
    EXPECT_EQ(game.Memory().cartRam.size(), 0x2000u);
    EXPECT_EQ(game.Memory().paletteRam, Bytes(128, 0xFF));
    EXPECT_EQ(game.Tiles().size(), 1024u);
    EXPECT_EQ(game.Metatiles().size(), 256u);
    EXPECT_EQ(game.RoomLayout().Height(), 0);

    ImageFixture fixture;
    game.Attach(fixture.bytes);
    EngineMemory& memory = GameDataTestAccess::Memory(game);
    memory.vram[0] = 0xFF;  // tile 0, row 0: colour 1
    memory.wram[0x2E80] = 3;
    memory.cartRam[0] = 0;
    memory.paletteRam[0] = 0x1F;  // colour 0: red
    // These loads give several loaded numbers a value, so the -1 checks further down test a reset
    // and not just the starting state.
    game.LoadTileset(7);
    game.LoadPalette(7);
    game.LoadGraphics(7, 0, 255);
    GameDataTestAccess::RoomLayout(game).Resize(10, 8);
    // Set again after the loads so that the first row of tile 0 is known when the tile is read.
    memory.vram[0] = 0xFF;
    EXPECT_EQ(game.Tiles()[0].At(0, 0), 1);
    game.Attach(fixture.bytes);
    // Each of these three bytes was given another value above, so the starting pattern must have
    // been written anew.
    EXPECT_EQ(game.Memory().vram[0], 0);
    EXPECT_EQ(game.Memory().wram[0x2E80], 0xFF);
    EXPECT_EQ(game.Memory().cartRam[0], 0xFF);
    const LoadedNumbers& n = game.Loaded();
    for (int key : {n.areaKey, n.tilesetKey, n.primaryGfx, n.secondaryGfx, n.animationGfx,
                    n.paletteId, n.layoutGroup, n.roomIndex, n.flags1, n.flags2})
        EXPECT_EQ(key, -1);
    // The caches were dropped with the memory they came from.
    EXPECT_EQ(game.Tiles()[0].At(0, 0), 0);
    EXPECT_EQ(game.RoomLayout().Width(), 10);  // kept until the next room load
}

class ImageFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the directories of this class apart, so the clean-up of one test
        // does not remove the files of another.
        dir_ = std::filesystem::temp_directory_path() /
               ("quillot-model-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const Bytes& content) {
        const auto path = dir_ / name;
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before the caller opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
        return path.u8string();
    }
    std::filesystem::path dir_;
};

TEST_F(ImageFileTest, ReadsTheWholeFileByteForByte) {
    Bytes content(70000);
    // Adding i >> 8 makes neighbouring 256-byte blocks differ: byte 0 is 0 and byte 256 is 1. A
    // block read twice or out of order would show.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    content[10] = 0x0D;
    content[11] = 0x0A;  // no text translation
    Bytes image{1, 2, 3};
    ASSERT_TRUE(LoadImageFile(Write("rom.gbc", content), image));
    EXPECT_EQ(image, content);
}

TEST_F(ImageFileTest, ZeroLengthFileGivesAnEmptyImage) {
    // Starts with content, so the test shows that a successful load replaces the old bytes even
    // when there are none to put in their place.
    Bytes image{1, 2, 3};
    ASSERT_TRUE(LoadImageFile(Write("empty.gb", {}), image));
    EXPECT_TRUE(image.empty());
}

TEST_F(ImageFileTest, UnreadablePathsLeaveTheImageAlone) {
    Bytes image{1, 2, 3};
    EXPECT_FALSE(LoadImageFile((dir_ / "missing.gb").u8string(), image));
    EXPECT_FALSE(LoadImageFile(dir_.u8string(), image));  // a directory
    EXPECT_EQ(image, (Bytes{1, 2, 3}));
}

TEST_F(ImageFileTest, NonAsciiNamesOpen) {
    Bytes image;
    // Write returns the path as UTF-8, and LoadImageFile has to open it in that form.
    ASSERT_TRUE(LoadImageFile(Write(u8"K\u00f6nig \u30bc\u30eb\u30c0.gbc", {9, 8}), image));
    EXPECT_EQ(image, (Bytes{9, 8}));
}

}  // namespace
}  // namespace quillot

namespace quillot {
namespace {

// Every game table address, bank and count, written from the games' own
// tables: an accidental edit of a constant fails here.
TEST(GameTables, EveryAddressIsTheGamesOwn) {
    struct Row {
        const char* name;
        int ages, seasons;
        // Lambdas without captures convert to this pointer, so fields of different types fit one
        // table. The int{} inside them rejects a narrowing conversion at compile time.
        int (*field)(const GameTables&);
    };
    const Row rows[] = {
        {"primary graphics", 0x69DA, 0x6926, [](const GameTables& t) { return int{t.primaryGfxTable}; }},
        {"secondary graphics", 0x5B28, 0x595E, [](const GameTables& t) { return int{t.secondaryGfxTable}; }},
        {"animation sets", 0x5B52, 0x59B0, [](const GameTables& t) { return int{t.animationSetTable}; }},
        {"animation frames", 0x5BE9, 0x5A48, [](const GameTables& t) { return int{t.animationFrameTable}; }},
        {"palette headers", 0x632C, 0x6290, [](const GameTables& t) { return int{t.paletteHeaderTable}; }},
        {"palette data bank", 0x17, 0x16, [](const GameTables& t) { return int{t.paletteDataBank}; }},
        {"tileset layouts", 0x787E, 0x7964, [](const GameTables& t) { return int{t.tilesetLayoutTable}; }},
        {"dictionaries", 0x7870, 0x794E, [](const GameTables& t) { return int{t.dictionaryTable}; }},
        {"metatile mapping bank", 0x18, 0x17, [](const GameTables& t) { return int{t.metatileMappingBank}; }},
        {"areas", 0x4F9C, 0x4C84, [](const GameTables& t) { return int{t.areaTable}; }},
        {"layout groups", 0x4F6C, 0x4C4C, [](const GameTables& t) { return int{t.layoutGroupTable}; }},
        {"room areas", 0x52D4, 0x533C, [](const GameTables& t) { return int{t.roomAreaTable}; }},
        {"floor layouts", 0x4FCE, 0x4F41, [](const GameTables& t) { return int{t.floorLayoutTable}; }},
        {"planes", 40, 38, [](const GameTables& t) { return t.planeCount; }},
        {"map planes", 32, 29, [](const GameTables& t) { return t.mapPlaneCount; }},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.field(TablesFor(Ages)), row.ages) << row.name;
        EXPECT_EQ(row.field(TablesFor(Seasons)), row.seasons) << row.name;
        // An unrecognised image uses the Seasons tables.
        EXPECT_EQ(row.field(TablesFor(Unknown)), row.seasons) << row.name;
    }
    EXPECT_EQ(kGfxTableBank, 1);
    EXPECT_EQ(kAreaBank, 4);
    EXPECT_EQ(kTitleOffset, 0x134);
    EXPECT_EQ(kAreaCount, 128);
}

}  // namespace
}  // namespace quillot

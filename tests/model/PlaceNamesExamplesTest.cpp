// The worked examples of the text and place-name tables, as raw bytes at the
// games' own addresses: the text table and its two bases, dictionary
// entries, texts that run on, the map cells with their special cases, the
// dungeon entrance records, dungeon names and floors, and signs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/PlaceNames.h"
#include "tests/support/ImageFixture.h"

namespace quillot::test {
namespace {

// Builds two sparse images by writing bytes at fixed bank addresses, then checks the names, texts,
// dungeons and signs the model reads back from them. Each builder sets up the text pointers first,
// then the dictionary, the map cells with the texts they lead to, and finally the dungeon and area
// records. A cell's name is found by following a chain from cell byte to text number, group table,
// pointer and stored bytes, so a change to one link must be matched in the others. Each test
// builds its own image, so no state passes between tests.
void PutText(ImageFixture& f, unsigned bank, int address, const std::string& text, bool end = true) {
    for (char c : text) f.Put(bank, address++, {static_cast<uint8_t>(c)});
    // The zero byte stops the decoder; without it a text runs on into whatever follows.
    if (end) f.Put(bank, address, {0x00});
}

// A dictionary entry whose address the examples do not give: its group
// table word (dictionary tables at table + 0xC8 + 0x200 * d) and its bytes.
struct Dictionaries {
    unsigned bank;
    int table;
    int base;  // base 1 as a linear offset
    // Starts above the entries placed by hand, so appended strings do not overwrite them: 0x7800
    // lies after the entry at 0x77D8 in the Ages image.
    int next;  // where the next entry goes (bank `bank`)
    // Stores the string and makes it entry n of dictionary d. Address 0 means "append at next",
    // which then moves on by the length plus one for the stop byte; an explicit address leaves
    // next alone.
    void Put(ImageFixture& f, int d, int n, const std::string& text, int address = 0) {
        if (address == 0) {
            address = next;
            next += static_cast<int>(text.size()) + 1;
        }
        // Pointers count from base 1, so the banked address is made linear first. Lynna City at
        // 0x743B in bank 0x1D gets the word 0x343B - 0x1ED8 = 0x1563.
        const int linear = static_cast<int>(bank) * 0x4000 + (address - 0x4000);
        f.PutWord(bank, table + 2 * d, 0xC8 + 0x200 * d);
        // For d = 2 and n = 0x82 this is 0x4000 + 0x4C8 + 0x104 = 0x45CC. A spacing of 0x200 bytes
        // holds 256 words, so n up to 0xFF cannot reach the next dictionary.
        f.PutWord(bank, table + 0xC8 + 0x200 * d + 2 * n, linear - base);
        PutText(f, bank, address, text);
    }
};

// Fills only the first two bytes of an eight-byte area record, the dungeon index and the flags.
void PutArea(ImageFixture& f, const GameTables& t, int area, int dungeonByte, int flags) {
    f.Put(kAreaBank, t.areaTable + 8 * area, {dungeonByte, flags});
}
// Every room of a group in one area, with exceptions.
void PutRoomAreas(ImageFixture& f, const GameTables& t, int group, int area, std::vector<std::pair<int, int>> others = {}) {
    // Each group has a page of 256 bytes to itself, so the lists cannot overlap: group 2 uses
    // 0x7200 to 0x72FF.
    const int list = 0x7000 + 0x100 * group;
    f.PutWord(kAreaBank, t.roomAreaTable + 2 * group, list);
    for (int r = 0; r < 256; ++r) f.Put(kAreaBank, list + r, {area});
    // Written after the fill, which would otherwise replace the exceptions.
    for (auto [room, a] : others) f.Put(kAreaBank, list + room, {a});
}

ImageFixture AgesExamples() {
    ImageFixture f(Ages);
    f.Put(0x3F, 0x4FE3, {0x00, 0x40, 0x1D});
    // Each base is a bank followed by an offset, low byte first: 0x1D with 0x1ED8, then 0x21 with
    // 0x058E. Text groups 02 and 03 resolve against the first, the sign group 2E against the
    // second.
    f.Put(0x3F, 0x4FB3, {0x1D, 0xD8, 0x1E, 0x00});
    f.Put(0x3F, 0x4FCB, {0x21, 0x8E, 0x05, 0x00});
    f.Put(0x3F, 0x4F8E, {0x2C});
    // The first four words of the group table belong to the dictionaries, so text group g uses
    // word g + 4. Group 3 is at 0x4000 + 2 * 7 = 0x400E, and its word 0x0A50 puts its pointers at
    // 0x4A50.
    f.Put(0x1D, 0x400E, {0x50, 0x0A});
    f.Put(0x1D, 0x400C, {0x30, 0x0A});
    f.Put(0x1D, 0x4064, {0x06, 0x17});
    // Repeats the base stored at 0x4FB3 above; if the two differ, the dictionary words lead to the
    // wrong bytes.
    Dictionaries dict{0x1D, 0x4000, 0x1D * 0x4000 + 0x1ED8, 0x7800};
    dict.Put(f, 2, 0x82, "Lynna City", 0x743B);
    dict.Put(f, 1, 0xAB, " Level ", 0x6E5B);
    dict.Put(f, 3, 0x0C, "pirit", 0x77D8);
    dict.Put(f, 2, 0xD4, "Maku Tree", 0x7667);
    dict.Put(f, 1, 0x6E, "raveyard");
    dict.Put(f, 0, 0xA4, "Great Moblin");
    dict.Put(f, 2, 0x6B, "ing ");
    dict.Put(f, 2, 0xFA, "Gallery");
    dict.Put(f, 1, 0xAC, "Advance");
    dict.Put(f, 2, 0xCE, " of ");
    dict.Put(f, 3, 0xEE, "Storms");
    dict.Put(f, 0, 0x54, "Lynna Village");
    dict.Put(f, 0, 0xE1, "Rolling Ridge");

    // 1. Lynna City, 2. the entrance of level 1.
    f.Put(2, 0x6AED, {0x07});
    // Room 0x46 is cell 4 * 14 + 6 of the grid, and its byte 07 selects text 0x0307. The pointer
    // is therefore at 0x4A50 + 2 * 7, and 0x3990 plus base 1 leads to 0x5868 in bank 0x1E.
    f.Put(0x1D, 0x4A5E, {0x90, 0x39});
    // Codes 02 to 05 select dictionaries 0 to 3 and take the next byte as the entry, so 04 82 is
    // entry 0x82 of dictionary 2.
    f.Put(0x1E, 0x5868, {0x04, 0x82, 0x00});
    // Bit 7 marks a special case: the low three bits are the case and bits 3 to 6 its argument.
    // 0x89 is case 1 with dungeon 1.
    f.Put(2, 0x6B2C, {0x89});
    // One pair per dungeon: the entrance room and a byte whose low seven bits select the outside
    // name. Pair 1 is 24 89, so room 4:24 decides and text 0x0309 is the default.
    f.Put(2, 0x6CE3, {0x04, 0x87, 0x24, 0x89, 0x46, 0xB7, 0x66, 0x91, 0x91, 0x83, 0xBB, 0x85, 0x26, 0x06, 0x56, 0x0A,
                      0xAA, 0x36, 0x01, 0xB2, 0xF4, 0x32, 0xCE, 0xB2, 0x44, 0x06, 0x0D, 0xB2, 0x01, 0x32, 0x01, 0xB2});
    f.Put(0x1D, 0x4A62, {0x9B, 0x39});
    f.Put(0x1E, 0x5873, {0x59, 0x6F, 0x6C, 0x6C, 0x20, 0x47, 0x03, 0x6E, 0x00});
    f.Put(0x1D, 0x4A32, {0x7E, 0x38});
    f.Put(0x1E, 0x5756, {0x03, 0xAB, 0x31, 0x01, 0x20, 0x20, 0x53, 0x05, 0x0C, 0x27, 0x73, 0x20, 0x47, 0x72, 0x61,
                         0x76, 0x65, 0x00});
    // An identity table from dungeon to the low byte of its name text: dungeon 1 is named by text
    // 0x0201.
    for (int d = 0; d < 16; ++d) f.Put(8, 0x4320 + d, {d});
    // 3. The Maku tree on both maps.
    f.Put(2, 0x6AE1, {0x80});
    f.Put(0x1D, 0x4A96, {0x75, 0x3A});
    f.Put(0x1E, 0x594D, {0x04, 0xD4, 0x00});
    // The past grid follows the 14 * 14 = 0xC4 cells of the present one: 0x6AAF + 0xC4 + 0x32 =
    // 0x6BA5, where 0x32 is the cell of room 0x38.
    f.Put(2, 0x6BA5, {0x80});
    f.Put(0x1D, 0x4A98, {0x78, 0x3A});
    PutText(f, 0x1E, 0x5950, "Maku Sprout");
    // 4. The keep.
    f.Put(2, 0x6AB8, {0x82});
    f.Put(0x1D, 0x4A80, {0x11, 0x3A});
    f.Put(0x1E, 0x58E9, {0x02, 0xA4, 0x27, 0x73, 0x01, 0x4B, 0x65, 0x65, 0x70, 0x00});
    f.Put(0x1D, 0x4A7E, {0x05, 0x3A});
    PutText(f, 0x1E, 0x58DD, "Ruined Keep");
    // 5. The shop: TX_0325 runs on into TX_0326.
    f.Put(2, 0x6BC1, {0x84});
    f.Put(0x1D, 0x4A9C, {0x8E, 0x3A});
    f.Put(0x1D, 0x4A9A, {0x84, 0x3A});
    // Text 0x0325 starts here and 0x0326 ten bytes later at 0x5966, with no stop byte between
    // them. Decoding 0x0325 gives both lines, decoding 0x0326 only the second.
    f.Put(0x1E, 0x595C, {0x03, 0xAC, 0x20, 0x53, 0x68, 0x6F, 0x70, 0x20, 0x26, 0x01,
                         0x53, 0x68, 0x6F, 0x6F, 0x74, 0x04, 0x6B, 0x04, 0xFA, 0x00});
    // 6. A sea-floor room, 7. the past's entrance.
    f.Put(2, 0x6B41, {0x10});
    f.Put(0x1D, 0x4A70, {0xDE, 0x39});
    f.Put(0x1E, 0x58B6, {0x53, 0x65, 0x61, 0x04, 0xCE, 0x05, 0xEE, 0x00});
    // Bits 3 to 6 of 0xE9 are 13, so this is case 1 for dungeon 13. Its pair in the table above is
    // 0D B2, which gives text 0x0332 as the default.
    f.Put(2, 0x6BB3, {0xE9});
    f.Put(0x1D, 0x4AB4, {0xE8, 0x3A});
    f.Put(0x1E, 0x59C0, {0x02, 0x54, 0x00});
    f.Put(0x1D, 0x4A4A, {0x71, 0x38});
    // Twelve characters and the stop byte end just before 0x5756, where text 0x0201 begins; a
    // longer string would overwrite it.
    PutText(f, 0x1E, 0x5749, "   Maku Road");
    // 8. A sign.
    f.PutWord(6, 0x7784, 0x7794);
    // A sign record is position, room and the low byte of the text number. The zero where the next
    // position would be ends the list.
    f.Put(6, 0x7794, {0x35, 0x2A, 0x01, 0x00});
    f.Put(0x1D, 0x5708, {0x43, 0x21});
    f.Put(0x21, 0x66D1, {0x17, 0x20, 0x02, 0xE1, 0x01, 0x16, 0x20, 0x04, 0x82, 0x00});
    // Dungeons 1 and 8 and the floor labels.
    f.PutWord(1, 0x4D2A + 2, 0x4D52);
    // Page 0xC9 means room group 4 and 0xCA group 5. After the entrance room come the first floor,
    // the number of floors and the index of the lowest floor's label.
    f.Put(1, 0x4D52, {0xC9, 0x24, 0x02, 0x01, 0x03, 0x03, 0x00, 0x00});
    f.PutWord(1, 0x4D2A + 16, 0x4D8A);
    f.Put(1, 0x4D8A, {0xCA, 0xAA, 0x14, 0x04, 0x00, 0x00, 0x00, 0x00});
    // Two bytes per label, from B3F upwards. Dungeon 1 starts at index 3 and gets 1F; dungeon 8
    // starts at 0 and gets B3F to 1F for its four floors.
    f.Put(2, 0x68FA, {0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91, 0x80, 0x92, 0x80, 0x93,
                      0x80, 0x94, 0x80, 0x95, 0x80, 0x96, 0x80, 0x97, 0x80, 0x98});
    // Areas: the overworld outdoors, the Maku tree screen, the past, the
    // sea floor, a dungeon and a house.
    const GameTables& t = kAgesTables;
    PutArea(f, t, 1, 0x00, 0x01);
    PutArea(f, t, 2, 0x00, 0x02);
    PutArea(f, t, 3, 0x00, 0x81);
    PutArea(f, t, 4, 0x00, 0x41);
    PutArea(f, t, 5, 0x01, 0x08);
    PutArea(f, t, 6, 0x00, 0x04);
    // Room 0xE0 lies in row 14, below the grid, so it has no cell of its own and depends on the
    // flag of area 2.
    PutRoomAreas(f, t, 0, 1, {{0x38, 2}, {0xE0, 2}});
    PutRoomAreas(f, t, 1, 3);
    PutRoomAreas(f, t, 2, 6, {{0xA6, 4}});
    PutRoomAreas(f, t, 4, 5);
    return f;
}

// The chains work as in the Ages image, but the banks, tables and grid shapes differ, so addresses
// must be worked out afresh.
ImageFixture SeasonsExamples() {
    ImageFixture f(Seasons);
    f.Put(0x3F, 0x5012, {0x00, 0x5C, 0x1C});
    f.Put(0x3F, 0x4FE2, {0x1C, 0x82, 0x33, 0x00});
    f.Put(0x3F, 0x4FFA, {0x1F, 0xBC, 0x07, 0x00});
    f.Put(0x3F, 0x4FBD, {0x2C});
    f.Put(0x1C, 0x5C0E, {0xF0, 0x09});
    f.Put(0x1C, 0x5C0C, {0xDA, 0x09});
    f.Put(0x1C, 0x5C64, {0xF8, 0x0F});
    Dictionaries dict{0x1C, 0x5C00, 0x1C * 0x4000 + 0x3382, 0x7600};
    dict.Put(f, 0, 0x14, "Horon Village", 0x7499);
    // None of these has a fixed address; they are laid end to end from 0x7600.
    for (auto [d, n, text] : std::vector<std::tuple<int, int, std::string>>{
             {2, 0x8F, "orth"}, {1, 0x21, " Level "}, {2, 0xF2, "narled "}, {3, 0x8A, "ungeon"},
             {2, 0x08, "land"}, {2, 0xD8, "Moblin"}, {3, 0x9A, "'s "}, {3, 0x9B, "ed "},
             {0, 0x19, "Subrosian"}, {3, 0x85, "olcanoes"}, {2, 0x43, "Sword"}, {0, 0xD9, " Shield"},
             {3, 0x80, "'s "}, {1, 0xB1, "The "}, {2, 0x0C, "Maku Tree"}, {1, 0x44, "Know-It-All "},
             {1, 0x22, "Advance"}, {3, 0xC4, " Shop"}, {3, 0xA2, "ate"}, {1, 0x1D, "courage"},
             {1, 0xB2, " to\x01"}, {3, 0x99, "in"}, {3, 0x11, " pass"}})
        dict.Put(f, d, n, text);
    // A control code with its argument, then a line break. In the sign this entry stands between
    // "Gate" and "Show" and decodes to two line breaks, hence the blank line.
    dict.Put(f, 3, 0x56, "\x0C\x18\x01");

    // This overworld grid is 16 wide, so the room number is the cell number: 0x6A19 + 0xC6 =
    // 0x6ADF.
    f.Put(2, 0x6ADF, {0x2A});
    f.Put(0x1C, 0x6644, {0x00, 0x30});
    f.Put(0x1D, 0x6382, {0x02, 0x14, 0x00});
    f.Put(2, 0x6AAF, {0x89});
    f.Put(2, 0x6C3B, {0x04, 0x93, 0x1C, 0x8F, 0x39, 0x91, 0x4B, 0x8E, 0x81, 0x85,
                      0xA7, 0x90, 0xBA, 0xAB, 0x5B, 0x12, 0x87, 0x30, 0x97, 0x02});
    f.Put(0x1C, 0x660E, {0xD7, 0x2E});
    f.Put(0x1D, 0x6259, {0x4E, 0x04, 0x8F, 0x20, 0x48, 0x6F, 0x72, 0x6F, 0x6E, 0x00});
    f.Put(0x1C, 0x65DC, {0x88, 0x2D});
    f.Put(0x1D, 0x610A, {0x03, 0x21, 0x31, 0x01, 0x20, 0x47, 0x04, 0xF2, 0x52, 0x6F,
                         0x6F, 0x74, 0x01, 0x20, 0x20, 0x44, 0x05, 0x8A, 0x00});
    // Indices after 10 stay unwritten and read as zero, which gives dungeon 12 the name of dungeon
    // 0.
    for (int d = 0; d <= 10; ++d) f.Put(8, 0x41AE + d, {d});
    // Case 3 has three candidates, texts 0x0308 to 0x030A, with the first as the default.
    f.Put(2, 0x6A5F, {0x83});
    f.Put(0x1C, 0x6600, {0x95, 0x2E});
    PutText(f, 0x1D, 0x6217, "Natzu Prairie");
    f.Put(0x1C, 0x6602, {0xA3, 0x2E});
    PutText(f, 0x1D, 0x6225, "Natzu River");
    f.Put(0x1C, 0x6604, {0xAF, 0x2E});
    f.Put(0x1D, 0x6231, {0x4E, 0x61, 0x74, 0x7A, 0x75, 0x20, 0x57, 0x61, 0x73, 0x74, 0x65, 0x04, 0x08, 0x00});
    f.Put(2, 0x6A74, {0x82});
    f.Put(0x1C, 0x6608, {0xC8, 0x2E});
    f.Put(0x1D, 0x624A, {0x04, 0xD8, 0x05, 0x9A, 0x4B, 0x65, 0x65, 0x70, 0x00});
    f.Put(0x1C, 0x6606, {0xBD, 0x2E});
    f.Put(0x1D, 0x623F, {0x52, 0x75, 0x69, 0x6E, 0x05, 0x9B, 0x4B, 0x65, 0x65, 0x70, 0x00});
    // Subrosia's cells follow the 256 of the overworld. 0xC1 is case 1 with dungeon 8, whose pair
    // 87 30 makes text 0x0330 the default.
    f.Put(2, 0x6B19, {0xC1});
    f.Put(0x1C, 0x6650, {0x06, 0x30});
    f.Put(0x1D, 0x6388, {0x02, 0x19, 0x01, 0x56, 0x05, 0x85, 0x00});
    f.Put(0x1C, 0x65EA, {0x12, 0x2E});
    f.Put(0x1D, 0x6194, {0x03, 0x21, 0x38, 0x01, 0x20, 0x04, 0x43, 0x20, 0x26, 0x02, 0xD9, 0x01,
                         0x20, 0x4D, 0x61, 0x7A, 0x65, 0x00});
    // This grid is 11 wide: room 0x22 is cell 2 * 11 + 2 = 0x18, at 0x6B19 + 0x18.
    f.Put(2, 0x6B31, {0x3D});
    f.Put(0x1C, 0x666A, {0x75, 0x30});
    f.Put(0x1D, 0x63F7, {0x02, 0x19, 0x20, 0x43, 0x68, 0x65, 0x66, 0x05, 0x80, 0x4B, 0x69, 0x74, 0x63, 0x68,
                         0x65, 0x6E, 0x00});
    // Cell 0xC9 serves the rooms of group 2. Overworld room 0xC9 reads cell 0x40, at 0x6A59,
    // instead.
    f.Put(2, 0x6AE2, {0x80});
    f.Put(0x1C, 0x661E, {0x2D, 0x2F});
    f.Put(0x1D, 0x62AF, {0x03, 0xB1, 0x04, 0x0C, 0x00});
    f.Put(2, 0x6A59, {0x06});
    f.Put(0x1C, 0x65FC, {0x82, 0x2E});
    PutText(f, 0x1D, 0x6204, "Lost Woods");
    f.Put(2, 0x6ADE, {0x84});
    f.Put(0x1C, 0x6632, {0x95, 0x2F});
    f.Put(0x1D, 0x6317, {0x03, 0x44, 0x42, 0x69, 0x72, 0x64, 0x73, 0x27, 0x20, 0x48, 0x75, 0x74, 0x00});
    f.Put(0x1C, 0x6648, {0x8E, 0x2F});
    // Seven bytes without a stop lead straight into text 0x0321 at 0x6317, so the longer shop name
    // needs both.
    f.Put(0x1D, 0x6310, {0x03, 0x22, 0x05, 0xC4, 0x20, 0x26, 0x01});
    f.PutWord(6, 0x7552, 0x7562);
    f.Put(6, 0x7562, {0x43, 0xD9, 0x00, 0x00});
    f.Put(0x1C, 0x6BF8, {0x66, 0x08});
    f.Put(0x1F, 0x5022, {0x04, 0x0C, 0x20, 0x47, 0x05, 0xA2, 0x05, 0x56, 0x53, 0x68, 0x6F, 0x77, 0x20, 0x03,
                         0x1D, 0x03, 0xB2, 0x67, 0x61, 0x05, 0x99, 0x05, 0x11, 0x61, 0x67, 0x65, 0x21, 0x00});
    f.PutWord(1, 0x4CC5 + 2, 0x4CE5);
    f.Put(1, 0x4CE5, {0xC9, 0x1C, 0x01, 0x01, 0x03, 0x03, 0x00, 0x00});
    f.PutWord(1, 0x4CC5 + 16, 0x4D1D);
    f.Put(1, 0x4D1D, {0xCA, 0x87, 0x12, 0x02, 0x02, 0x00, 0x00, 0x00});
    f.Put(2, 0x685F, {0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91, 0x80, 0x92, 0x80, 0x93,
                      0x80, 0x94, 0x80, 0x95, 0x80, 0x96, 0x80, 0x97, 0x80, 0x98});
    const GameTables& t = kSeasonsTables;
    PutArea(f, t, 1, 0x01, 0x08);
    // Index 0x0F marks an area without a dungeon, so room 4:80 stays unnamed.
    PutArea(f, t, 2, 0x0F, 0x04);
    PutRoomAreas(f, t, 4, 1, {{0x80, 2}});
    return f;
}

struct Example {
    int group;
    int room;
    std::vector<std::string> names;  // every candidate, the default first
};

// Compares the whole candidate list in order, so a missing, extra or swapped name fails. Name()
// must be the first candidate, or empty when there is none.
void ExpectNames(const PlaceNames& names, const std::vector<Example>& examples) {
    for (const Example& e : examples) {
        SCOPED_TRACE("room " + std::to_string(e.group) + ":" + std::to_string(e.room));
        const RoomName& name = names.Of(e.group, e.room);
        std::vector<std::string> got;
        for (const NameChoice& c : name.choices) got.push_back(c.name);
        EXPECT_EQ(got, e.names);
        EXPECT_EQ(name.Name(), e.names.empty() ? "" : e.names.front());
    }
}

TEST(PlaceNamesExamples, AgesRoomsAndTheirCells) {
    const ImageFixture f = AgesExamples();
    GameData game;
    game.Attach(f.bytes);
    const PlaceNames names(game);
    ExpectNames(names, {
                           {0, 0x46, {"Lynna City"}},
                           {0, 0x8D, {"Yoll Graveyard", "Level 1 Spirit's Grave"}},
                           {0, 0x38, {"Maku Tree"}},
                           {0, 0xE0, {"Maku Tree"}},  // the Maku tree screen's flag
                           {1, 0x38, {"Maku Sprout"}},
                           {0, 0x09, {"Great Moblin's Keep", "Ruined Keep"}},
                           {1, 0x58, {"Shooting Gallery", "Advance Shop & Shooting Gallery"}},
                           {2, 0xA6, {"Sea of Storms"}},
                           {1, 0x48, {"Lynna Village", "Maku Road"}},
                           {2, 0x46, {}},  // a house: the last outdoor room's cell
                           {4, 0x24, {"Level 1 Spirit's Grave"}},
                           {0, 0xEE, {}},  // outside the 14 x 14 grid
                       });
    const RoomName& entrance = names.Of(0, 0x8D);
    EXPECT_EQ(entrance.source, NameSource::MapCell);
    EXPECT_EQ(entrance.specialCase, 1);
    EXPECT_EQ(entrance.decidedBy, "the visited flag of room 4:24");
    EXPECT_EQ(entrance.choices[1].text, 0x0201);
    EXPECT_EQ(names.Of(1, 0x48).choices[1].text, 0x020D);
    EXPECT_EQ(names.Of(1, 0x58).map, 1);
    EXPECT_EQ(names.Of(4, 0x24).source, NameSource::Dungeon);
}

TEST(PlaceNamesExamples, AgesTextsAsStored) {
    const ImageFixture f = AgesExamples();
    const TextReader texts(f.bytes, Ages);
    // The sum crosses a bank: 0x1ED8 + 0x3990 = 0x5868, which is 0x1868 into the bank after 0x1D.
    EXPECT_EQ(texts.Offset(0x0307), 0x1E * 0x4000 + 0x1868);
    // Decode keeps line breaks and padding, which the room names fold into single spaces.
    EXPECT_EQ(texts.Decode(0x0201), " Level 1\n  Spirit's Grave");
    EXPECT_EQ(texts.Decode(0x0325), "Advance Shop &\nShooting Gallery");
    EXPECT_EQ(texts.Stored(0x0325), (Bytes{0x03, 0xAC, 0x20, 0x53, 0x68, 0x6F, 0x70, 0x20, 0x26, 0x01, 0x53, 0x68,
                                           0x6F, 0x6F, 0x74, 0x04, 0x6B, 0x04, 0xFA, 0x00}));
    EXPECT_EQ(texts.Decode(0x2E01), "← Rolling Ridge\n↓ Lynna City");
    EXPECT_EQ(texts.Name(0x0200 | 13), "Maku Road");
}

TEST(PlaceNamesExamples, AgesDungeonsAndSigns) {
    const ImageFixture f = AgesExamples();
    GameData game;
    game.Attach(f.bytes);
    const PlaceNames names(game);
    EXPECT_EQ(names.Dungeons().at(1).name, "Level 1 Spirit's Grave");
    EXPECT_EQ(names.Dungeons().at(8).floorLabels, (std::vector<std::string>{"B3F", "B2F", "B1F", "1F"}));
    EXPECT_EQ(names.FloorLabel(2), "1F");
    EXPECT_EQ(names.FloorLabel(21), "B2F");
    // Floors 20 to 23 belong to dungeon 8, so 23 tests the last one. The null check must stop the
    // test before the pointer is used.
    ASSERT_NE(names.DungeonOfFloor(23), nullptr);
    EXPECT_EQ(names.DungeonOfFloor(23)->index, 8);
    // The entrance rooms, by the flag page of the dungeon's rooms.
    EXPECT_EQ(std::make_pair(names.Dungeons().at(1).entranceGroup, names.Dungeons().at(1).entranceRoom),
              std::make_pair(4, 0x24));
    EXPECT_EQ(std::make_pair(names.Dungeons().at(8).entranceGroup, names.Dungeons().at(8).entranceRoom),
              std::make_pair(5, 0xAA));
    EXPECT_EQ(names.SignText(0, 0x2A, 0x35), 0x2E01);
    // One position beside the sign: matching the room alone is not enough.
    EXPECT_EQ(names.SignText(0, 0x2A, 0x36), kNoSignText);
    ASSERT_EQ(names.SignsIn(0, 0x2A).size(), 1u);
    EXPECT_EQ(names.Texts().Decode(names.SignsIn(0, 0x2A)[0].text), "← Rolling Ridge\n↓ Lynna City");
}

TEST(PlaceNamesExamples, SeasonsRoomsAndTheirCells) {
    const ImageFixture f = SeasonsExamples();
    GameData game;
    game.Attach(f.bytes);
    const PlaceNames names(game);
    ExpectNames(names, {
                           {0, 0xC6, {"Horon Village"}},
                           {0, 0x96, {"North Horon", "Level 1 Gnarled Root Dungeon"}},
                           {0, 0x46, {"Natzu Prairie", "Natzu River", "Natzu Wasteland"}},
                           {0, 0x5B, {"Moblin's Keep", "Ruined Keep"}},
                           {1, 0x00, {"Subrosian Volcanoes", "Level 8 Sword & Shield Maze"}},
                           {1, 0x22, {"Subrosian Chef's Kitchen"}},
                           {2, 0x10, {"The Maku Tree"}},  // every room of group 2
                           {0, 0xC9, {"Lost Woods"}},     // its cursor is put on cell 40
                           {0, 0xC5, {"Know-It-All Birds' Hut", "Advance Shop & Know-It-All Birds' Hut"}},
                           {4, 0x10, {"Level 1 Gnarled Root Dungeon"}},
                           {4, 0x80, {}},  // no dungeon index
                           {3, 0x10, {}},  // group 3 never moves the cursor
                           {1, 0x0B, {}},  // outside Subrosia's 11 x 8 grid
                       });
    EXPECT_EQ(names.Of(1, 0x00).decidedBy, "the visited flag of room 5:87");
    EXPECT_EQ(names.Of(0, 0x46).decidedBy, "the companion");
}

TEST(PlaceNamesExamples, SeasonsSignRunsOverAStop) {
    const ImageFixture f = SeasonsExamples();
    GameData game;
    game.Attach(f.bytes);
    const PlaceNames names(game);
    EXPECT_EQ(names.Texts().Offset(0x2E00), 0x1F * 0x4000 + 0x1022);
    EXPECT_EQ(names.Texts().Decode(names.SignText(0, 0xD9, 0x43)),
              "Maku Tree Gate\n\nShow courage to\ngain passage!");
    EXPECT_EQ(names.Dungeons().at(8).floorLabels, (std::vector<std::string>{"B1F", "1F"}));
    EXPECT_EQ(std::make_pair(names.Dungeons().at(8).entranceGroup, names.Dungeons().at(8).entranceRoom),
              std::make_pair(5, 0x87));
    EXPECT_EQ(names.Dungeons().at(12).entranceRoom, -1);  // no data record
    EXPECT_EQ(names.Dungeons().at(12).name, names.Dungeons().at(0).name);  // index byte 00
}

}  // namespace
}  // namespace quillot::test

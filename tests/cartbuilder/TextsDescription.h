#pragma once
// The texts of a synthetic cartridge and the tables that name places with
// them, in the engine's own terms: the four dictionaries and the text groups
// as pieces (characters, line breaks, dictionary references, control codes,
// jumps and calls), each piece with what it shows; the map screens' cell
// bytes, the dungeon entrance records, the dungeon name indices and data
// records, the floor label tiles, the past-room bits and the sign lists.
// The builder writes the text table at the game's address and the texts
// from each base onwards, in group and index order, so a text that does not
// end runs on into the next one of its group.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/MemoryCursor.h"

namespace quillot::cart {

struct TextPiece {
    enum Kind { Characters, Break, Dictionary, Control, Jump, Call } kind = Characters;
    std::string text;  // Characters: UTF-8 of the font's characters; Control: what it shows
    uint8_t code = 0;  // Dictionary: 0-3; Control: 06-0F
    uint8_t parameter = 0;  // Dictionary: the entry; Jump, Call: the index in the group
};

inline TextPiece Chars(std::string text) { return {TextPiece::Characters, std::move(text), 0, 0}; }
inline TextPiece LineBreak() { return {TextPiece::Break, {}, 0, 0}; }
inline TextPiece Dict(int dictionary, int entry) {
    return {TextPiece::Dictionary, {}, static_cast<uint8_t>(dictionary), static_cast<uint8_t>(entry)};
}
// A control code with its parameter and what it shows ("" for nothing).
inline TextPiece Ctl(int code, int parameter, std::string shows) {
    return {TextPiece::Control, std::move(shows), static_cast<uint8_t>(code), static_cast<uint8_t>(parameter)};
}
inline TextPiece JumpTo(int index) { return {TextPiece::Jump, {}, 0x07, static_cast<uint8_t>(index)}; }
inline TextPiece CallText(int index) { return {TextPiece::Call, {}, 0x0F, static_cast<uint8_t>(index)}; }

struct TextDesc {
    std::vector<TextPiece> pieces;
    bool ends = true;  // false: no end byte, the next text of the group follows on
};

struct SignDesc {
    uint8_t yx = 0;  // never 00
    uint8_t room = 0;
    uint8_t text = 0;  // low byte of TX_2Exx
};

struct TextsDesc {
    std::array<std::vector<TextDesc>, 4> dictionaries;
    std::map<int, std::vector<TextDesc>> groups;  // text group hh (table group hh + 4) -> texts by index
    int splitGroup = 0x2C;                         // table groups from here on read base 2
    // Where the bases are; bank 0 means the game's own address.
    int baseTwoBank = 0;
    int baseTwoAddress = 0;

    std::array<Bytes, 2> mapCells;    // each map's index bytes, row by row (missing: 00)
    Bytes entrances;                  // 2 bytes per record
    Bytes dungeonTextIndices;         // up to 16
    std::vector<std::array<uint8_t, 8>> dungeonData;
    Bytes floorLabelTiles;            // pairs
    std::array<Bytes, 8> pastRooms;   // 32-byte bit sets by group (Ages)
    std::vector<std::vector<SignDesc>> signLists;
    std::array<int, 8> signListOfGroup{};  // index into signLists
};

// What a text shows, from the description alone: the pieces in order,
// dictionary entries and calls put in, jumps followed, a text that does not
// end followed by the next of its group.
std::string ExpectedText(const TextsDesc& texts, int group, int index);

}  // namespace quillot::cart

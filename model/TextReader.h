#pragma once
// The game's texts, read from the cartridge: a text id TX_hhll is looked up
// through the text table (table group hh + 4) in one of two bases and
// decoded as the game shows it, following dictionary entries, jumps and
// calls, into plain UTF-8. Control codes that show something the cartridge
// does not hold are written in braces ("{player}", "{number}"); those that
// only steer the box are dropped. Every text is bounded: at most
// kMaxTextBytes of output, a bounded number of bytes read, so no table can
// make a text loop.

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameConstants.h"
#include "model/MemoryCursor.h"
#include "model/RomReader.h"
#include "model/TextTables.h"

namespace quillot {

constexpr size_t kMaxTextBytes = 4096;

// "TX_0307" for 0x0307.
std::string TextIdName(uint16_t id);

// A place as the map screen names it: each line of a text stripped of its
// leading and trailing spaces, the lines that are left joined by one space.
std::string PlaceNameOf(const std::string& text);

// A text on one line, as the listings print it: "\n" for each line break.
std::string TextOnOneLine(const std::string& text);

class TextReader {
public:
    TextReader(const Bytes& image, GameId game);

    // Every text id the table has, in order: the text groups with a group
    // table of their own (not dictionary 0's), each with the entries up to
    // the next group table (or the start of the text data).
    const std::vector<uint16_t>& AllIds() const { return ids_; }

    // The text in UTF-8, as the game would show it.
    std::string Decode(uint16_t id) const;
    // Decode, then PlaceNameOf.
    std::string Name(uint16_t id) const { return PlaceNameOf(Decode(id)); }
    // The text's own stored bytes, from its first byte to its end byte (or
    // to a jump or shop command), at most kMaxTextBytes.
    Bytes Stored(uint16_t id) const;
    // The file offset of the text's first byte (past the end of the image
    // for a table that points nowhere).
    int64_t Offset(uint16_t id) const { return Locate(((id >> 8) + kDictionaryGroups) & 0xFF, id & 0xFF); }

private:
    struct Base {
        int bank;
        int address;  // AND 3FFF
    };
    uint16_t TableWord(int bank, int address) const;
    uint16_t GroupTable(int tableGroup) const;  // CPU address of the group's table
    int64_t Locate(int tableGroup, int index) const;
    uint8_t At(int64_t offset) const;
    void ListIds();

    const Bytes& image_;
    RomReader rom_;
    int tableBank_ = 0;
    int tableAddress_ = 0;
    Base bases_[2]{};
    int split_ = 0;
    std::vector<uint16_t> ids_;
};

}  // namespace quillot

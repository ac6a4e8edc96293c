// The text table lookup and the decoding of a text, as the game reads them.

#include "model/TextReader.h"

#include <algorithm>
#include <set>

namespace quillot {
namespace {

// Finds texts in the cartridge image and turns them into UTF-8. The constructor reads the table's
// address, the two bases and the split group, and then lists the ids with them. Locate turns a
// table group and an index into a file offset, from which Decode and Stored read byte by byte
// through At. Decode follows dictionary entries, jumps and calls with a small return stack, while
// Stored copies the bytes as they lie and follows nothing.
constexpr int64_t kBankSize = 0x4000;
// Bytes a text may read, dictionary entries and calls included: far more
// than any real text, and a bound on any chain of jumps.
constexpr int kMaxBytesRead = 4 * static_cast<int>(kMaxTextBytes);
constexpr size_t kStackDepth = 8;

// Uses the low eight bits alone, so a wider value has to be split first, as TextIdName does.
std::string Hex2(int value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// The font's codes 10-1F and the few others that are not ASCII.
const char* const kLowSymbols[16] = {"●", "♣", "♦", "♠", "♥", "↑", "↓", "←",
                                     "→", "×", "“", "「", "」", "．", "、", "。"};
// The first row is for codes 80-90, the second for A0-B0.
const char* const kAccented[2][17] = {
    {"À", "Â", "Ä", "Æ", "Ç", "È", "É", "Ê", "Ë", "Î", "Ï", "Ñ", "Ö", "Œ", "Ù", "Û", "Ü"},
    {"à", "â", "ä", "æ", "ç", "è", "é", "ê", "ë", "î", "ï", "ñ", "ö", "œ", "ù", "û", "ü"}};

// The code must be 10 or more: a lower one would index before the start of kLowSymbols.
std::string MakeCharacter(uint8_t code) {
    if (code < 0x20) return kLowSymbols[code - 0x10];
    switch (code) {
        case 0x5C: return "~";
        case 0x5F: return "·";
        case 0x60: return "‘";
        case 0x7C: return "¥";
        case 0x7E: return "▲";
        case 0x7F: return "■";
        // The first code of each pair carries the whole label and the second gives nothing, so B8
        // B9 prints one "(A)".
        case 0xB8: case 0xB9: return code == 0xB8 ? "(A)" : "";
        case 0xBA: case 0xBB: return code == 0xBA ? "(B)" : "";
        case 0xBD: return "♥";
        default: break;
    }
    if (code < 0x7F) return std::string(1, static_cast<char>(code));
    if (code >= 0x80 && code <= 0x90) return kAccented[0][code - 0x80];
    if (code >= 0xA0 && code <= 0xB0) return kAccented[1][code - 0xA0];
    return "{x" + Hex2(code) + "}";
}

// Every code's text, made once.
const std::string& Character(uint8_t code) {
    static const std::vector<std::string> font = [] {
        std::vector<std::string> all(256);
        // Codes 00-0F keep an empty text; Decode handles them as control codes and does not look
        // them up here.
        for (int c = 0x10; c < 0x100; ++c) all[static_cast<size_t>(c)] = MakeCharacter(static_cast<uint8_t>(c));
        return all;
    }();
    return font[code];
}

const char* const kNames[4] = {"{player}", "{child}", "{secret 1}", "{secret 2}"};

// Control code 0C: bits 3-7 the action.
std::string BoxCommand(uint8_t parameter) {
    // The low three bits do not matter here: 18 to 1F all give action 3, a line break.
    switch (parameter >> 3) {
        case 1: return "{number}";
        case 2: return "▸";
        case 3: return "\n";  // the box stops and starts afresh
        case 6: return "{number 2}";
        default: return "";
    }
}

// Output that never grows past the bound and never cuts a character.
class Output {
public:
    bool Add(const std::string& piece) {
        // A piece goes in whole or not at all: with 4095 bytes held, the three bytes of a heart
        // are refused. A shorter piece could still fit afterwards, so the caller has to stop once
        // Full is true.
        if (text_.size() + piece.size() > kMaxTextBytes) {
            full_ = true;
            return false;
        }
        text_ += piece;
        return true;
    }
    bool Full() const { return full_; }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool full_ = false;
};

}  // namespace

std::string TextIdName(uint16_t id) { return "TX_" + Hex2(id >> 8) + Hex2(id & 0xFF); }

std::string TextOnOneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n') line += "\\n";
        else line += c;
    }
    return line;
}

std::string PlaceNameOf(const std::string& text) {
    std::string name;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        size_t first = text.find_first_not_of(' ', begin);
        // On a blank line the search runs on to the line break or beyond, and first < end rejects
        // it. Thus " Maku \n\n Tree " gives "Maku Tree", without a double space for the empty
        // line.
        if (first != std::string::npos && first < end) {
            const size_t last = text.find_last_not_of(' ', end - 1);
            if (!name.empty()) name += ' ';
            name.append(text, first, last + 1 - first);
        }
        begin = end + 1;
    }
    return name;
}

// The image is held by reference and must outlive the reader.
TextReader::TextReader(const Bytes& image, GameId game) : image_(image), rom_(image) {
    const TextTables& t = TextTablesFor(game);
    // This record holds the address first and then the bank; the two base records hold the bank
    // first.
    tableAddress_ = rom_.Word(kTextBank, t.textTableRecord);
    tableBank_ = rom_.Byte(kTextBank, t.textTableRecord + 2);
    const uint16_t records[2] = {t.baseOneRecord, t.baseTwoRecord};
    for (int b = 0; b < 2; ++b)
        bases_[b] = Base{rom_.Byte(kTextBank, records[b]), rom_.Word(kTextBank, records[b] + 1) & 0x3FFF};
    split_ = rom_.Byte(kTextBank, t.splitGroup);
    ListIds();
}

// The table reader moves an address of 8000-BFFF to the next bank, byte by
// byte, and keeps the moved address for the next byte.
uint16_t TextReader::TableWord(int bank, int address) const {
    uint8_t bytes[2];
    for (uint8_t& byte : bytes) {
        address &= 0xFFFF;
        // A word at 7FFF takes its low byte there and its high byte from 4000 of the next bank.
        if (address >= 0x8000 && address < 0xC000) {
            bank = (bank + 1) & 0xFF;
            address -= 0x4000;
        }
        byte = rom_.Byte(static_cast<unsigned>(bank), address);
        ++address;
    }
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint16_t TextReader::GroupTable(int tableGroup) const {
    // The table's words are offsets from its own start, and the sum wraps at 16 bits.
    return static_cast<uint16_t>(tableAddress_ + TableWord(tableBank_, tableAddress_ + 2 * tableGroup));
}

int64_t TextReader::Locate(int tableGroup, int index) const {
    const uint16_t rel = TableWord(tableBank_, GroupTable(tableGroup) + 2 * index);
    const Base& base = bases_[tableGroup < split_ ? 0 : 1];
    // The base address is below 4000, so the sum can pass FFFF by less than one bank. With base
    // address 3000, an offset of 2000 gives 5000, one bank on at 1000; an offset of E000 gives
    // 11000, four banks on at 1000.
    int sum = base.address + rel;
    int bank;
    if (sum > 0xFFFF) {
        bank = base.bank + 4;
        sum -= 0x10000;
    } else {
        bank = base.bank + (sum >> 14);
    }
    return int64_t{bank & 0xFF} * kBankSize + (sum & 0x3FFF);
}

uint8_t TextReader::At(int64_t offset) const {
    // FF is not an end byte, so a text that runs off the image goes on until Decode or Stored
    // reaches its size limit.
    return offset >= 0 && offset < static_cast<int64_t>(image_.size()) ? image_[static_cast<size_t>(offset)] : 0xFF;
}

void TextReader::ListIds() {
    // Group tables by the address the reader takes them from; each ends
    // where the next begins, the last where the text data begins.
    auto linear = [&](uint16_t address) {
        // Gives a file offset, so that tables on either side of a bank's end compare in the order
        // they lie.
        int bank = tableBank_;
        int a = address;
        if (a >= 0x8000 && a < 0xC000) {
            ++bank;
            a -= 0x4000;
        }
        return int64_t{bank} * kBankSize + (a - 0x4000);
    };
    std::set<int64_t> starts;
    for (int h = 0; h < kTableGroups; ++h) starts.insert(linear(GroupTable(h)));
    const int64_t dataStart = int64_t{bases_[0].bank} * kBankSize + bases_[0].address;
    const uint16_t dictionaryZero = GroupTable(0);
    std::set<uint16_t> seen{dictionaryZero};
    for (int h = kDictionaryGroups; h < kTableGroups; ++h) {
        const uint16_t table = GroupTable(h);
        // Groups that share a table are listed once, under the lowest group; those that share
        // dictionary 0's table are not listed.
        if (!seen.insert(table).second) continue;
        const int64_t start = linear(table);
        const auto next = starts.upper_bound(start);
        int64_t end = next != starts.end() ? *next : dataStart;
        // Covers a last table that lies at or after the text data: it still gets one entry.
        if (end <= start) end = start + 2;
        // An index is one byte, so a table has at most 256 entries. Tables 40 bytes apart give 32
        // ids, and table group 7 lists its own from 0300 on.
        const int64_t count = std::min<int64_t>((end - start) / 2, 256);
        for (int64_t l = 0; l < std::max<int64_t>(count, 1); ++l)
            ids_.push_back(static_cast<uint16_t>(((h - kDictionaryGroups) << 8) | l));
    }
    std::sort(ids_.begin(), ids_.end());
}

std::string TextReader::Decode(uint16_t id) const {
    // Text 0307 is in table group 7; text groups FC-FF wrap round to the dictionary groups 0-3.
    const int firstGroup = ((id >> 8) + kDictionaryGroups) & 0xFF;
    int group = firstGroup;
    struct Return {
        int64_t at;
        int group;
    };
    std::vector<Return> stack;
    Output out;
    int64_t p = 0;
    int read = 0;
    auto next = [&]() {
        ++read;
        return At(p++);
    };
    // Starting a text: a shop command replaces it, a box position is skipped.
    auto start = [&](int tableGroup, int index) {
        p = Locate(tableGroup, index);
        if (At(p) == 0x08) return false;
        if (At(p) == 0x0C && (At(p + 1) & 0xFC) == 0x20) p += 2;
        return true;
    };
    auto push = [&]() {
        // A ninth nested call drops the oldest return, so the rest of the outermost text is not
        // shown.
        if (stack.size() == kStackDepth) stack.erase(stack.begin());
        stack.push_back({p, group});
    };
    if (!start(group, id & 0xFF)) {
        out.Add("{shop text}");
        return out.Take();
    }
    // Both limits are needed: a text that jumps to itself may add no output, but each round costs
    // two counted bytes.
    while (read < kMaxBytesRead && !out.Full()) {
        const uint8_t b = next();
        // The end byte goes back to the text that called this one, or ends the decoding when none
        // did.
        if (b == 0x00) {
            if (stack.empty()) break;
            p = stack.back().at;
            group = stack.back().group;
            stack.pop_back();
            continue;
        }
        if (b == 0x01) {
            out.Add("\n");
            continue;
        }
        if (b >= 0x10) {
            out.Add(Character(b));
            continue;
        }
        // Every code from 02 to 0F takes one parameter byte, read even where the code shows
        // nothing, or it would be taken for text.
        const uint8_t a = next();
        switch (b) {
            case 0x02: case 0x03: case 0x04: case 0x05:
                // Pushed before the group changes, with p already past the parameter, so the
                // return resumes in the right group and place. The bytes 03 12 insert entry 12 of
                // dictionary 1.
                push();
                group = b - 2;
                p = Locate(group, a);
                break;
            case 0x06: out.Add(a < 0x80 ? "{symbol " + Hex2(a) + "}" : "{item " + Hex2(a - 0x80) + "}"); break;
            // A jump pushes nothing: the end byte of the new text returns to whoever called the
            // old one.
            case 0x07:
                if (!start(group, a)) {
                    out.Add("{shop text}");
                    return out.Take();
                }
                break;
            case 0x08: out.Add("{shop text}"); return out.Take();
            case 0x0A: out.Add(a < 4 ? kNames[a] : "{name " + Hex2(a) + "}"); break;
            case 0x0C: out.Add(BoxCommand(a)); break;
            case 0x0F:
                if (a >= 0xFC) {
                    out.Add("{substitution " + std::to_string(0xFF - a) + "}");
                    break;
                }
                push();
                // A call looks in the group of the text asked for, even when it is met inside a
                // dictionary entry, whose group is 0-3.
                group = firstGroup;
                if (!start(group, a)) out.Add("{shop text}");
                break;
            default: break;  // colour, sound, closing: nothing to see
        }
    }
    return out.Take();
}

Bytes TextReader::Stored(uint16_t id) const {
    Bytes bytes;
    int64_t p = Offset(id);
    while (bytes.size() < kMaxTextBytes) {
        const uint8_t b = At(p++);
        bytes.push_back(b);
        if (b == 0x00) break;
        // Other codes bring a parameter, copied along with them so that a parameter of 00 is not
        // taken for the end.
        if (b == 0x01 || b >= 0x10) continue;
        // The limit may fall between a code and its parameter; the copy then ends on the bare
        // code.
        if (bytes.size() == kMaxTextBytes) break;
        bytes.push_back(At(p++));
        if (b == 0x07 || b == 0x08) break;
    }
    return bytes;
}

}  // namespace quillot

// The texts and the place-name tables: the text table with its group tables
// ending where base 1 begins, the texts of each base one after another
// (across bank ends), the pointer records the game reads them through, and
// the map, dungeon and sign tables at the game's addresses.

#include <map>
#include <utility>

#include "model/TextTables.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// The game's own places of the text table and its bases.
struct TextPlaces {
    // `baseOne` has two roles: the first texts start there, and the group tables are laid out
    // backwards from it. It must therefore share a bank with `table`. `baseTwo` is only a default
    // that a description can replace.
    BankAddress table, baseOne, baseTwo;
};
TextPlaces PlacesFor(GameId game) {
    if (game == Ages) return {{0x1D, 0x4000}, {0x1D, 0x5ED8}, {0x21, 0x458E}};
    return {{0x1C, 0x5C00}, {0x1C, 0x7382}, {0x1F, 0x47BC}};
}

// Counts bytes from the start of the image, so that texts can run through bank ends: 1D:5ED8
// becomes 75ED8. FromLinear turns that back into 1D:5ED8, and its result lies in 4000-7FFF.
int64_t Linear(BankAddress at) { return int64_t{at.bank} * 0x4000 + (at.address - 0x4000); }
BankAddress FromLinear(int64_t offset) {
    return {static_cast<int>(offset / 0x4000), static_cast<int>(0x4000 + offset % 0x4000)};
}

// The font's codes for the characters that are not plain ASCII.
const std::map<std::string, uint8_t>& Font() {
    // Built on first use and kept, since EncodeCharacters looks up every non-ASCII character here.
    // The keys are whole UTF-8 sequences.
    static const std::map<std::string, uint8_t> font = [] {
        std::map<std::string, uint8_t> f;
        const char* const low[16] = {"●", "♣", "♦", "♠", "♥", "↑", "↓", "←", "→", "×", "“", "「", "」", "．", "、", "。"};
        for (int i = 0; i < 16; ++i) f[low[i]] = static_cast<uint8_t>(0x10 + i);
        const char* const upper[17] = {"À", "Â", "Ä", "Æ", "Ç", "È", "É", "Ê", "Ë", "Î", "Ï", "Ñ", "Ö", "Œ", "Ù", "Û", "Ü"};
        const char* const lower[17] = {"à", "â", "ä", "æ", "ç", "è", "é", "ê", "ë", "î", "ï", "ñ", "ö", "œ", "ù", "û", "ü"};
        // Capitals and small letters share their order, which puts each pair 20 apart: É is 86 and
        // é is A6. An insertion must be made at the same position in both lists.
        for (int i = 0; i < 17; ++i) {
            f[upper[i]] = static_cast<uint8_t>(0x80 + i);
            f[lower[i]] = static_cast<uint8_t>(0xA0 + i);
        }
        // These five glyphs sit at the codes ASCII gives to the underscore, backquote, bar, tilde
        // and delete, which is why EncodeCharacters does not let those characters through as
        // themselves.
        for (auto [text, code] : std::vector<std::pair<const char*, int>>{
                 {"·", 0x5F}, {"‘", 0x60}, {"¥", 0x7C}, {"▲", 0x7E}, {"■", 0x7F}})
            f[text] = static_cast<uint8_t>(code);
        return f;
    }();
    return font;
}

// Appends one font code per character. On failure it sets `error`, and `out` may already hold the
// codes of the characters before the bad one.
bool EncodeCharacters(const std::string& text, Bytes& out, std::string& error) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '~') {  // the font's tilde stands where a backslash would
                out.push_back(0x5C);
                ++i;
                continue;
            }
            // Passing these through would show a different glyph or, below 20, be read as a
            // control code or symbol. A line break therefore has to be a Break piece, not a
            // newline in the text.
            if (c < 0x20 || c == '\\' || c == '_' || c == '`' || c == '|' || c == 0x7F) {
                error = "the font has no '" + std::string(1, static_cast<char>(c)) + "'";
                return false;
            }
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte gives the length of the UTF-8 sequence: é starts with C3 and takes two
        // bytes, ● starts with E2 and takes three. A stray or cut-off sequence matches nothing in
        // the font and ends in the error below.
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const auto found = Font().find(text.substr(i, length));
        if (found == Font().end()) {
            error = "the font has no '" + text.substr(i, length) + "'";
            return false;
        }
        out.push_back(found->second);
        i += length;
    }
    return true;
}

bool EncodeText(const TextDesc& text, Bytes& out, std::string& error) {
    for (const TextPiece& piece : text.pieces) {
        switch (piece.kind) {
            case TextPiece::Characters:
                if (!EncodeCharacters(piece.text, out, error)) return false;
                break;
            case TextPiece::Break: out.push_back(0x01); break;
            case TextPiece::Dictionary:
                // The four dictionary codes become 02-05, each followed by its parameter: code 2
                // with parameter 17 gives 04 17.
                out.push_back(static_cast<uint8_t>(0x02 + (piece.code & 3)));
                out.push_back(piece.parameter);
                break;
            case TextPiece::Control:
            case TextPiece::Jump:
            case TextPiece::Call:
                // Lower codes already mean end, break and dictionary, and 10 upwards are
                // characters, so only 06-0F are left for commands.
                if (piece.code < 0x06 || piece.code > 0x0F) {
                    error = "control codes are 06-0F";
                    return false;
                }
                out.push_back(piece.code);
                out.push_back(piece.parameter);
                break;
        }
    }
    // Texts are stored back to back, so one without this byte runs straight on into the next.
    if (text.ends) out.push_back(0x00);
    return true;
}

// Bytes that may cross bank ends, written bank by bank.
bool WriteLinear(LayoutContext& ctx, int64_t at, const Bytes& bytes, const std::string& label) {
    size_t done = 0;
    while (done < bytes.size()) {
        const BankAddress place = FromLinear(at + static_cast<int64_t>(done));
        // Addresses from FromLinear stay below 8000, so there is room for at least one byte and
        // the loop advances. Forty bytes starting at 7FF0 are written as 16, then 24 at 4000 in
        // the next bank.
        const size_t room = static_cast<size_t>(0x8000 - place.address);
        const size_t n = std::min(room, bytes.size() - done);
        if (!ctx.image.WriteAt(place, Bytes(bytes.begin() + static_cast<long>(done),
                                            bytes.begin() + static_cast<long>(done + n)), label))
            return false;
        done += n;
    }
    return true;
}

bool WriteTextTables(LayoutContext& ctx, const TextsDesc& texts) {
    const GameId game = ctx.desc.game;
    TextPlaces places = PlacesFor(game);
    // Bank 0 means that the description keeps the game's own second base.
    if (texts.baseTwoBank != 0) places.baseTwo = {texts.baseTwoBank, texts.baseTwoAddress};
    // Each table group's texts, encoded.
    std::map<int, std::vector<Bytes>> encoded;
    std::string error;
    for (int d = 0; d < kDictionaryGroups; ++d) {
        auto& list = encoded[d];
        for (const TextDesc& t : texts.dictionaries[static_cast<size_t>(d)]) {
            list.emplace_back();
            if (!EncodeText(t, list.back(), error)) return ctx.Fail("dictionary " + std::to_string(d) + ": " + error);
        }
        // An empty dictionary still gets one text holding only the end byte. This guarantees that
        // table group 0 exists, which the fallback in the text table needs.
        if (list.empty()) list.push_back(Bytes{0x00});
    }
    for (const auto& [group, list] : texts.groups) {
        // The dictionaries take the first table groups, so a text group's number is shifted up by
        // kDictionaryGroups and must still fit in the table.
        if (group < 0 || group + kDictionaryGroups >= kTableGroups) return ctx.Fail("text groups are 00-5F");
        for (const TextDesc& t : list) {
            encoded[group + kDictionaryGroups].emplace_back();
            if (!EncodeText(t, encoded[group + kDictionaryGroups].back(), error))
                return ctx.Fail("text group " + Hex(group, 2) + ": " + error);
        }
    }
    // The texts from each base on, and each text's distance from its base.
    Bytes data[2];
    std::map<int, std::vector<int>> rel;
    for (const auto& [h, list] : encoded) {
        // The split is counted in table groups, dictionaries included. The same number is written
        // to the cartridge at the end, so the reader picks the base by the same rule.
        Bytes& region = data[h < texts.splitGroup ? 0 : 1];
        for (const Bytes& t : list) {
            // Taken before the text is added, so it is the distance from the base to the text's
            // first byte.
            rel[h].push_back(static_cast<int>(region.size()));
            region.insert(region.end(), t.begin(), t.end());
        }
    }
    const BankAddress bases[2] = {places.baseOne, places.baseTwo};
    for (int b = 0; b < 2; ++b) {
        // Distances are stored as words and added to the base's offset within its bank, and the
        // sum must stay within 16 bits. A base at 458E has the offset 058E, which leaves FA71
        // bytes.
        if ((bases[b].address & 0x3FFF) + static_cast<int64_t>(data[b].size()) > 0xFFFF)
            return ctx.Fail("the texts of base " + std::to_string(b + 1) + " reach past 64 KiB");
        if (!data[b].empty() && !WriteLinear(ctx, Linear(bases[b]), data[b], "texts of base " + std::to_string(b + 1)))
            return false;
    }
    // Group tables, the last one ending where base 1 begins.
    int tablesSize = 0;
    // The total size is needed first, because the tables are placed by their end: 100 texts need
    // 200 bytes, so with base 1 at 5ED8 the first table starts at 5E10.
    for (const auto& entry : rel) tablesSize += 2 * static_cast<int>(entry.second.size());
    const int firstTable = places.baseOne.address - tablesSize;
    if (places.baseOne.bank != places.table.bank || firstTable < places.table.address + 2 * kTableGroups)
        return ctx.Fail("the group tables do not fit before base 1");
    Bytes tables, groupTable(2 * kTableGroups, 0);
    std::map<int, int> tableOf;
    for (const auto& [h, offsets] : rel) {
        // Stored relative to the text table, not as an address. `rel` is walked in the same order
        // in which the tables are appended, so the current length is where this group begins.
        tableOf[h] = firstTable + static_cast<int>(tables.size()) - places.table.address;
        for (int r : offsets) PutWordLE(tables, r);
    }
    for (int h = 0; h < kTableGroups; ++h) {
        // Groups without texts point to dictionary 0's table, so every entry leads to a real one.
        const int at = tableOf.count(h) ? tableOf[h] : tableOf[0];
        groupTable[static_cast<size_t>(2 * h)] = static_cast<uint8_t>(at & 0xFF);
        groupTable[static_cast<size_t>(2 * h + 1)] = static_cast<uint8_t>(at >> 8);
    }
    const TextTables& t = TextTablesFor(game);
    // A base record is the bank, then the offset within the bank low byte first, then 00: 1D:5ED8
    // gives 1D D8 1E 00. The text table's record differs: it has the full address first and the
    // bank last.
    auto base = [](BankAddress at) {
        return Bytes{static_cast<uint8_t>(at.bank), static_cast<uint8_t>(at.address & 0xFF),
                     static_cast<uint8_t>((at.address >> 8) & 0x3F), 0x00};
    };
    return ctx.image.WriteAt(places.table, groupTable, "text table") &&
           ctx.image.WriteAt({places.table.bank, firstTable}, tables, "text group tables") &&
           ctx.image.WriteAt({kTextBank, t.textTableRecord},
                             {static_cast<uint8_t>(places.table.address & 0xFF),
                              static_cast<uint8_t>(places.table.address >> 8), static_cast<uint8_t>(places.table.bank)},
                             "text table record") &&
           ctx.image.WriteAt({kTextBank, t.baseOneRecord}, base(places.baseOne), "text base 1 record") &&
           ctx.image.WriteAt({kTextBank, t.baseTwoRecord}, base(places.baseTwo), "text base 2 record") &&
           ctx.image.WriteAt({kTextBank, t.splitGroup}, {static_cast<uint8_t>(texts.splitGroup)}, "text split group");
}

// A table of words in `bank` pointing at lists placed in the same bank.
bool WritePointedLists(LayoutContext& ctx, int bank, int tableAddress, const std::vector<Bytes>& lists,
                       const std::vector<int>& listOf, const std::string& label) {
    // Filled in the order of `lists`, so that `listOf` can refer to a list by its index and
    // several table entries can share one.
    std::vector<int> at;
    for (const Bytes& list : lists) {
        BankAddress placed;
        if (!ctx.image.AllocateIn(bank, list, label, placed)) return false;
        at.push_back(placed.address);
    }
    Bytes table;
    // An index outside the lists gives the word 0000. Two lists A and B with the indices 0, 1, 1,
    // -1 produce A, B, B, 0000.
    for (int index : listOf) PutWordLE(table, index >= 0 && index < static_cast<int>(at.size()) ? at[static_cast<size_t>(index)] : 0);
    return ctx.image.WriteAt({bank, tableAddress}, table, label + " table");
}

bool WritePlaceTables(LayoutContext& ctx, const TextsDesc& texts) {
    const TextTables& t = TextTablesFor(ctx.desc.game);
    // An empty table counts as not described: it is skipped and reported as success.
    auto write = [&](int bank, int address, const Bytes& bytes, const std::string& label) {
        return bytes.empty() || ctx.image.WriteAt({bank, address}, bytes, label);
    };
    for (int m = 0; m < 2; ++m)
        if (!write(kMapBank, t.maps[m].address, texts.mapCells[static_cast<size_t>(m)], "map cells")) return false;
    if (!write(kMapBank, t.entranceTable, texts.entrances, "dungeon entrances") ||
        !write(kDungeonNameBank, t.dungeonTextIndices, texts.dungeonTextIndices, "dungeon name indices") ||
        !write(kMapBank, t.floorLabelTiles, texts.floorLabelTiles, "floor label tiles"))
        return false;
    if (!texts.dungeonData.empty()) {
        std::vector<Bytes> records;
        std::vector<int> order;
        for (const auto& record : texts.dungeonData) {
            order.push_back(static_cast<int>(records.size()));
            records.emplace_back(record.begin(), record.end());
        }
        if (!WritePointedLists(ctx, kDungeonDataBank, t.dungeonDataTable, records, order, "dungeon data")) return false;
    }
    // Set 0 is all clear, and every group starts out pointing to it, so groups without past rooms
    // share 32 bytes. A set is one bit for each of 256 rooms.
    std::vector<Bytes> pastSets{Bytes(32, 0)};
    std::vector<int> pastOf(8, 0);
    for (size_t g = 0; g < 8; ++g) {
        if (texts.pastRooms[g].empty()) continue;
        Bytes set = texts.pastRooms[g];
        // Brings a described set to the full 32 bytes, so that its last rooms do not read whatever
        // is placed behind it.
        set.resize(32, 0);
        pastOf[g] = static_cast<int>(pastSets.size());
        pastSets.push_back(std::move(set));
    }
    if (!WritePointedLists(ctx, kMapBank, t.pastRoomBits, pastSets, pastOf, "past rooms")) return false;
    std::vector<Bytes> signs;
    for (const auto& list : texts.signLists) {
        Bytes bytes;
        // Three bytes per sign, and a 00 where the next position would stand ends the list.
        for (const SignDesc& s : list) bytes.insert(bytes.end(), {s.yx, s.room, s.text});
        bytes.push_back(0x00);
        signs.push_back(std::move(bytes));
    }
    // Keeps index 0 valid, so groups that refer to it get an empty list and not the word 0000.
    if (signs.empty()) signs.push_back(Bytes{0x00});
    return WritePointedLists(ctx, kSignBank, t.signLists, signs,
                             std::vector<int>(texts.signListOfGroup.begin(), texts.signListOfGroup.end()), "signs");
}

}  // namespace

bool LayOutTexts(LayoutContext& ctx) {
    if (!ctx.desc.texts) return true;
    // The records that lead to the texts are written into kTextBank, so the image must contain
    // that bank before anything is placed.
    if (ctx.image.BankCount() <= kTextBank) return ctx.Fail("texts need 64 banks");
    return WriteTextTables(ctx, *ctx.desc.texts) && WritePlaceTables(ctx, *ctx.desc.texts);
}

}  // namespace quillot::cart

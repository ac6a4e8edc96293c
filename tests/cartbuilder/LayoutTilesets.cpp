// Tilesets: the metatile mapping bank (tile quads, attribute quads and the
// 3-byte entries pairing them), the dictionaries and the tileset layout
// transfer lists that write 256 mapping numbers to work RAM 0xDC00.

#include <algorithm>
#include <map>
#include <set>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

constexpr int kMappingRam = 0xDC00;
constexpr int kMappingRamBank = 3;
constexpr int kMaxQuads = 0x1000;  // quad numbers have 12 bits

using Quad = std::array<uint8_t, 4>;

// Numbers distinct values in order of first use.
template <class Key>
class Numbering {
public:
    // Gives an unseen key the next free number and a known key the number it already has. The size
    // is read before the key is appended, so the key numbered n sits at Order()[n], which
    // WriteMappingBank relies on when it writes the tables in that order.
    int Number(const Key& key) {
        const auto [it, added] = numbers_.emplace(key, static_cast<int>(order_.size()));
        if (added) order_.push_back(key);
        return it->second;
    }
    const std::vector<Key>& Order() const { return order_; }

private:
    std::map<Key, int> numbers_;
    std::vector<Key> order_;
};

struct Mapping {
    Numbering<Quad> tileQuads, attributeQuads;
    Numbering<std::pair<int, int>> entries;
    // Each mapping number takes two bytes, low byte first, so 256 metatiles fill the 512 bytes.
    std::map<int, Bytes> layouts;  // tileset number -> 512 bytes of mapping numbers
};

// Numbers the quads and their pairings across all tilesets together, so a metatile that occurs
// again, even in another tileset, reuses its entry. The first metatile gets tile quad 0, attribute
// quad 0 and entry 0; one with the same tiles but new attributes pairs (0, 1) and becomes entry 1.
Mapping BuildMapping(const CartridgeDescription& desc) {
    Mapping mapping;
    for (const auto& [number, tileset] : desc.tilesets) {
        Bytes& layout = mapping.layouts[number];
        for (const Metatile& m : TilesetMetatiles(tileset)) {
            const int tq = mapping.tileQuads.Number(m.tiles);
            const int aq = mapping.attributeQuads.Number(m.attributes);
            PutWordLE(layout, mapping.entries.Number({tq, aq}));
        }
    }
    return mapping;
}

// Writes two pointer words, then the 3-byte entries, the tile quads and the attribute quads. The
// quad counts are checked first because an entry has room for only 12 bits of each number.
bool WriteMappingBank(LayoutContext& ctx, const Mapping& mapping) {
    const auto& entries = mapping.entries.Order();
    const auto& tileQuads = mapping.tileQuads.Order();
    const auto& attributeQuads = mapping.attributeQuads.Order();
    if (static_cast<int>(tileQuads.size()) > kMaxQuads || static_cast<int>(attributeQuads.size()) > kMaxQuads)
        return ctx.Fail("metatile mapping: more than 4096 distinct tile or attribute quads");
    // The bank is mapped at 0x4000 and starts with the two pointer words, hence 0x4004. With 10
    // entries and 5 tile quads the tile table lies at 0x4022 and the attribute table at 0x4036.
    const int tileTable = 0x4004 + 3 * static_cast<int>(entries.size());
    const int attributeTable = tileTable + 4 * static_cast<int>(tileQuads.size());
    Bytes bank;
    PutWordLE(bank, tileTable);
    PutWordLE(bank, attributeTable);
    for (const auto& [tq, aq] : entries) {
        bank.push_back(static_cast<uint8_t>(tq & 0xFF));
        // The middle byte shares the top four bits of both numbers, tile quad in the high nibble.
        // Tile quad 0x123 with attribute quad 0x045 gives the bytes 23 10 45.
        bank.push_back(static_cast<uint8_t>(((tq >> 8) << 4) | (aq >> 8)));
        bank.push_back(static_cast<uint8_t>(aq & 0xFF));
    }
    for (const Quad& q : tileQuads) bank.insert(bank.end(), q.begin(), q.end());
    for (const Quad& q : attributeQuads) bank.insert(bank.end(), q.begin(), q.end());
    return ctx.image.WriteAt({ctx.tables.metatileMappingBank, 0x4000}, bank, "metatile mapping");
}

// A dictionary left empty by the description gets every distinct 16-byte piece of
// the layouts that use it, as far as its reference form can reach.
Bytes GatherDictionary(const CartridgeDescription& desc, int index, const Mapping& mapping) {
    const int capacity = desc.dictionaries[static_cast<size_t>(index)].longForm ? 0x3000 : 0x1000;
    Bytes content;
    std::set<Bytes> seen;
    for (const auto& [number, tileset] : desc.tilesets) {
        if (tileset.dictionary != index) continue;
        const Bytes& layout = mapping.layouts.at(number);
        for (size_t i = 0; i + 16 <= layout.size(); i += 16) {
            Bytes piece(layout.begin() + static_cast<std::ptrdiff_t>(i),
                        layout.begin() + static_cast<std::ptrdiff_t>(i + 16));
            // The room check comes before the duplicate check, so a full dictionary ends the
            // search at the next piece. In the short form that is after 256 distinct pieces.
            if (static_cast<int>(content.size()) + 16 > capacity) return content;
            if (seen.insert(piece).second) content.insert(content.end(), piece.begin(), piece.end());
        }
    }
    // A dictionary that no tileset uses still gets one byte, so its content is not empty when it
    // is placed.
    if (content.empty()) content.push_back(0);
    return content;
}

// Keeps what PlaceTilesetList needs to encode against a dictionary: its form, its bytes and where
// it ended up.
struct PlacedDictionary {
    bool longForm = false;
    BankAddress at;
    Bytes content;
};

// Places each dictionary, then a 3-byte header for it, and last the table of header pointers.
// Entries are added in description order and the first failure stops the work, so on success
// placed[d] is dictionary d.
bool PlaceDictionaries(LayoutContext& ctx, const Mapping& mapping, std::vector<PlacedDictionary>& placed) {
    const CartridgeDescription& desc = ctx.desc;
    Bytes pointers;
    for (size_t d = 0; d < desc.dictionaries.size(); ++d) {
        PlacedDictionary dict;
        dict.longForm = desc.dictionaries[d].longForm;
        dict.content = desc.dictionaries[d].content.empty()
                           ? GatherDictionary(desc, static_cast<int>(d), mapping)
                           : desc.dictionaries[d].content;
        const std::string name = "dictionary " + std::to_string(d);
        if (!ctx.image.Allocate(kFirstDataBank, dict.content, name, dict.at)) return false;
        // The header byte keeps its top bit for the long form, and the bank has to fit in the low
        // six bits.
        if (dict.at.bank > 0x3F) return ctx.Fail(name + ": bank beyond 0x3F");
        // A long dictionary in bank 0x12 at 0x4567 has the header 92 45 67. The address goes high
        // byte first here, while the pointer to the header goes low byte first.
        Bytes header{static_cast<uint8_t>((dict.longForm ? 0x80 : 0) | dict.at.bank)};
        PutWordBE(header, dict.at.address);
        BankAddress headerAt;
        if (!ctx.image.AllocateIn(kGfxTableBank, header, name + " header", headerAt)) return false;
        PutWordLE(pointers, headerAt.address);
        placed.push_back(std::move(dict));
    }
    return pointers.empty() || ctx.image.WriteAt({kGfxTableBank, ctx.tables.dictionaryTable}, pointers,
                                                 "dictionary table");
}

// Cuts the 512 layout bytes into equal pieces, encodes each against the tileset's dictionary and
// adds an 8-byte list entry for it: dictionary, stream bank, stream address, destination, size.
// `pointer` is set only on success. The dictionaries must already be placed, since their addresses
// go into the encoding.
bool PlaceTilesetList(LayoutContext& ctx, int number, const TilesetDesc& tileset, const Bytes& layout,
                      const std::vector<PlacedDictionary>& dictionaries, int& pointer) {
    const std::string name = "tileset " + std::to_string(number);
    if (tileset.dictionary < 0 || tileset.dictionary >= static_cast<int>(dictionaries.size()))
        return ctx.Fail(name + ": no such dictionary");
    const int entries = tileset.entries;
    // This leaves 1, 2, 4, 8, 16 or 32 entries. Pieces must be multiples of 16 because the
    // destination word gives its low four bits to the RAM bank.
    if (entries < 1 || entries > 32 || 512 % (16 * entries) != 0)
        return ctx.Fail(name + ": entries must split 512 bytes into pieces of a multiple of 16");
    const PlacedDictionary& dict = dictionaries[static_cast<size_t>(tileset.dictionary)];
    const int piece = 512 / entries;
    Bytes list;
    for (int e = 0; e < entries; ++e) {
        const Bytes chunk(layout.begin() + e * piece, layout.begin() + (e + 1) * piece);
        const Bytes stream = EncodeDictionaryStream(chunk, dict.content, dict.longForm, 0x8000 - dict.at.address,
                                                    tileset.options);
        BankAddress at;
        if (!ctx.image.Allocate(kFirstDataBank, stream, name + " stream", at)) return false;
        if (at.bank > 0x3F) return ctx.Fail(name + ": stream bank beyond 0x3F");
        list.push_back(static_cast<uint8_t>(tileset.dictionary));
        list.push_back(static_cast<uint8_t>(at.bank));
        PutWordBE(list, at.address);
        // With four entries, piece 2 starts at 0xDC00 + 256, and with bank 3 in the low bits the
        // word is 0xDD03.
        PutWordBE(list, ((kMappingRam + e * piece) & 0xFFF0) | kMappingRamBank);
        // Bit 15 is set on every entry but the last, to say that another follows. Four pieces of
        // 128 bytes write 0x8080 three times and then 0x0080.
        PutWordBE(list, piece | (e + 1 < entries ? 0x8000 : 0));
    }
    BankAddress at;
    if (!ctx.image.AllocateIn(kGfxTableBank, list, name + " list", at)) return false;
    pointer = at.address;
    return true;
}

}  // namespace

// Returns exactly 256 metatiles: surplus ones are dropped, and a short list is filled up with its
// first metatile, or with default ones if it is empty. The oracle calls this too, so padding added
// here shows up in its expected pictures as well.
std::vector<Metatile> TilesetMetatiles(const TilesetDesc& tileset) {
    std::vector<Metatile> metatiles(tileset.metatiles.begin(),
                                    tileset.metatiles.begin() +
                                        static_cast<std::ptrdiff_t>(std::min<size_t>(256, tileset.metatiles.size())));
    const Metatile filler = metatiles.empty() ? Metatile{} : metatiles.front();
    metatiles.resize(256, filler);
    return metatiles;
}

// The sizes must match what LayOutTilesets and PlaceDictionaries write at these addresses: two
// bytes per tileset number and two per dictionary.
void ReserveTilesetTables(LayoutContext& ctx) {
    ctx.image.Reserve({kGfxTableBank, ctx.tables.tilesetLayoutTable}, 2 * TableLength(ctx.desc.tilesets));
    ctx.image.Reserve({kGfxTableBank, ctx.tables.dictionaryTable},
                      2 * static_cast<int>(ctx.desc.dictionaries.size()));
}

// The order matters: the mapping must exist before dictionaries are gathered from its layouts, and
// the dictionaries must be placed before streams are encoded against them. Without tilesets
// nothing is written, not even the dictionaries.
bool LayOutTilesets(LayoutContext& ctx) {
    const CartridgeDescription& desc = ctx.desc;
    if (desc.tilesets.empty()) return true;
    // The map is sorted by number, so checking its first and last keys covers all of them.
    if (desc.tilesets.rbegin()->first > 255 || desc.tilesets.begin()->first < 0)
        return ctx.Fail("tileset numbers are 0-255");
    const Mapping mapping = BuildMapping(desc);
    if (!WriteMappingBank(ctx, mapping)) return false;
    std::vector<PlacedDictionary> dictionaries;
    if (!PlaceDictionaries(ctx, mapping, dictionaries)) return false;
    // Tileset numbers that the description skips keep a pointer of 0.
    Bytes pointers(static_cast<size_t>(2 * TableLength(desc.tilesets)), 0);
    for (const auto& [number, tileset] : desc.tilesets) {
        int pointer = 0;
        if (!PlaceTilesetList(ctx, number, tileset, mapping.layouts.at(number), dictionaries, pointer))
            return false;
        pointers[static_cast<size_t>(2 * number)] = static_cast<uint8_t>(pointer & 0xFF);
        pointers[static_cast<size_t>(2 * number + 1)] = static_cast<uint8_t>(pointer >> 8);
    }
    return ctx.image.WriteAt({kGfxTableBank, ctx.tables.tilesetLayoutTable}, pointers, "tileset layout table");
}

}  // namespace quillot::cart

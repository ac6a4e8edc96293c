// Object data records and their sub-tables, object graphics headers and
// their tiles, animation and frame pointer tables, sprite frames, the
// standard sprite palettes and the item drop table, at the game's addresses.

#include "model/objects/SpriteTables.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// This is the size a header's tiles must have before encoding; at 16 bytes a tile it makes 32
// tiles.
constexpr int kGfxHeaderBytes = 512;

// Returns the address within the bank that was asked for, or -1 when the bank could not take the
// bytes. Addresses are never negative, so callers need only test for a value below zero before
// splitting the result into pointer bytes.
int Place(LayoutContext& ctx, int bank, const Bytes& bytes, const std::string& label) {
    BankAddress at;
    if (!ctx.image.AllocateIn(bank, bytes, label, at)) return -1;
    return at.address;
}

// Packs one record into three bytes. Graphics 12, base 24, flags 3 and animation 5 give 12 24 35,
// or 12 A4 35 for the last record of a sub-table, because bit 7 of the base byte marks the end.
// The masks would silently cut larger values, so CheckRecord has to run first.
Bytes InteractionBytes(const SpriteRecordDesc& r, bool last) {
    return {r.gfx, static_cast<uint8_t>((r.base & 0x7F) | (last ? 0x80 : 0)),
            static_cast<uint8_t>((r.flags & 0x0F) << 4 | (r.animation & 0x0F))};
}

// The base is stored halved, so that even values up to 1E fit in 4 bits: flags 2 with base 1E give
// 2F.
uint8_t EnemyLowByte(const SpriteRecordDesc& r) {
    return static_cast<uint8_t>((r.flags & 0x0F) << 4 | ((r.base / 2) & 0x0F));
}

// Refuses values the packed bytes cannot hold, before any masking can change them. An odd enemy
// base would lose its low bit when halved, and an interaction base above 7F would run into the end
// mark in bit 7.
bool CheckRecord(LayoutContext& ctx, const SpriteRecordDesc& r, bool enemy) {
    if (enemy && (r.base % 2 != 0 || r.base > 0x1E)) return ctx.Fail("an enemy's tile base is even and at most 1E");
    if (!enemy && r.base > 0x7F) return ctx.Fail("an interaction's tile base is at most 7F");
    if (r.flags > 0x0F || r.animation > 0x0F) return ctx.Fail("a record's flags and animation are 4 bits");
    return true;
}

bool PlaceInteractions(LayoutContext& ctx, const KindSpritesDesc& k, const SpriteTables& t) {
    // Three bytes per id. Ids without a record keep zeros.
    Bytes table(3 * static_cast<size_t>(t.interactions.Ids()), 0);
    for (const auto& [id, data] : k.records) {
        if (id < 0 || id >= t.interactions.Ids() || data.bySubid.empty()) return ctx.Fail("bad interaction record");
        for (const SpriteRecordDesc& r : data.bySubid)
            if (!CheckRecord(ctx, r, false)) return false;
        // The end mark stays clear here even though the record stands alone: a second byte with
        // bit 7 set is how a table entry says that it points to a sub-table.
        Bytes record = InteractionBytes(data.bySubid.front(), false);
        if (data.subTable) {
            Bytes sub;
            for (size_t i = 0; i < data.bySubid.size(); ++i) {
                // The sub-table stores no count, so only its last record carries bit 7. With three
                // records that is the byte at offset 7 of 9.
                const Bytes one = InteractionBytes(data.bySubid[i], i + 1 == data.bySubid.size());
                sub.insert(sub.end(), one.begin(), one.end());
            }
            const int at = Place(ctx, kObjectDataBank, sub, "interaction sub-table " + Hex(id, 2));
            if (at < 0) return false;
            // The pointer takes the record's place, with its two halves around the 80 marker: a
            // sub-table at 5A34 becomes 34 80 5A.
            record = {static_cast<uint8_t>(at & 0xFF), 0x80, static_cast<uint8_t>(at >> 8)};
        }
        std::copy(record.begin(), record.end(), table.begin() + 3 * id);
    }
    return ctx.image.WriteAt({kObjectDataBank, t.interactionData}, table, "interaction data");
}

bool PlaceEnemies(LayoutContext& ctx, const KindSpritesDesc& k, const SpriteTables& t) {
    // Four bytes per id: the graphics header, two bytes that stay 00 in a direct record, and the
    // packed flags and base.
    Bytes table(4 * static_cast<size_t>(kEnemyIds), 0);
    for (const auto& [id, data] : k.records) {
        if (id < 0 || id >= kEnemyIds || data.bySubid.empty()) return ctx.Fail("bad enemy record");
        for (const SpriteRecordDesc& r : data.bySubid) {
            if (!CheckRecord(ctx, r, true)) return false;
            // Sub-table entries have no byte for the header. It is stored once in the main record,
            // so a differing one could not be expressed.
            if (r.gfx != data.bySubid.front().gfx) return ctx.Fail("an enemy's sub-table records share its header");
        }
        Bytes record{data.bySubid.front().gfx, 0, 0, EnemyLowByte(data.bySubid.front())};
        if (data.subTable) {
            Bytes sub;
            // Each entry is two bytes. Here bit 7 means that another entry follows, the reverse of
            // the interactions' end mark, so the last entry starts with 00.
            for (size_t i = 0; i < data.bySubid.size(); ++i)
                sub.insert(sub.end(), {static_cast<uint8_t>(i + 1 < data.bySubid.size() ? 0x80 : 0),
                                       EnemyLowByte(data.bySubid[i])});
            const int at = Place(ctx, kObjectDataBank, sub, "enemy sub-table " + Hex(id, 2));
            if (at < 0) return false;
            // Bank addresses lie below 8000, so bit 15 is free to tell a pointer from a direct
            // record, whose third byte is 00. A sub-table at 5A34 is stored as DA 34.
            record[2] = static_cast<uint8_t>(0x80 | at >> 8);  // big-endian, bit 15 set
            record[3] = static_cast<uint8_t>(at & 0xFF);
        }
        std::copy(record.begin(), record.end(), table.begin() + 4 * id);
    }
    return ctx.image.WriteAt({kObjectDataBank, t.enemyData}, table, "enemy data");
}

// Parts have no sub-table form, so exactly one record is accepted per id. The base and the flags
// each fill a whole byte, at offsets 5 and 6, so the narrower limits of CheckRecord are not
// applied.
bool PlaceParts(LayoutContext& ctx, const KindSpritesDesc& k, const SpriteTables& t) {
    Bytes table(8 * static_cast<size_t>(t.parts.Ids()), 0);
    for (const auto& [id, data] : k.records) {
        if (id < 0 || id >= t.parts.Ids() || data.bySubid.size() != 1 || data.subTable)
            return ctx.Fail("a part has one record");
        const SpriteRecordDesc& r = data.bySubid.front();
        const Bytes record{r.gfx, 0, 0, 0, 0, r.base, r.flags, 0};
        std::copy(record.begin(), record.end(), table.begin() + 8 * id);
    }
    return ctx.image.WriteAt({kObjectDataBank, t.partData}, table, "part data");
}

// The animation table, animation lists and records, frame pointer table
// and lists in the kind's bank; the frames in its frame bank.
bool PlaceAnimations(LayoutContext& ctx, const KindSpritesDesc& k, const KindTables& kt, int frameBank,
                     bool enemy, const std::string& kind) {
    // One word per id in both tables. An id without animations or frames keeps the word 0000.
    Bytes animations(2 * static_cast<size_t>(kt.Ids()), 0);
    Bytes pointers(2 * static_cast<size_t>(kt.Ids()), 0);
    for (const auto& [id, list] : k.animations) {
        if (id < 0 || id >= kt.Ids()) return ctx.Fail(kind + " animation id out of range");
        Bytes words;
        for (const AnimationDesc& a : list) {
            // The loop marker's step back has to fit in one byte. Eighty records take 240 bytes,
            // which makes the step 241 and the stored byte 0F.
            if (a.records.empty() || a.records.size() > 80) return ctx.Fail("an animation has 1-80 records");
            Bytes records;
            for (const auto& [duration, frame] : a.records) {
                if (duration == 0xFF) return ctx.Fail("a duration of FF is a loop marker");
                // The frame number is doubled because it is a byte offset into the id's list of
                // two-byte frame pointers: frame 5 is stored as 0A. One byte therefore reaches
                // frames 0-127.
                records.insert(records.end(), {duration, static_cast<uint8_t>(2 * frame), 0});
            }
            // The loop marker's byte leads back to the first record.
            records.insert(records.end(), {0xFF, static_cast<uint8_t>(256 - (records.size() + 1))});
            const int at = Place(ctx, kt.bank, records, kind + " animation " + Hex(id, 2));
            if (at < 0) return false;
            // Addresses are collected in the order of the description, so an animation's index is
            // its position in the id's list.
            PutWordLE(words, at);
        }
        const int at = Place(ctx, kt.bank, words, kind + " animation list " + Hex(id, 2));
        if (at < 0) return false;
        animations[2 * static_cast<size_t>(id)] = static_cast<uint8_t>(at & 0xFF);
        animations[2 * static_cast<size_t>(id) + 1] = static_cast<uint8_t>(at >> 8);
    }
    for (const auto& [id, frames] : k.frames) {
        if (id < 0 || id >= kt.Ids()) return ctx.Fail(kind + " frame id out of range");
        Bytes words;
        for (const OamFrameDesc& f : frames) {
            // A frame starts with its sprite count, followed by four bytes per sprite in the
            // hardware's order: Y, X, tile, flags.
            Bytes data{static_cast<uint8_t>(f.size())};
            for (const OamSpriteDesc& s : f)
                data.insert(data.end(), {static_cast<uint8_t>(s.dy), static_cast<uint8_t>(s.dx), s.tile, s.flags});
            const int at = Place(ctx, frameBank, data, kind + " frame " + Hex(id, 2));
            if (at < 0) return false;
            // Enemies keep the bare window offset; the others mark bank + 1 in bit 14.
            PutWordLE(words, enemy ? (at & 0x3FFF) : ((at & 0x3FFF) | 0x4000));
        }
        const int at = Place(ctx, kt.bank, words, kind + " frame list " + Hex(id, 2));
        if (at < 0) return false;
        pointers[2 * static_cast<size_t>(id)] = static_cast<uint8_t>(at & 0xFF);
        pointers[2 * static_cast<size_t>(id) + 1] = static_cast<uint8_t>(at >> 8);
    }
    return ctx.image.WriteAt({kt.bank, kt.animations}, animations, kind + " animation table") &&
           ctx.image.WriteAt({kt.bank, kt.frames}, pointers, kind + " frame table");
}

bool PlaceHeaders(LayoutContext& ctx, const SpritesDesc& s, const SpriteTables& t) {
    // Without headers there is no table to write, and that counts as success.
    if (s.gfxHeaders.empty()) return true;
    Bytes table(3 * static_cast<size_t>(TableLength(s.gfxHeaders)), 0);
    for (const auto& [index, header] : s.gfxHeaders) {
        if (index < 1 || index > 255 || header.tiles.size() != kGfxHeaderBytes)
            return ctx.Fail("a graphics header is 1-255 with 512 bytes of tiles");
        BankAddress at;
        // The tiles may land in a different bank from the table, which is why each entry stores
        // the bank that comes back in `at`. The 512-byte check applies to the plain tiles, not to
        // their encoded length.
        if (!ctx.image.Allocate(kFirstDataBank, EncodeGfx(header.mode, header.tiles), "object graphics " + Hex(index, 2), at))
            return false;
        // The bank takes the low six bits and the mode the top two: bank 1A with mode 2 gives 9A.
        // The address follows high byte first, its bit 15 free for the end bit, so 4C80 with the
        // end bit is CC 80.
        table[3 * static_cast<size_t>(index)] = static_cast<uint8_t>(at.bank | static_cast<int>(header.mode) << 6);
        table[3 * static_cast<size_t>(index) + 1] = static_cast<uint8_t>((at.address >> 8) | (header.endBit ? 0x80 : 0));
        table[3 * static_cast<size_t>(index) + 2] = static_cast<uint8_t>(at.address & 0xFF);
    }
    return ctx.image.WriteAt({kObjectDataBank, t.gfxHeaders}, table, "object graphics headers");
}

}  // namespace

// Claims the fixed tables' ranges for LayOutSprites, which writes them only after placing the
// lists they point to. The sizes must match what the Place functions build: 3, 4 and 8 bytes per
// interaction, enemy and part, and 3 per graphics header.
void ReserveSpriteTables(LayoutContext& ctx) {
    if (!ctx.desc.sprites) return;
    const SpriteTables& t = SpriteTablesFor(ctx.desc.game);
    for (int bank : {kObjectDataBank, int{t.interactions.bank}, int{t.enemies.bank}, int{t.parts.bank},
                     int{t.oamBase}, t.oamBase + 1})
        ctx.image.ReserveBank(bank);
    ctx.image.Reserve({kObjectDataBank, t.interactionData}, 3 * t.interactions.Ids());
    ctx.image.Reserve({kObjectDataBank, t.enemyData}, 4 * kEnemyIds);
    ctx.image.Reserve({kObjectDataBank, t.partData}, 8 * t.parts.Ids());
    ctx.image.Reserve({kObjectDataBank, t.gfxHeaders}, 3 * TableLength(ctx.desc.sprites->gfxHeaders));
    for (const KindTables* kt : {&t.interactions, &t.enemies, &t.parts}) {
        ctx.image.Reserve({kt->bank, kt->animations}, 2 * kt->Ids());
        ctx.image.Reserve({kt->bank, kt->frames}, 2 * kt->Ids());
    }
    // Six palettes of four two-byte colours.
    ctx.image.Reserve({t.paletteBank, t.standardPalettes}, 48);
    ctx.image.Reserve({t.itemDropBank, t.itemDrops}, 2 * kItemDropItems);
}

bool LayOutSprites(LayoutContext& ctx) {
    if (!ctx.desc.sprites) return true;
    const SpritesDesc& s = *ctx.desc.sprites;
    const SpriteTables& t = SpriteTablesFor(ctx.desc.game);
    Bytes palettes;
    for (const SpritePaletteDesc& p : s.standardPalettes)
        for (uint16_t c : p) PutWordLE(palettes, c);
    Bytes drops;
    for (const auto& [offset, flags] : s.itemDrops) drops.insert(drops.end(), {offset, flags});
    // The steps stop at the first failure. Enemy frames go in bank oamBase and the other two
    // kinds' frames in the bank after it; this has to agree with the `enemy` argument, which
    // decides whether the frame pointers carry the bank mark in bit 14.
    return PlaceInteractions(ctx, s.interactions, t) && PlaceEnemies(ctx, s.enemies, t) &&
           PlaceParts(ctx, s.parts, t) && PlaceHeaders(ctx, s, t) &&
           PlaceAnimations(ctx, s.interactions, t.interactions, t.oamBase + 1, false, "interaction") &&
           PlaceAnimations(ctx, s.enemies, t.enemies, t.oamBase, true, "enemy") &&
           PlaceAnimations(ctx, s.parts, t.parts, t.oamBase + 1, false, "part") &&
           ctx.image.WriteAt({t.paletteBank, t.standardPalettes}, palettes, "standard sprite palettes") &&
           ctx.image.WriteAt({t.itemDropBank, t.itemDrops}, drops, "item drop sprites");
}

}  // namespace quillot::cart

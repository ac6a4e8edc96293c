// From (kind, id, subid) to the first frame's sprites and tiles: the data
// record and its sub-table, the default animation, the frame pointer, the
// sprite records, the graphics header chain and the common sprites.

#include "model/objects/ObjectFrame.h"

#include <algorithm>

#include "model/Decoders.h"
#include "model/RomReader.h"
#include "model/RoomContents.h"
#include "model/objects/SpriteTables.h"

namespace quillot {

// Const objects at namespace scope are local to their file by default; the extern declarations in
// the included header are what make these reachable from elsewhere.
const char kNoGraphics[] = "no graphics of its own";
const char kEmptyFrame[] = "empty frame";
const char kBorrowedTiles[] = "tiles another object loads";
const char kBelowSlot[] = "tiles below its slot";
const char kCommonWithOwn[] = "common sprites with graphics of its own";
const char kEmptyChest[] = "empty chest";
const char kInvisibleDrops[] = "invisible item drop producer";
const char kUnknownTreasure[] = "treasure without a record";
const char kUnknownId[] = "id beyond the kind's tables";

namespace {

constexpr int kTilesPerHeader = 32;
constexpr int kHeaderBytes = kTilesPerHeader * 16;  // 16 bytes a tile
constexpr int kMaxChain = 8;
constexpr int kLoopFollows = 8;       // a loop marker leading to another one
constexpr int kGfxListLimit = 256;
constexpr int kCommonBytes = 0x2000;  // video RAM bank 1

// Reads the byte as two's complement: 0x7F stays 127 and 0xF0 becomes -16.
int Signed(uint8_t b) { return b < 0x80 ? b : b - 256; }

// A kind not named here, Treasure included, gets the interaction tables.
const KindTables& TablesOfKind(const SpriteTables& t, SpriteKind kind) {
    if (kind == SpriteKind::Enemy) return t.enemies;
    if (kind == SpriteKind::Part || kind == SpriteKind::ItemDrop) return t.parts;
    return t.interactions;
}

ObjectRecord InteractionRecord(const RomReader& rom, const SpriteTables& t, int id, int subid) {
    int64_t rec = t.interactionData + 3 * int64_t{id};
    // Bit 7 of byte 1 means different things in the two places: in the main table it marks a
    // pointer, in the sub-table the final record.
    if (rom.Byte(kObjectDataBank, rec + 1) & 0x80) {
        // Bytes 0 and 2 point at 3-byte records by subid; bit 7 of byte 1 ends them.
        rec = rom.Byte(kObjectDataBank, rec) | (rom.Byte(kObjectDataBank, rec + 2) << 8);
        // A subid beyond the sub-table settles on its last record: with the end bit on the third
        // record, subids 2 and 5 both use that one.
        for (int k = 0; k < subid; ++k) {
            if (rom.Byte(kObjectDataBank, rec + 1) & 0x80) break;
            rec += 3;
        }
    }
    ObjectRecord r;
    r.address = static_cast<uint16_t>(rec);
    r.gfx = rom.Byte(kObjectDataBank, rec);
    // Bit 7 is the marker tested above and not part of the tile base.
    r.base = rom.Byte(kObjectDataBank, rec + 1) & 0x7F;
    const uint8_t b2 = rom.Byte(kObjectDataBank, rec + 2);
    // A byte of 0x24 gives flags 2 and animation 4. Only four flag bits fit here, the palette and
    // the tile bank; flips come from the frame's own sprites.
    r.flags = b2 >> 4;
    r.animation = b2 & 0x0F;
    return r;
}

ObjectRecord EnemyRecord(const RomReader& rom, const SpriteTables& t, int id, int subid) {
    const int64_t rec = t.enemyData + 4 * int64_t{id};
    ObjectRecord r;
    // The graphics header comes from the main record even when a sub-table supplies the rest,
    // while address ends up at the sub-table record.
    r.gfx = rom.Byte(kObjectDataBank, rec);
    r.address = static_cast<uint16_t>(rec);
    // Without a sub-table, bytes 2 and 3 of the main record are themselves the pair, so both forms
    // are read by the same lines below.
    int64_t pair = rec + 2;
    if (rom.Byte(kObjectDataBank, pair) & 0x80) {
        // A big-endian pointer to 2-byte records; bit 7 of the first byte says another follows.
        pair = (rom.Byte(kObjectDataBank, rec + 2) & 0x7F) << 8 | rom.Byte(kObjectDataBank, rec + 3);
        // Stops at the wanted subid or at the record with no follower, whichever comes first, so a
        // large subid gets the last pair.
        for (int k = 0; k != subid && (rom.Byte(kObjectDataBank, pair) & 0x80); ++k) pair += 2;
        r.address = static_cast<uint16_t>(pair);
    }
    const uint8_t b = rom.Byte(kObjectDataBank, pair + 1);
    r.flags = b >> 4;
    // The nibble counts steps of two tiles, matching 8 x 16 sprites: 0x3A gives flags 3 and base
    // 20. The animation stays 0.
    r.base = static_cast<uint8_t>(2 * (b & 0x0F));
    return r;
}

// Parts have no sub-table here, so subid plays no role, and base and flags are whole bytes rather
// than nibbles.
ObjectRecord PartRecord(const RomReader& rom, const SpriteTables& t, int id) {
    const int64_t rec = t.partData + 8 * int64_t{id};
    ObjectRecord r;
    r.address = static_cast<uint16_t>(rec);
    r.gfx = rom.Byte(kObjectDataBank, rec);
    r.base = rom.Byte(kObjectDataBank, rec + 5);
    r.flags = rom.Byte(kObjectDataBank, rec + 6);
    return r;
}

// The header's 32 tiles, decoded with its mode from its source onwards
// (the stream runs on into the next bank as the engine reads it).
void DecodeHeaderInto(const GameData& game, int header, Bytes& out, size_t at) {
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    // Callers pass a buffer already sized and zeroed, with room for 512 bytes from at, so a header
    // that cannot be decoded leaves blank tiles.
    const int64_t h = t.gfxHeaders + 3 * int64_t{header};
    const uint8_t b0 = rom.Byte(kObjectDataBank, h);
    // Bit 7 of the high byte is the chain end that EndBit reads, so it is masked off: bytes C1 00
    // give source 0x4100.
    const int source = (rom.Byte(kObjectDataBank, h + 1) & 0x7F) << 8 | rom.Byte(kObjectDataBank, h + 2);
    if (source < 0x4000) return;  // bank 0 is not a graphics source; leave the tiles clear
    MemoryCursor src = game.At(b0 & 0x3F, source);
    MemoryCursor dst(&out, static_cast<int32_t>(at));
    // The top two bits of the first byte choose the decoder and the low six the bank: 0x5A is mode
    // 1 in bank 0x1A. Modes 1 and 3 share a decoder and differ only in its last argument.
    switch (b0 >> 6) {
        case 0: GfxCopy(src, dst, kHeaderBytes); break;
        case 1: GfxLzDecode(src, dst, kHeaderBytes, false); break;
        case 2: GfxMaskDecode(src, dst, kHeaderBytes); break;
        default: GfxLzDecode(src, dst, kHeaderBytes, true); break;
    }
}

bool EndBit(const GameData& game, int header) {
    const RomReader rom(game.Image());
    return (rom.Byte(kObjectDataBank, SpriteTablesFor(game.Game()).gfxHeaders + 3 * int64_t{header} + 1) & 0x80) != 0;
}

// The first animation record, following loop markers a bounded number of times.
int64_t FirstAnimationRecord(const RomReader& rom, unsigned bank, int64_t record) {
    // After an 0xFF marker comes a backward distance counted from that second byte: a marker at
    // 0x4110 followed by 0xF0 leads to 0x4101. A distance byte of 0xFF leads back to the marker
    // itself, so the loop needs its limit to end.
    for (int i = 0; i < kLoopFollows && rom.Byte(bank, record) == 0xFF; ++i)
        record = record + 1 + rom.Byte(bank, record + 1) - 256;
    return record;
}

// Expects frame.record to be filled in, as its animation picks the list entry and its base and
// flags go into each sprite.
void ReadSprites(const GameData& game, SpriteKind kind, int id, ObjectFrame& frame) {
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    const KindTables& kt = TablesOfKind(t, kind);
    const uint16_t list = rom.Word(kt.bank, kt.animations + 2 * int64_t{id});
    const uint16_t animation = rom.Word(kt.bank, list + 2 * int64_t{frame.record.animation});
    const int64_t record = FirstAnimationRecord(rom, kt.bank, animation);
    // This is a byte offset into the frame pointer list, not an index: 4 selects the third
    // pointer.
    const uint8_t offset = rom.Byte(kt.bank, record + 1);
    const uint16_t pointers = rom.Word(kt.bank, kt.frames + 2 * int64_t{id});
    const uint16_t raw = rom.Word(kt.bank, pointers + int64_t{offset});
    // Enemy frames are in the first sprite bank, those of interactions and parts in the one after
    // it.
    const unsigned bank = t.oamBase + (kind == SpriteKind::Enemy ? 0 : 1);
    // Keeps the low 14 bits and places them in the switchable bank area 0x4000 to 0x7FFF, so a raw
    // pointer of 0x9234 becomes 0x5234.
    const int64_t address = (raw & 0x3FFF) | 0x4000;
    frame.frameAddress = static_cast<uint16_t>(address);
    frame.frameBank = static_cast<uint8_t>(bank);
    frame.tableBank = kt.bank;
    frame.animationRecord = static_cast<uint16_t>(record);
    const int count = rom.Byte(bank, address);
    for (int i = 0; i < count; ++i) {
        const int64_t s = address + 1 + 4 * i;
        FrameSprite sprite;
        // Stored positions carry the sprite hardware's offset of 16 down and 8 across; a vertical
        // byte of 0x08 gives a top of -8.
        sprite.top = Signed(rom.Byte(bank, s)) - 16;
        sprite.left = Signed(rom.Byte(bank, s + 1)) - 8;
        // The sum wraps at eight bits, as a tile number does.
        sprite.tile = static_cast<uint8_t>(frame.record.base + rom.Byte(bank, s + 2));
        // XOR lets a frame change the object's palette or undo a flag: object flags 0x03 with
        // frame flags 0x21 give 0x22, palette 2 and flipped across.
        sprite.flags = static_cast<uint8_t>(frame.record.flags ^ rom.Byte(bank, s + 3));
        frame.sprites.push_back(sprite);
    }
}

// The tiles the sprites take, or the reason they cannot be known.
void ReadTiles(const GameData& game, ObjectFrame& frame) {
    // All sprites are looked at before anything is decoded, because the highest tile decides how
    // many headers are needed.
    bool ownBank = false;
    bool commonBank = false;
    int needed = 0;
    bool below = false;
    for (const FrameSprite& s : frame.sprites) {
        if (s.Bank() == 1) {
            commonBank = true;
            // Tiles in bank 1 come from the common sprites, so they must not lengthen the object's
            // own chain.
            continue;
        }
        ownBank = true;
        if (s.TopTile() >= 0x80) below = true;
        // Each header covers 32 tiles, so top tile 0x46 lies in the third block and needed becomes
        // 2.
        needed = std::max(needed, s.TopTile() >> 5);
    }
    if (ownBank) {
        if (frame.record.gfx == 0) return void(frame.reason = kNoGraphics);
        // From here on each own tile is under 0x80, which keeps needed at 3 or less and the chain
        // at four headers or fewer.
        if (below) return void(frame.reason = kBelowSlot);
        // Header h+k is loaded only while no header between ends the chain.
        for (int k = 1; k < needed; ++k)
            if (EndBit(game, frame.record.gfx + k)) return void(frame.reason = kBorrowedTiles);
        frame.headers = std::min(needed + 1, kMaxChain);
        // Zeroed beforehand, so each header has its fixed 512-byte place and one that decodes
        // nothing does not shift the tiles after it.
        frame.tiles.assign(static_cast<size_t>(frame.headers) * kHeaderBytes, 0);
        for (int k = 0; k < frame.headers; ++k)
            DecodeHeaderInto(game, (frame.record.gfx + k) & 0xFF, frame.tiles, static_cast<size_t>(k) * kHeaderBytes);
    }
    // A frame using both banks has a nonzero header by now, since zero returned above, so it ends
    // with the reason set although its own tiles are decoded.
    if (commonBank) {
        if (frame.record.gfx != 0) return void(frame.reason = kCommonWithOwn);
        frame.commonTiles = DecodeCommonSprites(game);
    }
}

}  // namespace

const char* SpriteKindName(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Interaction: return "interaction";
        case SpriteKind::Enemy: return "enemy";
        case SpriteKind::Part: return "part";
        case SpriteKind::ItemDrop: return "item_drop";
        case SpriteKind::Treasure: return "treasure";
    }
    return "";
}

// The box functions return 0 for a frame without sprites; otherwise the starting value is a real
// sprite, so a frame wholly below or right of the centre is not stretched to include it.
int ObjectFrame::Top() const {
    int v = sprites.empty() ? 0 : sprites.front().top;
    for (const FrameSprite& s : sprites) v = std::min(v, s.top);
    return v;
}
int ObjectFrame::Left() const {
    int v = sprites.empty() ? 0 : sprites.front().left;
    for (const FrameSprite& s : sprites) v = std::min(v, s.left);
    return v;
}
int ObjectFrame::Height() const {
    if (sprites.empty()) return 0;
    int bottom = sprites.front().top;
    for (const FrameSprite& s : sprites) bottom = std::max(bottom, s.top);
    // Sprites are 16 high: tops of -8 and 8 give 8 + 16 + 8 = 32. Width works the same way with 8.
    return bottom + 16 - Top();
}
int ObjectFrame::Width() const {
    if (sprites.empty()) return 0;
    int right = sprites.front().left;
    for (const FrameSprite& s : sprites) right = std::max(right, s.left);
    return right + 8 - Left();
}

ObjectRecord ReadObjectRecord(const GameData& game, SpriteKind kind, int id, int subid) {
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    // Masking keeps both numbers within a byte before they index tables. Whether the id exists for
    // its kind is not checked here; ReadObjectFrame does that first.
    id &= 0xFF;
    subid &= 0xFF;
    switch (kind) {
        case SpriteKind::Enemy: return EnemyRecord(rom, t, id, subid);
        case SpriteKind::Part: return PartRecord(rom, t, id);
        case SpriteKind::ItemDrop: {
            // Part 01 as its own code sets it up for the item.
            ObjectRecord r = PartRecord(rom, t, kItemDropPart);
            const int64_t entry = t.itemDrops + 2 * int64_t{subid};
            // The item's entry shifts the part's tile base but replaces its flags outright, and
            // the item number doubles as the animation number.
            r.base = static_cast<uint8_t>(r.base + rom.Byte(t.itemDropBank, entry));
            r.flags = rom.Byte(t.itemDropBank, entry + 1);
            r.animation = static_cast<uint8_t>(subid);
            return r;
        }
        // A treasure id would be read as an interaction id here, so ReadObjectFrame translates
        // treasures before calling.
        default: return InteractionRecord(rom, t, id, subid);
    }
}

ObjectFrame ReadObjectFrame(const GameData& game, SpriteKind kind, int id, int subid) {
    ObjectFrame frame;
    frame.kind = kind;
    frame.id = static_cast<uint8_t>(id);
    frame.subid = static_cast<uint8_t>(subid);
    SpriteKind drawn = kind;
    int drawnId = id & 0xFF;
    int drawnSubid = subid & 0xFF;
    if (kind == SpriteKind::Treasure) {
        // The comma operator stores the reason and then yields the frame, which is returned with
        // its kind, id and subid already set.
        if (drawnId == 0) return frame.reason = kEmptyChest, frame;
        const TreasureInfo info = ReadTreasure(game, drawnId, drawnSubid);
        if (!info.known) return frame.reason = kUnknownTreasure, frame;
        drawn = SpriteKind::Interaction;
        drawnId = kTreasureInteraction;
        // The treasure's graphics byte serves as the subid of the interaction that draws it.
        drawnSubid = info.graphics;
    } else if (kind == SpriteKind::ItemDrop) {
        drawnId = kItemDropPart;
    } else if (kind == SpriteKind::Enemy && drawnId == kItemDropProducer) {
        return frame.reason = kInvisibleDrops, frame;
    }
    // Two kinds are kept apart for item drops: drawn stays ItemDrop so that ReadObjectRecord
    // applies the item table, while drawnKind is Part, whose tables hold the animations and
    // frames.
    frame.drawnKind = drawn == SpriteKind::ItemDrop ? SpriteKind::Part : drawn;
    frame.drawnId = static_cast<uint8_t>(drawnId);
    frame.drawnSubid = static_cast<uint8_t>(drawnSubid);
    const SpriteTables& t = SpriteTablesFor(game.Game());
    // Must come before any table is indexed by drawnId, since an id past the end would read
    // unrelated bytes as pointers.
    if (drawnId >= TablesOfKind(t, frame.drawnKind).Ids()) return frame.reason = kUnknownId, frame;

    // The order is fixed: ReadSprites needs the record, and ReadTiles needs both the record and
    // the sprites. Item drops pass the original id, which their branch ignores.
    frame.record = ReadObjectRecord(game, drawn, kind == SpriteKind::ItemDrop ? id : drawnId, drawnSubid);
    ReadSprites(game, frame.drawnKind, drawnId, frame);
    // ReadTiles would set no reason for an empty sprite list, and the frame would then count as
    // drawable.
    if (frame.sprites.empty()) return frame.reason = kEmptyFrame, frame;
    ReadTiles(game, frame);
    return frame;
}

Bytes DecodeObjectGfxHeader(const GameData& game, int header) {
    Bytes tiles(kHeaderBytes, 0);
    DecodeHeaderInto(game, header & 0xFF, tiles, 0);
    return tiles;
}

Bytes DecodeCommonSprites(const GameData& game) {
    Bytes bank1(kCommonBytes, 0);
    const RomReader rom(game.Image());
    const uint16_t list = rom.Word(kGfxTableBank, game.Tables().primaryGfxTable + 2 * kCommonSpritesSet);
    // The list must lie in the switchable bank area; any other pointer gives a blank bank.
    if (list < 0x4000 || list >= 0x8000) return bank1;
    int64_t entry = list;
    // Entries are six bytes: mode and bank, big-endian source, big-endian destination, and block
    // count. The limit ends a list whose continue bit never clears.
    for (int i = 0; i < kGfxListLimit; ++i, entry += 6) {
        const uint8_t head = rom.Byte(kGfxTableBank, entry);
        const int source = rom.Byte(kGfxTableBank, entry + 1) << 8 | rom.Byte(kGfxTableBank, entry + 2);
        const int destination = rom.Byte(kGfxTableBank, entry + 3) << 8 | rom.Byte(kGfxTableBank, entry + 4);
        const uint8_t blocks = rom.Byte(kGfxTableBank, entry + 5);
        // Only what lands in video RAM bank 1 is the common sprites' concern.
        if ((destination & 1) && source >= 0x4000 && source < 0x8000) {
            MemoryCursor src = game.At(head & 0x3F, source);
            // Bit 0 of the destination only names the video bank. The mask removes it and the
            // 0x8000 base, so 0x8801 becomes offset 0x0800.
            MemoryCursor dst(&bank1, (destination & 0x1FF0));
            // The low seven bits hold the number of 16-byte blocks less one: 0x83 is 64 bytes,
            // with another entry to follow.
            const int count = 16 * ((blocks & 0x7F) + 1);
            switch (head >> 6) {
                case 0: GfxCopy(src, dst, count); break;
                case 1: GfxLzDecode(src, dst, count, false); break;
                case 2: GfxMaskDecode(src, dst, count); break;
                default: GfxLzDecode(src, dst, count, true); break;
            }
        }
        // Tested for skipped entries too, as an entry aimed at the other video bank can still be
        // the last.
        if (!(blocks & 0x80)) break;
    }
    return bank1;
}

}  // namespace quillot

/*
 * Goes back from a decoded ObjectFrame to the ROM bytes it was read from, so they can be shown
 * beside their meaning. ObjectByteBlocks follows the same chain as the frame's reader, rereading
 * the bytes of a step through RomReader and wording them either from the frame's record or from
 * the bytes themselves. The order in which blocks are pushed is the order shown. ByteBlockLine and
 * SpriteRows then work on finished data and need no ROM.
 */
#include "document/ObjectBytes.h"

#include <cstdio>

#include "model/RomReader.h"
#include "model/objects/SpriteTables.h"

namespace quillot {
namespace {

std::string Hex2(int v) {
    // The mask limits the value to two digits, so four characters are enough; 0x142 comes out as
    // 42.
    char text[4];
    std::snprintf(text, sizeof text, "%02X", v & 0xFF);
    return text;
}

std::string At(int bank, int address) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", bank & 0xFF, address & 0xFFFF);
    return text;
}

ByteBlock Read(const RomReader& rom, std::string what, int bank, int address, int count) {
    ByteBlock b{std::move(what), bank, address, {}, {}};
    // The address is widened to 64 bits before the offset is added, so the sum cannot overflow an
    // int. A count of zero gives a block without bytes.
    for (int i = 0; i < count; ++i) b.bytes.push_back(rom.Byte(static_cast<unsigned>(bank), int64_t{address} + i));
    return b;
}

std::string RecordWords(const ObjectRecord& r, bool animation) {
    std::string words = "graphics header " + Hex2(r.gfx) + ", tile base " + Hex2(r.base) + ", flags " + Hex2(r.flags);
    if (animation) words += ", animation " + std::to_string(r.animation);
    return words;
}

// These sizes must agree with the strides in TableAddress, or a block would run into the next id's
// record or stop short of its own end.
int RecordSize(SpriteKind kind) { return kind == SpriteKind::Enemy ? 4 : kind == SpriteKind::Part ? 8 : 3; }

// Part 5, for example, lies at partData + 40. Kinds other than enemy and part are looked up in the
// interaction table.
int TableAddress(const SpriteTables& t, SpriteKind kind, int id) {
    if (kind == SpriteKind::Enemy) return t.enemyData + 4 * id;
    if (kind == SpriteKind::Part) return t.partData + 8 * id;
    return t.interactionData + 3 * id;
}

}  // namespace

std::vector<ByteBlock> ObjectByteBlocks(const GameData& game, const ObjectFrame& frame) {
    std::vector<ByteBlock> blocks;
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    // The kind and id actually drawn choose the table; they are kept apart from frame.kind and
    // frame.id, which the item drop cases below still need.
    const SpriteKind kind = frame.drawnKind;
    const int id = frame.drawnId;
    // Without a frame read the chain stopped before the record, but for the
    // drop producer, whose record says it has no graphics.
    if (frame.frameAddress == 0) {
        if (frame.reason == kInvisibleDrops)
            blocks.push_back(Read(rom, "Data record", kObjectDataBank, TableAddress(t, SpriteKind::Enemy, frame.id), 4));
        return blocks;
    }
    const int table = TableAddress(t, kind, id);
    ByteBlock data = Read(rom, "Data record", kObjectDataBank, table, RecordSize(kind));
    // A record address other than the id's own table entry means that a sub-table was followed.
    // Item drops are kept out of this test and get a block of their own below.
    const bool sub = frame.record.address != table && frame.kind != SpriteKind::ItemDrop;
    if (!sub) data.meaning = RecordWords(frame.record, kind == SpriteKind::Interaction);
    else data.meaning = "points at a sub-table by subid";
    blocks.push_back(std::move(data));
    if (sub) {
        // Sub-table records have their own size: two bytes for an enemy, against four in its main
        // record, and three for the other kinds.
        ByteBlock rec = Read(rom, "Sub-table record " + std::to_string(frame.drawnSubid), kObjectDataBank,
                             frame.record.address, kind == SpriteKind::Enemy ? 2 : 3);
        rec.meaning = RecordWords(frame.record, kind == SpriteKind::Interaction);
        blocks.push_back(std::move(rec));
    }
    if (frame.kind == SpriteKind::ItemDrop) {
        // Entries are two bytes long, so subid 3 is read at itemDrops + 6.
        ByteBlock drop = Read(rom, "Item drop entry " + Hex2(frame.subid), t.itemDropBank,
                              t.itemDrops + 2 * frame.subid, 2);
        drop.meaning = RecordWords(frame.record, true);
        blocks.push_back(std::move(drop));
    }
    // Without a header count, a non-zero graphics index still stands for one header, and index 0
    // for none.
    const int headers = frame.headers > 0 ? frame.headers : frame.record.gfx != 0 ? 1 : 0;
    for (int k = 0; k < headers; ++k) {
        // The index wraps within a byte: from header FF the next one is 00.
        const int h = (frame.record.gfx + k) & 0xFF;
        ByteBlock header = Read(rom, "Graphics header " + Hex2(h), kObjectDataBank, t.gfxHeaders + 3 * h, 3);
        const uint8_t b0 = header.bytes[0], b1 = header.bytes[1];
        // The first byte packs the mode in its top two bits and the bank in the other six: 9A
        // gives mode 2, bank 1A. In the second byte bit 7 ends the chain and the rest is the high
        // part of the address, so C5 20 reads as 4520 with the end mark.
        header.meaning = "bank " + Hex2(b0 & 0x3F) + ", mode " + std::to_string(b0 >> 6) + ", source " +
                         At(b0 & 0x3F, (b1 & 0x7F) << 8 | header.bytes[2]) + ((b1 & 0x80) ? ", ends a chain" : "");
        blocks.push_back(std::move(header));
    }
    // The third byte is listed with the others but gets no words.
    ByteBlock animation = Read(rom, "Animation record", frame.tableBank, frame.animationRecord, 3);
    animation.meaning = "duration " + std::to_string(animation.bytes[0]) + ", frame offset " + Hex2(animation.bytes[1]);
    blocks.push_back(std::move(animation));
    // The frame starts with its sprite count, followed by four bytes per sprite: a count of 2
    // makes a block of 9 bytes, a count of 0 a block of just one.
    const int count = rom.Byte(frame.frameBank, frame.frameAddress);
    ByteBlock sprites = Read(rom, "Frame", frame.frameBank, frame.frameAddress, 1 + 4 * count);
    sprites.meaning = count == 1 ? "1 sprite" : std::to_string(count) + " sprites";
    blocks.push_back(std::move(sprites));
    return blocks;
}

std::string ByteBlockLine(const ByteBlock& block) {
    std::string line = block.what + " " + At(block.bank, block.address) + ":";
    for (uint8_t b : block.bytes) line += " " + Hex2(b);
    if (!block.meaning.empty()) line += " (" + block.meaning + ")";
    return line;
}

std::vector<std::string> SpriteRows(const ObjectFrame& frame) {
    // The heading is there even for a frame without sprites, so sprite i is at index i + 1.
    std::vector<std::string> rows{" #   dy   dx  tiles  flags  palette  bank  X flip  Y flip"};
    for (size_t i = 0; i < frame.sprites.size(); ++i) {
        const FrameSprite& s = frame.sprites[i];
        char row[96];
        // The field widths line up with the heading above; change both together.
        std::snprintf(row, sizeof row, "%2zu %4d %4d  %02X/%02X     %02X        %d     %d  %-6s  %s", i, s.top, s.left,
                      s.TopTile(), s.BottomTile(), s.flags, s.Palette(), s.Bank(), s.FlipX() ? "yes" : "no",
                      s.FlipY() ? "yes" : "no");
        rows.push_back(row);
    }
    return rows;
}

}  // namespace quillot

/*
 * Builds the sprite test data and the list of objects to draw from it. An object leads from its
 * record to a graphics header and an animation, from the animation to a frame, and from the frame
 * to tiles. SampleSprites fills those tables, and AddSampleSprites puts them into a description
 * and adds the common sprites and two treasures. The case list names the same ids and subids, so a
 * record changed here needs its case changed with it.
 */
#include "tests/support/SpritesSample.h"

#include "tests/support/ContentsSample.h"

namespace quillot::test {
namespace {

using cart::AnimationDesc;
using cart::GfxHeaderDesc;
using cart::GfxMode;
using cart::ObjectDataDesc;
using cart::OamFrameDesc;
using cart::OracleKind;
using cart::SpriteRecordDesc;

// 32 tiles with runs and repeats, so that the back-reference encoders emit
// references and the masked fill finds fills; every colour 0-3 appears.
Bytes Tiles(int seed, int count = 32) {
    // A tile is 16 bytes, a low and a high bit plane byte for each of its 8 rows, so the default
    // 32 tiles make 512 bytes.
    Bytes out;
    for (int t = 0; t < count; ++t)
        for (int row = 0; row < 8; ++row) {
            // Tiles run through the five shapes, since 3 and 5 share no factor: with seed 1 the
            // first five get 1, 4, 2, 0, 3. Shape 0 has a solid low plane, 1 an empty high plane,
            // and 2 equal planes, which leaves only colours 0 and 3.
            const int shape = (t * 3 + seed) % 5;
            uint8_t lo = static_cast<uint8_t>(shape == 0 ? 0xFF : (0x81 << (row % 4)) | (seed + t));
            uint8_t hi = static_cast<uint8_t>(shape == 1 ? 0x00 : (row * 37 + t * 11 + seed * 5));
            if (shape == 2) hi = lo;
            out.push_back(lo);
            out.push_back(hi);
        }
    return out;
}

ObjectDataDesc Plain(uint8_t gfx, uint8_t base, uint8_t flags, uint8_t animation = 0) {
    return ObjectDataDesc{{SpriteRecordDesc{gfx, base, flags, animation}}, false};
}

// The usual 16 x 16 frame: two sprites side by side.
OamFrameDesc Square(uint8_t tile = 0, uint8_t flags = 0) {
    // A sprite is 8 x 16 and takes two tiles, so the right one starts at tile + 2. The offsets are
    // y before x.
    return {{8, 0, tile, flags}, {8, 8, static_cast<uint8_t>(tile + 2), flags}};
}

AnimationDesc Still(uint8_t frame) { return AnimationDesc{{{0x7F, frame}}}; }
// The second number of a step is the frame shown. Moving(1, 0) gives frames 1, 0, 0: the last step
// is fixed at frame 0.
AnimationDesc Moving(uint8_t first, uint8_t second) { return AnimationDesc{{{0x10, first}, {0x08, second}, {0x10, 0}}}; }

}  // namespace

cart::SpritesDesc SampleSprites(GameId game) {
    cart::SpritesDesc s;
    // The last member ends a chain. With 32 tiles to a header, a sprite's tile number runs on
    // through the chain: from header 04, tile 0x20 is the first of 05 and 0x42 the third of 06.
    s.gfxHeaders[0x01] = GfxHeaderDesc{GfxMode::Copy, Tiles(1), false};
    s.gfxHeaders[0x02] = GfxHeaderDesc{GfxMode::ShortLz, Tiles(2), false};
    s.gfxHeaders[0x03] = GfxHeaderDesc{GfxMode::Mask, Tiles(3), true};
    s.gfxHeaders[0x04] = GfxHeaderDesc{GfxMode::LongLz, Tiles(4), false};
    s.gfxHeaders[0x05] = GfxHeaderDesc{GfxMode::ShortLz, Tiles(5), false};  // chained after 04
    s.gfxHeaders[0x06] = GfxHeaderDesc{GfxMode::Mask, Tiles(6), true};      // ... and 06 ends it
    s.gfxHeaders[0x08] = GfxHeaderDesc{GfxMode::Copy, Tiles(8), false};
    s.gfxHeaders[0x09] = GfxHeaderDesc{GfxMode::Copy, Tiles(9), true};      // the chain of 08 ends here
    s.gfxHeaders[0x0A] = GfxHeaderDesc{GfxMode::Copy, Tiles(10), false};
    // Six palettes, 0 to 5, leave 6 and 7 to the placeholder. One colour of palette 5 differs
    // between the games by a single bit, so a mix-up of the two can show only in sprites of that
    // palette.
    s.standardPalettes = {{{0x7FFF, 0x0000, 0x22A2, 0x475F},
                           {0x7FFF, 0x0000, 0x7E03, 0x475F},
                           {0x7FFF, 0x0000, 0x143F, 0x475F},
                           {0x7FFF, 0x0000, 0x05FF, 0x475F},
                           {0x7FFF, 0x7EAE, 0x7C00, 0x0000},
                           {0x7FFF, static_cast<uint16_t>(game == Ages ? 0x1ADF : 0x1ADE), 0x001B, 0x0000}}};
    // The second value is the palette: item 0E gets 0x1C and palette 14 % 6 = 2.
    for (int i = 0; i < 16; ++i)
        s.itemDrops[static_cast<size_t>(i)] = {static_cast<uint8_t>(2 * i), static_cast<uint8_t>(i % 6)};

    cart::KindSpritesDesc& in = s.interactions;
    // The record names animation 2, which starts on the flipped frame 1; a reader that took
    // animation 0 would show frame 0 instead.
    in.records[0x10] = Plain(0x01, 0x10, 0x03, 2);
    in.animations[0x10] = {Still(0), Still(0), Moving(1, 0)};
    in.frames[0x10] = {Square(), Square(4, 0x20)};
    // Sub-table: subid 0 header 02, 1 palette 6 (placeholder), 2 no graphics; 3 on takes the last.
    in.records[0x11] = ObjectDataDesc{{{0x02, 0x00, 0x01, 0}, {0x03, 0x04, 0x06, 0}, {0x00, 0x00, 0x00, 0}}, true};
    in.animations[0x11] = {Moving(0, 1)};
    in.frames[0x11] = {{{0, -4, 0, 0x40}, {-8, 4, 6, 0x60}, {4, 0, 2, 0x80}}};
    in.records[0x12] = Plain(0x04, 0x00, 0x00);  // a frame reaching into headers 05 and 06
    in.animations[0x12] = {Still(0)};
    in.frames[0x12] = {{{0, 0, 0x20, 0}, {16, 0, 0x42, 3}, {-16, 8, 0x08, 0x23}}};
    // Flag bit 3 picks video RAM bank 1, where AddSampleSprites puts the common tiles. Record 17
    // below sets it too, so its sprites read that bank although header 01 is loaded.
    in.records[0x13] = Plain(0x00, 0x04, 0x08);  // the common sprites
    in.animations[0x13] = {Still(0)};
    in.frames[0x13] = {Square(0x10)};
    in.records[0x14] = Plain(0x01, 0x00, 0x00);  // an empty first frame
    in.animations[0x14] = {Still(1)};
    in.frames[0x14] = {Square(), {}};
    // Headers 08 and 09 hold 64 tiles, numbers 0x00 to 0x3F, so 0x40 is the first one beyond them.
    in.records[0x15] = Plain(0x08, 0x00, 0x00);  // tiles past its chain's end
    in.animations[0x15] = {Still(0)};
    in.frames[0x15] = {{{8, 0, 0x40, 0}}};
    in.records[0x16] = Plain(0x0A, 0x70, 0x07);  // tiles that wrap below the slot
    in.animations[0x16] = {Still(0)};
    in.frames[0x16] = {{{8, 0, 0x20, 0}}};
    in.records[0x17] = Plain(0x01, 0x00, 0x08);  // its own graphics and the common sprites
    in.animations[0x17] = {Still(0)};
    in.frames[0x17] = {Square()};
    // The treasure display object: one record per graphics index.
    ObjectDataDesc treasures{{}, true};
    // The header alternates and the tile base steps by 2: subid 5 gets header 02, base 0x0A and
    // palette 5.
    for (int g = 0; g < 8; ++g)
        treasures.bySubid.push_back({static_cast<uint8_t>(g % 2 ? 0x02 : 0x03), static_cast<uint8_t>(2 * g),
                                     static_cast<uint8_t>(g % 6), 0});
    in.records[0x60] = treasures;
    in.animations[0x60] = {Still(0)};
    in.frames[0x60] = {{{8, 4, 0, 0}}};

    cart::KindSpritesDesc& en = s.enemies;
    en.records[0x10] = Plain(0x02, 0x0C, 0x00);
    en.animations[0x10] = {Moving(0, 1)};
    en.frames[0x10] = {Square(), Square(2)};
    // One header for every subid: the sub-table gives only flags and tile base.
    en.records[0x31] = ObjectDataDesc{{{0x04, 0x02, 0x01, 0}, {0x04, 0x1E, 0x05, 0}, {0x04, 0x04, 0x07, 0}}, true};
    en.animations[0x31] = {Still(0)};
    en.frames[0x31] = {Square()};
    en.records[0x13] = Plain(0x03, 0x14, 0x02);
    en.animations[0x13] = {Still(0)};
    en.frames[0x13] = {{{8, 0, 0, 0}, {8, 8, 0, 0x20}, {24, 0, 0, 0x40}, {24, 8, 0, 0x60}}};

    cart::KindSpritesDesc& pa = s.parts;
    pa.records[0x01] = Plain(0x02, 0x01, 0x08);  // the item drop; its flags give way to the table's
    // Item i plays animation i, which holds frame i % 3: item 0E shows frame 2, the one with two
    // sprites.
    for (int i = 0; i < 16; ++i) pa.animations[0x01].push_back(Still(static_cast<uint8_t>(i % 3)));
    pa.frames[0x01] = {{{8, 4, 0, 0}}, {{11, 4, 0, 0}}, {{8, 0, 0, 0}, {8, 8, 0, 0x20}}};
    pa.records[0x28] = Plain(0x03, 0x01, 0x22);  // a full OAM byte: flip and palette 2
    pa.animations[0x28] = {Still(0)};
    pa.frames[0x28] = {Square(0, 0x40)};
    return s;
}

cart::CartridgeDescription SampleSpritesCartridge(GameId game) {
    cart::CartridgeDescription desc = SampleContentsCartridge(game);
    AddSampleSprites(desc);
    return desc;
}

// Replaces any sprites already there. The game must be set before the call, as it decides a
// palette colour, and so must the contents, since the treasures are written into them.
void AddSampleSprites(cart::CartridgeDescription& desc) {
    desc.sprites = SampleSprites(desc.game);
    cart::GfxTransfer common;
    common.mode = GfxMode::ShortLz;
    common.vramBank = 1;
    common.vramAddress = 0x8000;
    common.data = Tiles(7, 78);
    desc.primaryGfx[0x83] = {common};
    // Treasures whose graphics index reaches interaction 60's sub-table and past it.
    cart::TreasureRecordDesc r;
    r.graphics = 0x03;
    desc.contents->treasures[0x50] = cart::TreasureDesc{r, {}, 0, false};
    r.graphics = 0x20;
    desc.contents->treasures[0x51] = cart::TreasureDesc{r, {}, 0, false};
}

// For item drops the subid is the item number, and for treasures the id is the treasure's, so
// those rows reach the records of SampleSprites only through another table.
std::vector<SpriteCase> SampleSpriteCases() {
    return {
        {OracleKind::Interaction, 0x10, 0x00, "plain record, copied header, animation 2 with a loop"},
        {OracleKind::Interaction, 0x10, 0x07, "a plain record takes no subid"},
        {OracleKind::Interaction, 0x11, 0x00, "sub-table record 0, short back-references, flips"},
        {OracleKind::Interaction, 0x11, 0x01, "sub-table record 1, masked fill, placeholder palette"},
        {OracleKind::Interaction, 0x11, 0x02, "sub-table record 2: no graphics of its own"},
        {OracleKind::Interaction, 0x11, 0x09, "a subid past the sub-table takes the last record"},
        {OracleKind::Interaction, 0x12, 0x00, "long back-references, chained headers 05 and 06"},
        {OracleKind::Interaction, 0x13, 0x00, "common sprites"},
        {OracleKind::Interaction, 0x14, 0x00, "empty frame"},
        {OracleKind::Interaction, 0x15, 0x00, "tiles past the chain"},
        {OracleKind::Interaction, 0x16, 0x00, "tiles below the slot"},
        {OracleKind::Interaction, 0x17, 0x00, "common sprites with graphics of its own"},
        {OracleKind::Interaction, 0x60, 0x05, "the treasure display object"},
        {OracleKind::Enemy, 0x10, 0x00, "plain enemy record, animation 0"},
        {OracleKind::Enemy, 0x31, 0x00, "enemy sub-table, first record"},
        {OracleKind::Enemy, 0x31, 0x01, "enemy sub-table, tile base 1E"},
        {OracleKind::Enemy, 0x31, 0x02, "enemy sub-table, palette 7"},
        {OracleKind::Enemy, 0x31, 0x05, "a subid past the enemy sub-table takes the last"},
        {OracleKind::Enemy, 0x13, 0x00, "four flips of one tile"},
        {OracleKind::Part, 0x28, 0x00, "part flags with a flip"},
        {OracleKind::ItemDrop, 0x59, 0x00, "item 00"},
        {OracleKind::ItemDrop, 0x59, 0x01, "item 01, frame 1"},
        {OracleKind::ItemDrop, 0x59, 0x0E, "item 0E, palette 2, two sprites"},
        {OracleKind::ItemDrop, 0x59, 0x0F, "item 0F"},
        {OracleKind::Treasure, 0x50, 0x00, "a treasure with graphics index 03"},
        {OracleKind::Treasure, 0x51, 0x00, "a graphics index past interaction 60's sub-table"},
        {OracleKind::Treasure, 0x00, 0x00, "the empty chest"},
    };
}

}  // namespace quillot::test

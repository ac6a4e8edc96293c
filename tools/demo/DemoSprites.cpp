/*
 * Turns drawings made of pixel strings into planar tile data and assembles the demo's sprite
 * description from them. Tiles16 encodes a drawing, Header joins encoded drawings into one
 * fixed-size block, and MakeDemoSprites stores the blocks under header numbers 1 to 3. Object
 * records refer back to those numbers, with a starting tile and a palette, and their animations
 * and frames are filed under the same object id. Moving a drawing within a block therefore means
 * changing the records and item drops that point at it.
 */
#include "tools/demo/DemoSprites.h"

#include <string>
#include <vector>

namespace quillot::demo {
namespace {

using cart::AnimationDesc;
using cart::GfxHeaderDesc;
using cart::GfxMode;
using cart::ObjectDataDesc;
using cart::OamFrameDesc;

// A 16 x 16 picture drawn with '.', '1', '2', '3' becomes four tiles in
// sprite order: left column top and bottom, then the right column.
Bytes Tiles16(const std::vector<std::string>& art) {
    // `art` must hold at least 16 strings of 16 characters, since the indexing below is unchecked.
    // The result is 64 bytes, 16 per tile.
    Bytes out;
    for (int column = 0; column < 2; ++column)
        for (int half = 0; half < 2; ++half)
            for (int row = 0; row < 8; ++row) {
                uint8_t lo = 0, hi = 0;
                const std::string& line = art[static_cast<size_t>(half * 8 + row)];
                for (int x = 0; x < 8; ++x) {
                    const char ch = line[static_cast<size_t>(column * 8 + x)];
                    const int c = ch == '.' ? 0 : ch - '0';
                    // The leftmost pixel lands in bit 7. Row 1 of kPerson starts with ".....133",
                    // which gives lo 0x07 and hi 0x03.
                    lo = static_cast<uint8_t>(lo | ((c & 1) << (7 - x)));
                    hi = static_cast<uint8_t>(hi | (((c >> 1) & 1) << (7 - x)));
                }
                out.push_back(lo);
                out.push_back(hi);
            }
    return out;
}

// These drawings are built during static initialisation, so MakeDemoSprites must not be called
// from another file's static initialiser, which could run first.
const std::vector<std::string> kPerson = {
    "......1111......", ".....133331.....", "....13333331....", "....13222231....",
    "....12322321....", "....12222221....", ".....122221.....", "....11333311....",
    "...1333333331...", "..133133331331..", "..122133331221..", "...11333333311..",
    "....13311331....", "....13311331....", "....11111111....", "...111....111...",
};
const std::vector<std::string> kBlob = {
    "................", ".....111111.....", "...1122222211...", "..122222222221..",
    ".12223222232221.", ".12233222233221.", ".12222222222221.", ".12222211222221.",
    ".12222133122221.", "..122221122221..", "..122222222221..", "...1222222221...",
    "..12.122221.21..", ".12...1221...21.", ".1.....11.....1.", "................",
};
const std::vector<std::string> kGem = {
    ".......11.......", "......1221......", ".....122221.....", "....12322221....",
    "...1232222221...", "...1322222221...", "...1222222221...", "...1222222221...",
    "...1222222221...", "...1222222231...", "...1222222231...", "....12222231....",
    ".....122231.....", "......1231......", ".......11.......", "................",
};
const std::vector<std::string> kHeart = {
    "................", "................", "..1111....1111..", ".122221..122221.",
    "1223222112222221", "1232222222222221", "1222222222222221", "1222222222222221",
    ".12222222222221.", "..122222222221..", "...1222222221...", "....12222221....",
    ".....122221.....", "......1221......", ".......11.......", "................",
};

Bytes Header(const std::vector<Bytes>& pictures) {
    Bytes tiles;
    for (const Bytes& p : pictures) tiles.insert(tiles.end(), p.begin(), p.end());
    // 512 bytes are 32 tiles, room for eight pictures of 64 bytes; resize would cut off anything
    // beyond that.
    tiles.resize(512, 0);
    return tiles;
}

cart::SpriteRecordDesc Rec(uint8_t gfx, uint8_t base, uint8_t flags, uint8_t animation = 0) {
    return {gfx, base, flags, animation};
}

// Two sprites side by side, the right one the left mirrored when `mirror`.
OamFrameDesc Square(bool mirror = false) {
    if (mirror) return {{8, 0, 0, 0}, {8, 8, 0, 0x20}};
    // The right half starts at tile 2 because Tiles16 emits the left column's two tiles first.
    return {{8, 0, 0, 0}, {8, 8, 2, 0}};
}

AnimationDesc Steps() { return AnimationDesc{{{0x10, 0}, {0x10, 0}}}; }

}  // namespace

std::array<cart::SpritePaletteDesc, 6> DemoSpritePalettes() {
    // Red is in the low five bits, then green, then blue: 0x143F is red 31, green 1, blue 5. The
    // first four palettes differ only in their third colour, so pixels drawn '2' change while the
    // black '1' outline stays. In the last two, '3' is the black one.
    return {{{0x7FFF, 0x0000, 0x22A2, 0x475F},
             {0x7FFF, 0x0000, 0x7E03, 0x475F},
             {0x7FFF, 0x0000, 0x143F, 0x475F},
             {0x7FFF, 0x0000, 0x05FF, 0x475F},
             {0x7FFF, 0x7EAE, 0x7C00, 0x0000},
             {0x7FFF, 0x1ADF, 0x001B, 0x0000}}};
}

cart::SpritesDesc MakeDemoSprites() {
    cart::SpritesDesc s;
    s.gfxHeaders[0x01] = GfxHeaderDesc{GfxMode::ShortLz, Header({Tiles16(kPerson)}), false};      // people
    s.gfxHeaders[0x02] = GfxHeaderDesc{GfxMode::Mask, Header({Tiles16(kBlob)}), false};          // enemies
    // The order matters: the gem takes tiles 0-3 and the heart 4-7, which is why a base of 4 below
    // selects the heart.
    s.gfxHeaders[0x03] = GfxHeaderDesc{GfxMode::LongLz, Header({Tiles16(kGem), Tiles16(kHeart)}), false};  // items
    s.standardPalettes = DemoSpritePalettes();
    // Items 00-0F: rupees on tiles 0-3, hearts on 4-7.
    for (int i = 0; i < 16; ++i)
        s.itemDrops[static_cast<size_t>(i)] = {static_cast<uint8_t>(i == 1 ? 4 : 0), static_cast<uint8_t>(i == 1 ? 2 : 4)};

    cart::KindSpritesDesc& in = s.interactions;
    // A villager (subids by palette) and a traveller; the time portal spawner stays invisible.
    in.records[0x3A] = ObjectDataDesc{{Rec(0x01, 0, 0), Rec(0x01, 0, 1), Rec(0x01, 0, 2), Rec(0x01, 0, 3)}, true};
    in.animations[0x3A] = {Steps()};
    in.frames[0x3A] = {Square()};
    in.records[0x4E] = ObjectDataDesc{{Rec(0x01, 0, 3, 1)}, false};
    // The record above names animation 1, so the list needs a second entry even though both are
    // alike.
    in.animations[0x4E] = {Steps(), Steps()};
    in.frames[0x4E] = {Square()};
    // The treasure display object: nothing, rupees, a level token, a key.
    in.records[0x60] = ObjectDataDesc{{Rec(0x03, 0, 4), Rec(0x03, 0, 4), Rec(0x03, 4, 3), Rec(0x03, 0, 5)}, true};
    // The position in the record list above is the graphics index, so it must agree with
    // kRupeeGraphics, kLevelGraphics and kKeyGraphics in the header.
    in.animations[0x60] = {AnimationDesc{{{0x7F, 0}}}};
    in.frames[0x60] = {Square()};

    cart::KindSpritesDesc& en = s.enemies;
    const std::pair<int, uint8_t> enemies[] = {{0x18, 2}, {0x2D, 1}, {0x48, 0}, {0x78, 3}};
    for (const auto& [id, palette] : enemies) {
        // Flipping the low bit gives the second subid a different palette and keeps it within 0-3:
        // 2 becomes 3, and 1 becomes 0.
        en.records[id] = ObjectDataDesc{{Rec(0x02, 0, palette), Rec(0x02, 0, static_cast<uint8_t>(palette ^ 1))}, true};
        en.animations[id] = {Steps()};
        en.frames[id] = {Square()};
    }

    cart::KindSpritesDesc& pa = s.parts;
    pa.records[0x01] = ObjectDataDesc{{Rec(0x03, 0, 0x08)}, false};  // item drops
    // One animation for each of the 16 item drop entries.
    for (int i = 0; i < 16; ++i) pa.animations[0x01].push_back(AnimationDesc{{{0x7F, 0}}});
    pa.frames[0x01] = {Square()};
    pa.records[0x10] = ObjectDataDesc{{Rec(0x03, 0, 0x05)}, false};  // an orb: half a gem
    pa.animations[0x10] = {AnimationDesc{{{0x7F, 0}}}};
    // A single sprite 8 pixels wide, set 4 pixels in to centre it in the 16 pixel square; tile 0
    // is the gem's left half.
    pa.frames[0x10] = {{{8, 4, 0, 0}}};
    return s;
}

}  // namespace quillot::demo

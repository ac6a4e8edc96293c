/*
 * Builds an object's expected picture from the description alone. Kind, id and subid choose a data
 * record, the record names an animation, and the frame in that animation's first record lists the
 * sprites. While the sprites are placed, the tiles they need are gathered into one buffer for the
 * object's own graphics; a second holds the common set. The sprites are then painted back to front
 * into an image just large enough for them. A lookup that fails on the way gives no object rather
 * than a partial one.
 */
#include "tests/cartbuilder/SpritesOracle.h"

#include <algorithm>

namespace quillot::cart {
namespace {

// Red sits in the low five bits and ends up in the low byte. Each channel is multiplied by 8, but
// 31 becomes 255 so that full white stays white: 0x7FFF gives 0xFFFFFF, and 0x0010 gives 0x000080.
uint32_t Rgb(uint16_t c) {
    auto e = [](unsigned v) -> uint32_t { return v == 31 ? 255u : 8u * v; };
    return e(c & 31) | e((c >> 5) & 31) << 8 | e((c >> 10) & 31) << 16;
}

const SpriteRecordDesc* RecordOf(const KindSpritesDesc& k, int id, int subid) {
    const auto it = k.records.find(id);
    if (it == k.records.end() || it->second.bySubid.empty()) return nullptr;
    const auto& all = it->second.bySubid;
    // With three records in a sub-table, subid 5 takes the third. A plain record ignores the
    // subid.
    return it->second.subTable ? &all[std::min<size_t>(static_cast<size_t>(subid), all.size() - 1)] : &all.front();
}

// Pixel 0-3 of the tile data (16 bytes a tile).
int TilePixel(const Bytes& tiles, int tile, int y, int x) {
    // A row is two bytes, the low bit plane first, with bit 7 as the leftmost pixel: bytes 80 80
    // give colour 3 at x = 0. Rows past the end of the data read as 0, which is drawn as
    // transparent.
    const size_t row = static_cast<size_t>(tile) * 16 + static_cast<size_t>(y) * 2;
    if (row + 1 >= tiles.size()) return 0;
    return ((tiles[row] >> (7 - x)) & 1) | (((tiles[row + 1] >> (7 - x)) & 1) << 1);
}

}  // namespace

std::optional<ExpectedObject> ExpectedObjectSprite(const CartridgeDescription& desc, OracleKind kind, int id,
                                                   int subid) {
    if (!desc.sprites) return std::nullopt;
    const SpritesDesc& s = *desc.sprites;
    SpriteRecordDesc record;
    const KindSpritesDesc* k = &s.interactions;
    int drawnId = id;
    if (kind == OracleKind::Treasure) {
        if (id == 0 || !desc.contents) return std::nullopt;
        const auto t = desc.contents->treasures.find(id);
        if (t == desc.contents->treasures.end()) return std::nullopt;
        // A treasure's single record wins over its list by subid. In the list a subid past the end
        // gives nothing; it does not fall back to the last one.
        const TreasureRecordDesc* r = t->second.record ? &*t->second.record
                                      : static_cast<size_t>(subid) < t->second.bySubid.size()
                                          ? &t->second.bySubid[static_cast<size_t>(subid)]
                                          : nullptr;
        if (r == nullptr) return std::nullopt;
        // Treasures are drawn as interaction 0x60, with the treasure's graphics value as its
        // subid, so k stays on the interactions.
        drawnId = 0x60;
        subid = r->graphics;
    }
    if (kind == OracleKind::Enemy) k = &s.enemies;
    if (kind == OracleKind::Part || kind == OracleKind::ItemDrop) k = &s.parts;
    if (kind == OracleKind::ItemDrop) drawnId = 0x01;
    const SpriteRecordDesc* found = RecordOf(*k, drawnId, subid);
    if (found == nullptr) return std::nullopt;
    record = *found;
    if (kind == OracleKind::Enemy || kind == OracleKind::Part) record.animation = 0;
    if (kind == OracleKind::ItemDrop) {
        // The subid indexes the 16 drop entries, so it must be 0-15. The entry's offset is added
        // to the part's tile base, but its flags replace the part's, and the subid is also the
        // animation number.
        record.base = static_cast<uint8_t>(record.base + s.itemDrops[static_cast<size_t>(subid)].first);
        record.flags = s.itemDrops[static_cast<size_t>(subid)].second;
        record.animation = static_cast<uint8_t>(subid);
    }
    const auto anims = k->animations.find(drawnId);
    const auto frames = k->frames.find(drawnId);
    if (anims == k->animations.end() || frames == k->frames.end() || record.animation >= anims->second.size())
        return std::nullopt;
    // Only the first record counts, so an animation must have at least one; its duration plays no
    // role.
    const size_t frameIndex = anims->second[record.animation].records.front().second;
    if (frameIndex >= frames->second.size()) return std::nullopt;
    const OamFrameDesc& frame = frames->second[frameIndex];
    if (frame.empty()) return std::nullopt;

    ExpectedObject out;
    Bytes own, common;
    for (const OamSpriteDesc& o : frame) {
        // Hardware sprite positions are 16 down and 8 right of the screen, so dy 16, dx 8 lands at
        // 0, 0. The tile number wraps at 8 bits. Flags are combined by XOR: a flip set in both
        // record and sprite cancels out.
        ExpectedSprite e{o.dy - 16, o.dx - 8, static_cast<uint8_t>(record.base + o.tile),
                         static_cast<uint8_t>(record.flags ^ o.flags)};
        const bool bank1 = (e.flags & 8) != 0;
        if (bank1 && record.gfx != 0) return std::nullopt;
        if (!bank1) {
            // Sprites are 8x16, so the low tile bit is dropped. Tile 0x45 starts at 0x44 and needs
            // header gfx + 2; tiles below 0x80 need gfx + 3 at most.
            if (record.gfx == 0 || (e.tile & 0xFE) >= 0x80) return std::nullopt;
            // Header gfx + k holds tiles 32k-32k+31; a header between that ends the chain cuts it.
            const int needed = (e.tile & 0xFE) >> 5;
            for (int h = 0; h <= needed; ++h) {
                const auto it = s.gfxHeaders.find(record.gfx + h);
                if (h > 0 && h < needed && it != s.gfxHeaders.end() && it->second.endBit) return std::nullopt;
                // Blocks loaded for an earlier sprite are kept. A missing header leaves its 512
                // bytes zero, hence transparent.
                if (own.size() < static_cast<size_t>(512 * (h + 1))) {
                    own.resize(static_cast<size_t>(512 * (h + 1)), 0);
                    if (it != s.gfxHeaders.end()) std::copy(it->second.tiles.begin(), it->second.tiles.end(), own.begin() + 512 * h);
                }
            }
        }
        out.sprites.push_back(e);
    }
    const auto commonSet = desc.primaryGfx.find(0x83);
    common.assign(0x2000, 0);
    if (commonSet != desc.primaryGfx.end())
        for (const GfxTransfer& t : commonSet->second)
            if (t.vramBank == 1)
                std::copy(t.data.begin(), t.data.end(), common.begin() + (t.vramAddress & 0x1FF0));

    // The frame is known to have a sprite here, so front() is valid. Sprites at left -8 and 0 give
    // a picture 16 wide.
    int top = out.sprites.front().top, left = out.sprites.front().left, bottom = top, right = left;
    for (const ExpectedSprite& e : out.sprites) {
        top = std::min(top, e.top);
        left = std::min(left, e.left);
        bottom = std::max(bottom, e.top + 16);
        right = std::max(right, e.left + 8);
    }
    out.top = top;
    out.left = left;
    out.picture = RgbImage(right - left, bottom - top, 0u);
    // Later sprites are painted first, so the first one ends on top.
    for (auto e = out.sprites.rbegin(); e != out.sprites.rend(); ++e) {
        const Bytes& tiles = (e->flags & 8) ? common : own;
        const int palette = e->flags & 7;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                // The vertical flip covers all 16 rows, so it swaps the two tiles as well: y = 0
                // reads the last row of the odd tile.
                const int sy = (e->flags & 0x40) ? 15 - y : y;
                const int sx = (e->flags & 0x20) ? 7 - x : x;
                const int tile = sy < 8 ? (e->tile & 0xFE) : (e->tile | 1);
                const int c = TilePixel(tiles, tile, sy & 7, sx);
                if (c == 0) continue;
                const uint32_t placeholder[3] = {0xE8E8E8, 0x909090, 0x303030};
                // Only palettes 0-5 are described; 6 and 7 get fixed greys.
                const uint32_t colour = palette >= 6 ? placeholder[c - 1] : Rgb(s.standardPalettes[static_cast<size_t>(palette)][static_cast<size_t>(c)]);
                out.picture.At(e->left - left + x, e->top - top + y) = colour | 0xFF000000u;
            }
    }
    return out;
}

}  // namespace quillot::cart

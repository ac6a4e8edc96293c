// Sprite palettes, the painting of a frame and the book of pictures.

#include "model/objects/SpritePictures.h"

#include "model/RomReader.h"
#include "model/objects/SpriteTables.h"

namespace quillot {
namespace {

// Eight background palettes of 4 colours at 2 bytes each come first, 8 x 4 x 2 = 64 bytes.
constexpr int kSpritePaletteRam = 64;  // palette RAM palette 8 onwards
constexpr int kSharedPaletteSetA = 14;
constexpr int kSharedPaletteSetB = 15;
constexpr uint8_t kCodePalettes = 0xC0;  // palettes 6 and 7

// Splits a 15-bit colour into three 5-bit parts, the lowest landing in bits 0-7. Full intensity 31
// becomes 255 rather than 248, so 0x7FFF gives 0xFFFFFF.
uint32_t FromWord(unsigned word) {
    auto expand = [](unsigned v) -> uint32_t { return v == 31 ? 255u : 8u * v; };
    return expand(word & 31) | expand((word >> 5) & 31) << 8 | expand((word >> 10) & 31) << 16;
}

void SetPlaceholder(SpritePalettes& p, int palette) {
    p.placeholder = static_cast<uint8_t>(p.placeholder | (1u << palette));
    // Colour 0 is left alone because it is never painted; palette 6 fills entries 25 to 27.
    for (int c = 1; c < 4; ++c) p.colours[static_cast<size_t>(4 * palette + c)] = kPlaceholderColours[static_cast<size_t>(c - 1)];
}

// Pixel value 0-3 of row y (0-15), column x (0-7) of an 8 x 16 sprite.
int SpritePixel(const Bytes& tiles, uint8_t tile, int y, int x) {
    // The tile number's lowest bit is ignored: tiles 4 and 5 both take rows 0-7 from tile 4 and
    // rows 8-15 from tile 5.
    const size_t t = static_cast<size_t>(y < 8 ? (tile & 0xFE) : (tile | 1));
    const size_t row = t * 16 + static_cast<size_t>(y & 7) * 2;
    // A tile beyond the loaded bytes reads as colour 0 and so stays transparent.
    if (row + 1 >= tiles.size()) return 0;
    const int bit = 7 - x;
    // The row's first byte gives the low bit of the colour and the second the high bit; bit 7 is
    // the leftmost pixel.
    return ((tiles[row] >> bit) & 1) | (((tiles[row + 1] >> bit) & 1) << 1);
}

}  // namespace

SpritePalettes StandardSpritePalettes(const GameData& game) {
    const SpriteTables& t = SpriteTablesFor(game.Game());
    const RomReader rom(game.Image());
    SpritePalettes p;
    // Six palettes of 4 words fill entries 0-23; the two placeholders below take the rest.
    for (int c = 0; c < 24; ++c) p.colours[static_cast<size_t>(c)] = FromWord(rom.Word(t.paletteBank, t.standardPalettes + 2 * c));
    SetPlaceholder(p, 6);
    SetPlaceholder(p, 7);
    return p;
}

SpritePalettes AreaSpritePalettes(const GameData& game, int paletteSet) {
    // The palette load runs on a separate model over the same image, so the palette memory of the
    // game passed in stays as it was.
    GameData loaded;
    loaded.Attach(game.Image());
    loaded.LoadPalette(paletteSet);
    const Bytes& ram = loaded.Memory().paletteRam;
    SpritePalettes p;
    for (size_t c = 0; c < 32; ++c)
        p.colours[c] = FromWord(ram[kSpritePaletteRam + 2 * c] | ram[kSpritePaletteRam + 2 * c + 1] << 8);
    // Bits 8-15 of this mask stand for sprite palettes 0-7, so palette 6 is tested as bit 14.
    // Palettes 0-5 keep what the load left even when no set writes them.
    const uint16_t written = game.PalettesWrittenBy(kSharedPaletteSetA) | game.PalettesWrittenBy(kSharedPaletteSetB) |
                             game.PalettesWrittenBy(paletteSet);
    for (int palette = 0; palette < 8; ++palette)
        if (!(written & (1u << (8 + palette))) && ((kCodePalettes >> palette) & 1)) SetPlaceholder(p, palette);
    return p;
}

IndexedSprite DrawObjectFrameIndexed(const ObjectFrame& frame) {
    IndexedSprite picture;
    if (!frame.Drawable()) return picture;
    picture.top = frame.Top();
    picture.left = frame.Left();
    picture.pixels = IndexedImage(frame.Width(), frame.Height(), 0);
    for (auto s = frame.sprites.rbegin(); s != frame.sprites.rend(); ++s) {
        const Bytes& tiles = s->Bank() ? frame.commonTiles : frame.tiles;
        const int palette = s->Palette();
        // Offsets are taken from the box's corner and pixels are written without clipping, so the
        // frame's box must enclose each sprite's full 8 x 16 area.
        const int oy = s->top - picture.top;
        const int ox = s->left - picture.left;
        for (int y = 0; y < 16; ++y) {
            // Flipping mirrors all 16 rows, which also swaps the two tiles: row 0 then reads row
            // 15, in the lower tile.
            const int sy = s->FlipY() ? 15 - y : y;
            uint8_t* row = picture.pixels.Row(oy + y) + ox;
            for (int x = 0; x < 8; ++x) {
                const int c = SpritePixel(tiles, s->tile, sy, s->FlipX() ? 7 - x : x);
                // Colour 0 must not be written, or it would erase sprites already painted below.
                // Palette 7 colour 3 gives 31, the last palette entry.
                if (c != 0) row[x] = static_cast<uint8_t>(4 * palette + c);
            }
        }
    }
    return picture;
}

SpritePicture DrawObjectFrame(const ObjectFrame& frame, const SpritePalettes& palettes) {
    const IndexedSprite indexed = DrawObjectFrameIndexed(frame);
    SpritePicture picture;
    picture.top = indexed.top;
    picture.left = indexed.left;
    picture.pixels = RgbImage(indexed.pixels.Width(), indexed.pixels.Height(), 0u);
    // This goes by the sprite list rather than the painted pixels, so a sprite wholly hidden
    // behind others still sets the flag.
    for (const FrameSprite& s : frame.sprites)
        if (palettes.placeholder & (1u << s.Palette())) picture.placeholder = true;
    for (int y = 0; y < indexed.pixels.Height(); ++y)
        for (int x = 0; x < indexed.pixels.Width(); ++x)
            if (const uint8_t c = indexed.pixels.At(x, y); c != 0) picture.pixels.At(x, y) = palettes.colours[c] | kOpaque;
    return picture;
}

ObjectSpriteBook::ObjectSpriteBook(const Bytes& image) { game_.Attach(image); }

// The caller must hold mutex_. Picture and Indexed use this instead of Frame because a std::mutex
// cannot be locked twice by one thread.
const ObjectFrame& ObjectSpriteBook::FrameLocked(SpriteKind kind, int id, int subid) {
    auto& slot = frames_[Key{static_cast<int>(kind), id & 0xFF, subid & 0xFF}];
    // A slot stays null until its frame is complete, so if reading throws, the next call tries
    // again.
    if (!slot) slot = std::make_unique<ObjectFrame>(ReadObjectFrame(game_, kind, id, subid));
    return *slot;
}

// Needs mutex_ held as well; -1 selects the standard table, and other keys load that palette set.
const SpritePalettes& ObjectSpriteBook::PalettesLocked(int paletteSet) {
    auto& slot = palettes_[paletteSet];
    if (!slot)
        slot = std::make_unique<SpritePalettes>(paletteSet == kStandardSpritePalettes
                                                    ? StandardSpritePalettes(game_)
                                                    : AreaSpritePalettes(game_, paletteSet));
    return *slot;
}

// The lock covers only the look-up and the making. The reference outlives it because entries are
// neither replaced nor erased.
const ObjectFrame& ObjectSpriteBook::Frame(SpriteKind kind, int id, int subid) {
    std::lock_guard<std::mutex> lock(mutex_);
    return FrameLocked(kind, id, subid);
}

const SpritePalettes& ObjectSpriteBook::Palettes(int paletteSet) {
    std::lock_guard<std::mutex> lock(mutex_);
    return PalettesLocked(paletteSet);
}

const IndexedSprite& ObjectSpriteBook::Indexed(SpriteKind kind, int id, int subid) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& slot = indexed_[Key{static_cast<int>(kind), id & 0xFF, subid & 0xFF}];
    // FrameLocked may insert into frames_, a different map, and std::map insertions move no
    // entries, so slot stays valid.
    if (!slot) slot = std::make_unique<IndexedSprite>(DrawObjectFrameIndexed(FrameLocked(kind, id, subid)));
    return *slot;
}

const SpritePicture& ObjectSpriteBook::Picture(SpriteKind kind, int id, int subid, int paletteSet) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The palette set is part of the key, so each set gets its own picture while all of them reuse
    // one cached frame.
    auto& slot = pictures_[std::make_tuple(static_cast<int>(kind), id & 0xFF, subid & 0xFF, paletteSet)];
    if (!slot)
        slot = std::make_unique<SpritePicture>(DrawObjectFrame(FrameLocked(kind, id, subid), PalettesLocked(paletteSet)));
    return *slot;
}

}  // namespace quillot

#pragma once
// Pictures of objects' first frames in a set of sprite palettes, and the
// book that makes each picture once per cartridge and palette set.
// A picture's pixels are RgbImage colours with bits 24-31 the opacity:
// 0xFF where a sprite colour 1-3 lies, 0 (transparent) elsewhere.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "model/GameData.h"
#include "model/Picture.h"
#include "model/objects/ObjectFrame.h"

namespace quillot {

constexpr uint32_t kOpaque = 0xFF000000u;
// Sprite palettes 6 and 7 when nothing the tables show writes them.
constexpr std::array<uint32_t, 3> kPlaceholderColours{0xE8E8E8, 0x909090, 0x303030};
// The palette key of the standard palettes (0-5, placeholders for 6-7).
constexpr int kStandardSpritePalettes = -1;

struct SpritePalettes {
    std::array<uint32_t, 32> colours{};  // 8 palettes x 4, RgbImage form; colour 0 unused
    uint8_t placeholder = 0;             // bit p: palette p is the placeholder
};

// Palettes 0-5 from the standard table, 6-7 the placeholder.
SpritePalettes StandardSpritePalettes(const GameData& game);
// Palette RAM palettes 8-15 as a normal load of the palette set leaves them
// (the two shared sets underneath); 6-7 the placeholder unless a set writes them.
SpritePalettes AreaSpritePalettes(const GameData& game, int paletteSet);

struct SpritePicture {
    RgbImage pixels;    // the box of the frame, empty when not drawable
    int top = 0;        // its top-left pixel relative to the object's centre
    int left = 0;
    bool placeholder = false;  // a sprite took a placeholder palette
};

// The frame's sprites painted last to first, so the first lies on top.
SpritePicture DrawObjectFrame(const ObjectFrame& frame, const SpritePalettes& palettes);

// The same as colour numbers: 4 x palette + colour (1-3), 0 transparent;
// any palette set colours it by table look-up.
struct IndexedSprite {
    IndexedImage pixels;
    int top = 0;
    int left = 0;
};
IndexedSprite DrawObjectFrameIndexed(const ObjectFrame& frame);

// Frames and pictures of one cartridge, each made once. Safe to share
// between threads; references stay valid for the book's life.
class ObjectSpriteBook {
public:
    // The image is read through a model of the book's own (not copied: it must outlive the book).
    explicit ObjectSpriteBook(const Bytes& image);

    const ObjectFrame& Frame(SpriteKind kind, int id, int subid);
    // paletteSet: an area's palette set, or kStandardSpritePalettes.
    const SpritePicture& Picture(SpriteKind kind, int id, int subid, int paletteSet);
    const SpritePalettes& Palettes(int paletteSet);
    // The frame's colour numbers, for drawing in many palette sets.
    const IndexedSprite& Indexed(SpriteKind kind, int id, int subid);

private:
    using Key = std::tuple<int, int, int>;
    const ObjectFrame& FrameLocked(SpriteKind kind, int id, int subid);
    const SpritePalettes& PalettesLocked(int paletteSet);

    GameData game_;
    std::mutex mutex_;
    std::map<Key, std::unique_ptr<ObjectFrame>> frames_;
    std::map<int, std::unique_ptr<SpritePalettes>> palettes_;
    std::map<std::tuple<int, int, int, int>, std::unique_ptr<SpritePicture>> pictures_;
    std::map<Key, std::unique_ptr<IndexedSprite>> indexed_;
};

}  // namespace quillot

#pragma once
// The first frame of a room's object as the game shows it once the room has
// loaded: the object's data record (with its per-subid sub-table), its
// default animation, the sprite frame that animation starts on, and the
// tiles those sprites take, from the object's own graphics header (and the
// headers chained after it) or from the common sprites of video RAM bank 1.
// When the tables cannot give a picture, the frame says why. Every read is
// bounded: outside the image reads 0xFF, sub-table walks and header chains
// have limits.

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace quillot {

enum class SpriteKind { Interaction, Enemy, Part, ItemDrop, Treasure };

// "interaction", "enemy", "part", "item_drop", "treasure".
const char* SpriteKindName(SpriteKind kind);

// One 8 x 16 sprite of a frame.
struct FrameSprite {
    int top = 0;   // top-left corner relative to the object's centre
    int left = 0;
    uint8_t tile = 0;   // slot-relative (object's tile base added); top tile & FE, bottom | 01
    uint8_t flags = 0;  // the object's flags XOR the frame's
    int Palette() const { return flags & 7; }
    int Bank() const { return (flags >> 3) & 1; }
    bool FlipX() const { return (flags & 0x20) != 0; }
    bool FlipY() const { return (flags & 0x40) != 0; }
    bool Behind() const { return (flags & 0x80) != 0; }
    uint8_t TopTile() const { return tile & 0xFE; }
    uint8_t BottomTile() const { return tile | 0x01; }
};

// What the object's record gives (after the sub-table walk).
struct ObjectRecord {
    uint8_t gfx = 0;
    uint8_t base = 0;
    uint8_t flags = 0;
    uint8_t animation = 0;
    uint16_t address = 0;  // of the record used, bank 3F
};

struct ObjectFrame {
    SpriteKind kind = SpriteKind::Interaction;
    uint8_t id = 0;
    uint8_t subid = 0;
    // The object drawn for it: a treasure is interaction 60, an item drop part 01.
    SpriteKind drawnKind = SpriteKind::Interaction;
    uint8_t drawnId = 0;
    uint8_t drawnSubid = 0;
    ObjectRecord record;
    uint16_t frameAddress = 0;  // the sprite count byte, in the kind's frame bank
    uint8_t frameBank = 0;
    uint8_t tableBank = 0;         // of the kind's animation and frame pointer tables
    uint16_t animationRecord = 0;  // the animation's first record, in tableBank
    std::vector<FrameSprite> sprites;  // first sprite on top
    // Empty when drawable; else the reason the tables give no picture.
    std::string reason;
    Bytes tiles;        // 16 bytes per tile: 32 per header of the chain, slot-relative
    Bytes commonTiles;  // video RAM bank 1 from 1:8000, when a sprite uses it
    int headers = 0;    // headers of the chain decoded into `tiles`

    bool Drawable() const { return reason.empty(); }
    // The box around the sprites, relative to the object's centre.
    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
};

// Reasons, in the words the listings use.
extern const char kNoGraphics[];      // "no graphics of its own"
extern const char kEmptyFrame[];      // "empty frame"
extern const char kBorrowedTiles[];   // "tiles another object loads"
extern const char kBelowSlot[];       // "tiles below its slot"
extern const char kCommonWithOwn[];   // "common sprites with graphics of its own"
extern const char kEmptyChest[];      // "empty chest"
extern const char kInvisibleDrops[];  // "invisible item drop producer"
extern const char kUnknownTreasure[];  // "treasure without a record"
extern const char kUnknownId[];       // "id beyond the kind's tables"

// The object's data record: sub-tables walked by subid as the engine does.
// Item drops read part 01 with the item's entry of the item drop table.
ObjectRecord ReadObjectRecord(const GameData& game, SpriteKind kind, int id, int subid);
// The whole chain for (kind, id, subid). A treasure is named by its treasure
// id and subid; an item drop by id 59 and the item as subid. A Seasons enemy
// 59 is its item drop.
ObjectFrame ReadObjectFrame(const GameData& game, SpriteKind kind, int id, int subid);

// The 32 tiles one object graphics header loads (512 bytes).
Bytes DecodeObjectGfxHeader(const GameData& game, int header);
// Video RAM bank 1 as the common sprites leave it (8 KiB, from 1:8000).
Bytes DecodeCommonSprites(const GameData& game);

}  // namespace quillot

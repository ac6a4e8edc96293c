#pragma once
// What the model should draw for an object of a synthetic cartridge, worked
// out from the sprites description alone (records by subid, animations,
// frames, raw tiles, palettes), without the model's readers and decoders.

#include <cstdint>
#include <optional>

#include "model/Picture.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::cart {

enum class OracleKind { Interaction, Enemy, Part, ItemDrop, Treasure };

struct ExpectedSprite {
    int top = 0, left = 0;
    uint8_t tile = 0, flags = 0;
};

struct ExpectedObject {
    std::vector<ExpectedSprite> sprites;  // first on top
    RgbImage picture;                     // opacity in bits 24-31, standard palettes
    int top = 0, left = 0;
};

// Nothing when the description leaves the object undrawable (no graphics
// of its own with tiles of bank 0, a frame without sprites, tiles past the
// chain, an empty chest).
std::optional<ExpectedObject> ExpectedObjectSprite(const CartridgeDescription& desc, OracleKind kind, int id,
                                                   int subid);

}  // namespace quillot::cart

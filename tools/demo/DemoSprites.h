#pragma once
// The demo cartridge's objects as the game would draw them: a villager, a
// traveller, four enemies, an orb, rupees, hearts, a level token and a key,
// each a 16 x 16 picture (the orb 8 x 16) in the standard sprite palettes.

#include <array>

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::demo {

cart::SpritesDesc MakeDemoSprites();
// Sprite palettes 0-5, which palette set 15 also loads, as the games' does.
std::array<cart::SpritePaletteDesc, 6> DemoSpritePalettes();
// The treasure display object's graphics index of each demo treasure kind.
constexpr uint8_t kRupeeGraphics = 1;
constexpr uint8_t kLevelGraphics = 2;
constexpr uint8_t kKeyGraphics = 3;

}  // namespace quillot::demo

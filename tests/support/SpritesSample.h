#pragma once
// Objects with sprites for either game on top of the sample contents:
// plain records and sub-tables of interactions and enemies (the enemy
// big-endian form), parts, graphics headers in all four stream formats with
// a chain and a chain cut short, animations that loop, frames with flips,
// every palette (6 and 7 take the placeholder), the common sprites and the
// item drop table, and chest treasures drawn as interaction 60.

#include <vector>

#include "tests/cartbuilder/CartridgeDescription.h"
#include "tests/cartbuilder/SpritesOracle.h"

namespace quillot::test {

cart::SpritesDesc SampleSprites(GameId game);
// SampleSprites, the common sprites and two treasures (graphics index 03 and
// one past interaction 60's sub-table) added to a description with contents.
void AddSampleSprites(cart::CartridgeDescription& desc);
// The sample contents cartridge with AddSampleSprites.
cart::CartridgeDescription SampleSpritesCartridge(GameId game);

struct SpriteCase {
    cart::OracleKind kind;
    int id;
    int subid;
    const char* what;  // the case it stands for
};
// Every object the sample describes, drawable or not, with what it shows.
std::vector<SpriteCase> SampleSpriteCases();

}  // namespace quillot::test

#pragma once
// Unit tests set up the model's memory by hand to check one step of the
// engine at a time (tile decoding from video RAM, the metatile table in
// work RAM, palette conversion). After such a change the derived caches are
// dropped, as a load would drop them.

#include "model/GameData.h"

namespace quillot {

class GameDataTestAccess {
public:
    static EngineMemory& Memory(GameData& game) { return game.memory_; }
    static IndexedImage& RoomLayout(GameData& game) { return game.roomLayout_; }
    static MemoryCursor RamAt(GameData& game, unsigned bank, int64_t address) {
        return game.RamAt(bank, address);
    }
    static LoadedNumbers& Loaded(GameData& game) { return game.loaded_; }
    // Colours as if converted from the loaded palette.
    static void SetColours(GameData& game, const RgbPalette& colours) {
        game.rgbPalette_ = colours;
        game.coloursMadeAt_ = game.generations_.paletteRam;
    }
    static void DropTileCache(GameData& game) { game.tilesMadeAt_ = 0; }
    static void DropMetatileCache(GameData& game) { game.metatilesMadeAt_ = MemoryGenerations{}; }
    static void DropCaches(GameData& game) {
        DropTileCache(game);
        DropMetatileCache(game);
        game.coloursMadeAt_ = 0;
    }
};

}  // namespace quillot

#pragma once
// The demo cartridge: an Ages image whose every plane shows something a
// person recognises, for newcomers without a cartridge of their own, for
// the export and view tests and for the benchmarks.

#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::demo {

cart::CartridgeDescription MakeDemoDescription();

// Tile data for video RAM bank `bank` at `address`, stored as `mode` packs it.
cart::GfxTransfer Transfer(cart::GfxMode mode, int bank, int address, Bytes data);

// Areas of the demo, by what they show.
enum DemoArea : uint8_t {
    kField, kLake, kTown, kPastField, kPastLake, kPastTown, kSea, kDungeon, kDeepDungeon, kTreasure,
    kDeepTreasure, kDeepSea
};

}  // namespace quillot::demo

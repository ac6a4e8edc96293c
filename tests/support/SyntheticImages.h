#pragma once
// Small hand-made cartridge images for tests that need a game id but no
// real content: the title in the header, a ROM size byte naming the
// smallest cartridge that holds the bytes, both checksums, and zero bytes
// elsewhere.

#include <string>

#include "model/GameConstants.h"
#include "model/MemoryCursor.h"

namespace quillot::test {

// Long enough for every table of both games (they end in bank 0x18), and
// a cartridge's size.
constexpr size_t kSizeWithAllTables = 0x80000;

// `size` bytes with the game's title at 0x134 (nothing there for Unknown).
Bytes TitledImage(GameId game, size_t size = 0x14000);
// Same, with an arbitrary title text.
Bytes ImageTitled(const std::string& title, size_t size = 0x14000);

// Writes `bytes` to `path`.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace quillot::test

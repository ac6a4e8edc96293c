#pragma once
// Lays out a CartridgeDescription as a complete cartridge image: every table of the
// game at its fixed banked address, every list, stream and dictionary in
// free space, the header title at 0x134.

#include <string>
#include <vector>

#include "tests/cartbuilder/BankImage.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::cart {

struct BuildResult {
    Bytes image;
    std::string error;                  // empty on success
    std::vector<Placement> placements;  // what went where, for inspection
    bool Ok() const { return error.empty(); }
};

BuildResult BuildCartridge(const CartridgeDescription& desc);

// Writes the header checksum and the global checksum of `image` again, for
// a built image changed afterwards that should still read as unmodified.
void SealChecksums(Bytes& image);

// The layout the builder and the expectations share: a room's cells padded
// with metatile 0 to 80 or 176, and a tileset's 256 metatiles.
Bytes RoomCells(const LayoutGroupDesc& group, int room);
std::vector<Metatile> TilesetMetatiles(const TilesetDesc& tileset);

}  // namespace quillot::cart

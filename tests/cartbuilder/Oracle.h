#pragma once
// What the model should show for a cartridge built from a CartridgeDescription,
// composed straight from the description's uncompressed data: no stream decoding,
// no table reading. Tests compare the model's pictures with these.

#include <array>
#include <map>
#include <vector>

#include "model/Picture.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::cart {

// Video RAM after loading three graphics sets (16 384 bytes, bank 1 at 0x2000).
Bytes ExpectedVram(const CartridgeDescription& desc, int primary, int secondary, int animation);
// The 1 024 tiles of a video RAM image, colours 0-3.
std::vector<IndexedImage> ExpectedTiles(const Bytes& vram);
// Palette RAM after a normal load of `paletteSet` (sets 14 and 15 first).
Bytes ExpectedPaletteRam(const CartridgeDescription& desc, int paletteSet);
// The 64-colour palette: 0-31 converted from palette RAM, 32-63 black.
std::vector<uint8_t> ExpectedRgbPalette(const Bytes& paletteRam);

// The record an area resolves to in a season (Seasons areas may have four).
AreaRecordDesc ExpectedAreaRecord(const CartridgeDescription& desc, int area, int season);
// The tileset key the engine loads for a record: the number, plus 0x100
// when Ages turns palette 6 into palette 0 in metatiles 64-127.
int ExpectedTilesetKey(GameId game, const AreaRecordDesc& record);
std::vector<Metatile> ExpectedMetatileTable(const CartridgeDescription& desc, int tilesetKey);
// 256 metatile pictures of 16 x 16 drawn from tiles with the attributes.
std::vector<IndexedImage> ExpectedMetatiles(const std::vector<Metatile>& table,
                                            const std::vector<IndexedImage>& tiles);

struct ExpectedRoom {
    int roomGroup = 0;
    int floor = -1;
    int room = 0;
    int area = 0;
    int season = 0;
    AreaRecordDesc record;
    bool large = false;
    Bytes cells;  // 80 or 176 metatile numbers
    Bytes vram;
    Bytes paletteRam;
    IndexedImage picture;  // 160 x 128 or 240 x 176
};

// Everything SelectRoom(x, y, plane, addTwo, seasonOverride, true) should
// leave behind, for an Ages or a Seasons description. Keeps the graphics it
// composed for each area record, as rooms of one area share them.
class RoomOracle {
public:
    explicit RoomOracle(const CartridgeDescription& desc) : desc_(desc) {}
    ExpectedRoom Expect(int x, int y, int plane, bool addTwo, int seasonOverride);

private:
    struct Graphics {
        Bytes vram, paletteRam;
        std::vector<IndexedImage> metatiles;
    };
    const Graphics& GraphicsFor(const AreaRecordDesc& record);
    const CartridgeDescription& desc_;
    std::map<std::vector<uint8_t>, Graphics> graphics_;
};

// The plane list's mapping, as the engine's users know it.
int ExpectedPlaneCount(GameId game);
void ExpectedPlane(GameId game, int plane, int& roomGroup, int& floor);
int ExpectedRoomNumber(const CartridgeDescription& desc, int x, int y, int floor);

}  // namespace quillot::cart

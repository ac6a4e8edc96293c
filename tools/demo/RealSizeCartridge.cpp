#include "tools/demo/RealSizeCartridge.h"

#include <algorithm>
#include <cstdint>

#include "tools/demo/DemoCartridge.h"
#include "tools/demo/DemoOverworld.h"
#include "tools/demo/DemoTiles.h"

namespace quillot::demo {
namespace {

using cart::GfxMode;
using cart::GfxTransfer;
using cart::Palette;
using cart::PaletteTransfer;

// Set numbers after the demo's own.
constexpr int kFirstPrimary = 2, kPrimaries = 8;
constexpr int kFirstSecondary = 3, kSecondaries = 16;
constexpr int kFirstPalette = 16, kPalettes = 32;
constexpr int kFirstTileset = 3, kTilesets = 24;

uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A tile with its rows turned down by `rows` and its pixels right by `columns`.
void Shift(uint8_t* tile, int rows, int columns) {
    uint8_t turned[16];
    for (int r = 0; r < 8; ++r)
        for (int plane = 0; plane < 2; ++plane) {
            const uint8_t b = tile[2 * ((r + 8 - rows) % 8) + plane];
            turned[2 * r + plane] = static_cast<uint8_t>(columns == 0 ? b : (b >> columns) | (b << (8 - columns)));
        }
    std::copy(turned, turned + 16, tile);
}

// `count` tiles cut from `art` with shifts that depend on `salt`: graphics
// that compress about as well as drawn ones.
Bytes Filler(const Bytes& art, int count, int salt) {
    const int artTiles = static_cast<int>(art.size() / 16);
    Bytes out;
    for (int n = 0; n < count; ++n) {
        const uint32_t h = Mix(static_cast<uint32_t>(n), static_cast<uint32_t>(salt));
        uint8_t tile[16];
        std::copy_n(art.begin() + 16 * static_cast<int>(h % static_cast<uint32_t>(artTiles)), 16, tile);
        Shift(tile, static_cast<int>((h >> 8) % 8), static_cast<int>((h >> 12) % 8));
        out.insert(out.end(), tile, tile + 16);
    }
    return out;
}

// The drawn tiles, with colours 1 and 2 swapped in odd sets.
Bytes Varied(Bytes art, int set) {
    if (set % 2 == 1)
        for (size_t i = 0; i + 1 < art.size(); i += 2) {
            const uint8_t low = art[i], high = art[i + 1];
            // Colour 1 is (low 1, high 0), colour 2 (low 0, high 1).
            const uint8_t one = static_cast<uint8_t>(low & ~high), two = static_cast<uint8_t>(high & ~low);
            art[i] = static_cast<uint8_t>((low & high) | two);
            art[i + 1] = static_cast<uint8_t>((low & high) | one);
        }
    return art;
}

// Primary sets fill bank 0 from 0x8000 to 0x97FF: filler, the font, the
// terrain and more filler after it.
void AddPrimaries(cart::CartridgeDescription& desc) {
    const Bytes land = LandTiles();
    for (int k = 0; k < kPrimaries; ++k) {
        const GfxMode lz = k % 2 ? GfxMode::LongLz : GfxMode::ShortLz;
        Bytes terrain = Varied(land, k);
        const Bytes more = Filler(land, 128 - static_cast<int>(terrain.size() / 16), 100 + k);
        terrain.insert(terrain.end(), more.begin(), more.end());
        desc.primaryGfx[kFirstPrimary + k] = {Transfer(lz, 0, 0x8000, Filler(land, 128, k)),
                                              Transfer(GfxMode::Mask, 0, 0x8800, CommonTiles()),
                                              Transfer(GfxMode::LongLz, 0, 0x9000, terrain)};
    }
}

// Secondary sets fill bank 1 from 0x8000 to 0x97FF, the buildings at 0x9000.
void AddSecondaries(cart::CartridgeDescription& desc) {
    const Bytes town = TownTiles();
    for (int k = 0; k < kSecondaries; ++k) {
        Bytes buildings = Varied(town, k);
        const Bytes more = Filler(town, 128 - static_cast<int>(buildings.size() / 16), 200 + k);
        buildings.insert(buildings.end(), more.begin(), more.end());
        desc.secondaryGfx[kFirstSecondary + k] = {
            Transfer(k % 2 ? GfxMode::Mask : GfxMode::ShortLz, 1, 0x8000, Filler(town, 128, 300 + k)),
            Transfer(GfxMode::LongLz, 1, 0x9000, buildings)};
    }
}

constexpr uint16_t C(int r, int g, int b) {
    return static_cast<uint16_t>(std::clamp(r, 0, 31) | (std::clamp(g, 0, 31) << 5) | (std::clamp(b, 0, 31) << 10));
}

// Palettes 0-5 of an outdoor look (grass, flowers, trees, water, earth,
// roofs), tinted differently in every set.
void AddPalettes(cart::CartridgeDescription& desc) {
    for (int k = 0; k < kPalettes; ++k) {
        const int r = static_cast<int>(Mix(static_cast<uint32_t>(k), 1) % 11) - 5;
        const int g = static_cast<int>(Mix(static_cast<uint32_t>(k), 2) % 11) - 5;
        const int b = static_cast<int>(Mix(static_cast<uint32_t>(k), 3) % 11) - 5;
        const auto T = [&](int red, int green, int blue) { return C(red + r, green + g, blue + b); };
        const uint16_t ink = C(3, 3, 4);
        desc.paletteSets[kFirstPalette + k] = {PaletteTransfer{0, {
            Palette{T(20, 28, 12), T(12, 22, 8), T(6, 15, 5), ink},
            Palette{C(31, 31, 28), T(12, 22, 8), T(30, 8, 10), ink},
            Palette{T(12, 22, 8), T(9, 20, 6), T(3, 11, 3), ink},
            Palette{T(27, 30, 31), T(10, 18, 30), T(5, 10, 23), T(26, 22, 14)},
            Palette{T(30, 28, 22), T(26, 22, 14), T(17, 12, 7), ink},
            Palette{T(12, 22, 8), T(28, 9, 7), T(18, 4, 4), ink},
        }}};
    }
}

// A metatile seen in a mirror: quarters swapped left for right and flipped.
cart::Metatile Mirror(cart::Metatile m) {
    std::swap(m.tiles[0], m.tiles[1]);
    std::swap(m.tiles[2], m.tiles[3]);
    std::swap(m.attributes[0], m.attributes[1]);
    std::swap(m.attributes[2], m.attributes[3]);
    for (uint8_t& a : m.attributes) a ^= 0x20;
    return m;
}

// The overworld's metatiles, some mirrored, then variants of them up to 256.
void AddTilesets(cart::CartridgeDescription& desc) {
    const std::vector<cart::Metatile> base = LandSheet().Metatiles();
    const uint32_t count = static_cast<uint32_t>(base.size());
    for (int t = 0; t < kTilesets; ++t) {
        std::vector<cart::Metatile> metatiles = base;
        // Mirrored grass, tufts, flowers and paths keep their look's kind;
        // the pictures of several metatiles (houses, signs) stay as drawn.
        for (size_t m = 0; m < 6; ++m)
            if (Mix(static_cast<uint32_t>(m), static_cast<uint32_t>(t)) % 2) metatiles[m] = Mirror(metatiles[m]);
        while (metatiles.size() < 256) {
            const uint32_t h = Mix(static_cast<uint32_t>(metatiles.size()), static_cast<uint32_t>(400 + t));
            cart::Metatile m = base[h % count];
            if (h & 0x100) m = Mirror(m);
            if (h & 0x200)
                for (uint8_t& a : m.attributes) a = static_cast<uint8_t>((a & ~7) | ((a & 7) + 1) % 6);
            metatiles.push_back(m);
        }
        desc.tilesets[kFirstTileset + t] = cart::TilesetDesc{metatiles, t % 2, 1 << (t % 3), {}};
    }
}

cart::AreaRecordDesc Area(int primary, int secondary, int palette, int tileset, int layoutGroup, int animation) {
    cart::AreaRecordDesc r;
    r.primaryGfx = static_cast<uint8_t>(kFirstPrimary + primary % kPrimaries);
    r.secondaryGfx = static_cast<uint8_t>(kFirstSecondary + secondary % kSecondaries);
    r.palette = static_cast<uint8_t>(kFirstPalette + palette % kPalettes);
    r.tileset = static_cast<uint8_t>(kFirstTileset + tileset % kTilesets);
    r.layoutGroup = static_cast<uint8_t>(layoutGroup);
    r.animation = static_cast<uint8_t>(animation);
    return r;
}

void AddAreas(cart::CartridgeDescription& desc) {
    for (int i = 0; i < kPresentAreas; ++i)
        desc.areas[kFirstPresentArea + i].record = Area(i, i * 5, i * 7, i * 11, 0, i % 3 ? 0 : 0xFF);
    for (int j = 0; j < kPastAreas; ++j)
        desc.areas[kFirstPastArea + j].record = Area(j + 3, j * 3 + 1, j * 5 + 2, j * 7 + 5, 1, j % 4 ? 0 : 0xFF);
}

// Areas of a few rooms each, on a grid of `across` x `down` blocks whose
// edges wander, as regions of a real map do.
void AssignAreas(Bytes& roomAreas, int first, int across, int down) {
    roomAreas.assign(256, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t h = Mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y + 16 * first));
            const int bx = std::clamp((x * across + static_cast<int>(h % 5) - 2) / 16, 0, across - 1);
            const int by = std::clamp((y * down + static_cast<int>((h >> 4) % 5) - 2) / 16, 0, down - 1);
            roomAreas[static_cast<size_t>(y * 16 + x)] = static_cast<uint8_t>(first + by * across + bx);
        }
}

}  // namespace

cart::CartridgeDescription MakeRealSizeDescription() {
    cart::CartridgeDescription desc = MakeDemoDescription();
    AddPrimaries(desc);
    AddSecondaries(desc);
    AddPalettes(desc);
    AddTilesets(desc);
    AddAreas(desc);
    AssignAreas(desc.roomAreas[0], kFirstPresentArea, 8, 6);
    AssignAreas(desc.roomAreas[1], kFirstPastArea, 6, 6);
    return desc;
}

}  // namespace quillot::demo

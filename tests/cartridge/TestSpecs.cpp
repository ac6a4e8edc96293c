#include "tests/cartridge/TestSpecs.h"

#include "tests/cartridge/TestData.h"

namespace quillot::cart::testing {
namespace {

GfxTransfer Transfer(GfxMode mode, int bank, int address, Bytes data, bool explicitLengths = false,
                     bool reachBack = false) {
    GfxTransfer t;
    t.lz.reachBack = reachBack;
    t.mode = mode;
    t.vramBank = bank;
    t.vramAddress = static_cast<uint16_t>(address);
    t.data = std::move(data);
    t.lz.explicitLengths = explicitLengths;
    return t;
}

// `count` bytes of `value`, then `rest`: a start that matches what video RAM
// holds before the transfer.
Bytes Prefixed(size_t count, uint8_t value, Bytes rest) {
    rest.insert(rest.begin(), count, value);
    return rest;
}

AnimationFrame Frame(int bank, int address, Bytes data) {
    return AnimationFrame{bank, static_cast<uint16_t>(address), std::move(data)};
}

Palette Colours(uint32_t seed) {
    const Bytes b = RandomBytes(8, seed);
    Palette p;
    for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = static_cast<uint16_t>(b[2 * c] | (b[2 * c + 1] << 8));
    return p;
}

PaletteTransfer Palettes(int first, int count, uint32_t seed) {
    PaletteTransfer t;
    t.firstPalette = first;
    for (int i = 0; i < count; ++i) t.palettes.push_back(Colours(seed + static_cast<uint32_t>(i)));
    return t;
}

TilesetSpec Tileset(uint32_t seed, int dictionary, int entries, int emptyEvery = 0) {
    TilesetSpec t;
    t.dictionary = dictionary;
    t.entries = entries;
    t.options.emptyReferenceEvery = emptyEvery;
    const Bytes tiles = RandomBytes(4 * 256, seed);
    // Attributes use every bit, the ignored ones (4 and 7) included.
    const Bytes attributes = RandomBytes(4 * 256, seed + 1);
    // Tilesets share runs of metatiles, as the game's do.
    const Bytes shared = RandomBytes(4 * 64, 999);
    for (int m = 0; m < 256; ++m) {
        Metatile mt;
        for (int q = 0; q < 4; ++q) {
            mt.tiles[static_cast<size_t>(q)] = m < 64 ? shared[static_cast<size_t>(4 * m + q)] : tiles[static_cast<size_t>(4 * m + q)];
            mt.attributes[static_cast<size_t>(q)] = attributes[static_cast<size_t>(4 * m + q)];
        }
        t.metatiles.push_back(mt);
    }
    return t;
}

AreaRecordSpec Record(int primary, int secondary, int palette, int tileset, int layout, int animation,
                      int flags1 = 0, int flags2 = 0) {
    return AreaRecordSpec{static_cast<uint8_t>(flags1), static_cast<uint8_t>(flags2), static_cast<uint8_t>(secondary),
                          static_cast<uint8_t>(primary), static_cast<uint8_t>(palette), static_cast<uint8_t>(tileset),
                          static_cast<uint8_t>(layout), static_cast<uint8_t>(animation)};
}

// A room of a few values: a border, a floor and a feature, or noise.
Bytes RoomCellsFor(int group, int room, int kind, int width, int height, const Bytes& rows) {
    const uint32_t seed = static_cast<uint32_t>(1000 * group + room);
    switch (kind % 4) {
        case 0: return RandomBytes(static_cast<size_t>(width * height), seed);
        case 1: return RandomBytes(static_cast<size_t>(width * height), seed, 4);
        case 2: {
            Bytes cells(static_cast<size_t>(width * height), static_cast<uint8_t>(room));
            for (int x = 0; x < width; ++x) cells[static_cast<size_t>(x)] = cells[static_cast<size_t>((height - 1) * width + x)] = 0x80;
            cells[static_cast<size_t>(width * 3 + 4)] = static_cast<uint8_t>(0x40 + room % 64);
            return cells;
        }
        default: {  // rows seen in other rooms
            Bytes cells;
            for (int y = 0; y < height; ++y) {
                const size_t at = static_cast<size_t>(width) * static_cast<size_t>((room + 3 * y) % (rows.size() / static_cast<size_t>(width)));
                cells.insert(cells.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                             rows.begin() + static_cast<std::ptrdiff_t>(at + width));
            }
            return cells;
        }
    }
}

LayoutGroupSpec SmallGroup(int group) {
    LayoutGroupSpec g;
    g.small = true;
    const Bytes rows = RandomBytes(10 * 12, 77 + static_cast<uint32_t>(group), 16);
    for (int room = 0; room < 256; room += 2) {
        RoomSpec r;
        r.cells = RoomCellsFor(group, room, room / 2, 10, 8, rows);
        r.mode = static_cast<SmallRoomMode>((room / 2) % 4);
        r.maskOptions.literalsOnly = room % 14 == 0;
        g.rooms[room] = r;
    }
    return g;
}

LayoutGroupSpec LargeGroup(int group, bool givenDictionary) {
    LayoutGroupSpec g;
    g.small = false;
    const Bytes rows = RandomBytes(16 * 20, 88 + static_cast<uint32_t>(group), 32);
    if (givenDictionary) {
        g.dictionary = RandomBytes(kRoomDictionarySize, 55, 32);
        std::copy(rows.begin(), rows.end(), g.dictionary.begin() + 0x800);
    }
    for (int room = 0; room < 256; room += 4) {
        RoomSpec r;
        r.cells = RoomCellsFor(group, room, room / 4, 16, 11, rows);
        r.largeOptions.literalsOnly = room % 36 == 8;
        g.rooms[room] = r;
    }
    // The fixed room lists reach odd room numbers too.
    for (int room : {0xD1, 0xD3, 0xAB, 0xAD, 0xF7, 0xF9, 0xE1, 0xEF, 0xB1, 0xD7, 0x01, 0x17}) {
        RoomSpec r;
        r.cells = RoomCellsFor(group, room, room, 16, 11, rows);
        g.rooms[room] = r;
    }
    return g;
}

}  // namespace

CartridgeSpec MakeTestSpec(GameId game) {
    CartridgeSpec spec;
    spec.game = game;

    // Graphics: every mode, both video RAM banks, a transfer longer than one
    // list entry, and forced explicit lengths.
    // Two back-reference transfers may also copy from video RAM written
    // before them: the cleared start, or the transfer just before.
    spec.primaryGfx[0] = {Transfer(GfxMode::Copy, 0, 0x8800, Bytes(2048, 0x3C)),
                          Transfer(GfxMode::ShortLz, 0, 0x9000, Prefixed(24, 0x3C, StructuredBytes(2024, 102)), false, true),
                          Transfer(GfxMode::Mask, 1, 0x9000, RandomBytes(2048, 103, 6))};
    spec.primaryGfx[1] = {Transfer(GfxMode::LongLz, 0, 0x8800, Prefixed(40, 0x00, StructuredBytes(4056, 104)), false, true),
                          Transfer(GfxMode::ShortLz, 1, 0x8800, StructuredBytes(4096, 105), true)};
    spec.primaryGfx[2] = {Transfer(GfxMode::LongLz, 0, 0x8000, StructuredBytes(6144, 106), true),
                          Transfer(GfxMode::Mask, 1, 0x8800, RandomBytes(4096, 107, 3))};
    // Set 0 is never loaded: if it were, its tiles would show.
    spec.secondaryGfx[0] = {Transfer(GfxMode::Copy, 0, 0x9000, RandomBytes(2048, 108))};
    spec.secondaryGfx[1] = {Transfer(GfxMode::Mask, 1, 0x9400, StructuredBytes(512, 109))};
    spec.secondaryGfx[2] = {Transfer(GfxMode::ShortLz, 0, 0x9200, RandomBytes(256, 110, 2)),
                            Transfer(GfxMode::Copy, 1, 0x8C00, RandomBytes(64, 111))};

    // Animations: frames that overlap (the first must win where they do), a
    // disabled slot, a missing slot, and a slot in video RAM bank 1.
    AnimationSet a0;
    a0.slots[0] = AnimationSlot{true, {Frame(0, 0x9000, RandomBytes(32, 120)), Frame(0, 0x9000, RandomBytes(64, 121)),
                                       Frame(0, 0x9100, RandomBytes(16, 122))}};
    a0.slots[1] = AnimationSlot{false, {Frame(0, 0x9200, RandomBytes(256, 123))}};
    a0.slots[3] = AnimationSlot{true, {Frame(1, 0x8800, RandomBytes(128, 124))}};
    spec.animations[0] = a0;
    AnimationSet a1;
    a1.slots[2] = AnimationSlot{true, {Frame(1, 0x9000, RandomBytes(4096, 125))}};
    spec.animations[1] = a1;

    // Palettes: 14 and 15 lie under every load; the others overlay parts.
    spec.paletteSets[14] = {Palettes(0, 8, 200), Palettes(8, 8, 210)};
    spec.paletteSets[15] = {Palettes(6, 2, 220)};
    spec.paletteSets[0] = {Palettes(0, 4, 230)};
    spec.paletteSets[1] = {Palettes(2, 2, 240), Palettes(5, 1, 245), Palettes(12, 4, 250)};
    spec.paletteSets[2] = {};  // nothing: the shared sets alone
    spec.paletteSets[3] = {Palettes(1, 7, 260)};

    // Dictionaries: two gathered from the tilesets, one given.
    spec.dictionaries.push_back(DictionarySpec{false, RandomBytes(0x1000, 300, 8)});
    spec.tilesets[0] = Tileset(400, 0, 1);
    spec.tilesets[1] = Tileset(410, 1, 2);
    spec.tilesets[2] = Tileset(420, 2, 4, 7);
    spec.tilesets[3] = Tileset(430, 1, 8);

    spec.areas[kPlainArea].record = Record(0, 0, 0, 0, 0, 0xFF);
    spec.areas[1].record = Record(0, 1, 3, 1, 1, 0);
    spec.areas[2].record = Record(0, 1, 0, 0, 0, 0xFF);
    spec.areas[3].record = Record(1, 0, 1, 1, 1, 0);
    spec.areas[kPaletteSixArea].record = Record(2, 2, 2, 3, 2, 1, 0x00, 0x80);
    spec.areas[kNoPaletteSixArea].record = Record(2, 2, 2, 3, 3, 1, 0x00, 0x82);
    spec.areas[6].record = Record(1, 2, 14, 2, 3, 0, 0x10, 0x80);
    if (game != Ages) {
        spec.areas[kSeasonalArea].seasons = std::array<AreaRecordSpec, 4>{
            Record(0, 1, 0, 0, 0, 0xFF), Record(1, 0, 1, 1, 1, 0), Record(2, 2, 3, 2, 0, 1, 0, 0x80),
            Record(0, 2, 14, 3, 1, 0xFF)};
    }

    spec.layoutGroups[0] = SmallGroup(0);
    spec.layoutGroups[1] = SmallGroup(1);
    spec.layoutGroups[2] = LargeGroup(2, false);
    spec.layoutGroups[3] = LargeGroup(3, true);

    // Room groups: overworlds mix areas, dungeons use the large groups.
    const int overworld[] = {kPlainArea, 1, 2, 3, game == Ages ? 6 : kSeasonalArea};
    for (int g = 0; g < 8; ++g) {
        Bytes& areas = spec.roomAreas[static_cast<size_t>(g)];
        areas.resize(256);
        for (int r = 0; r < 256; ++r) {
            const int large[] = {kPaletteSixArea, kNoPaletteSixArea, 6};
            const int area = g < 4 ? overworld[(r / 8 + g) % 5] : large[(r / 4 + g) % 3];
            // Bit 7 is not part of the area number.
            areas[static_cast<size_t>(r)] = static_cast<uint8_t>(area | (r % 5 == 0 ? 0x80 : 0));
        }
    }

    const int floors = game == Ages ? 26 : 22;
    for (int f = 0; f < floors; ++f) {
        std::array<uint8_t, 64> grid{};
        for (int p = 0; p < 64; ++p) grid[static_cast<size_t>(p)] = static_cast<uint8_t>((f * 29 + p * 7) % 256);
        spec.floors.push_back(grid);
    }
    return spec;
}

}  // namespace quillot::cart::testing

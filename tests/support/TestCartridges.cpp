/*
 * Builds the description of a whole cartridge from seeded bytes: graphics, animations, palettes,
 * tilesets, areas, rooms and floors. The helpers make the single pieces, and MakeTestDescription
 * joins them by number, so the indices in an area record must name sets that are filled here.
 * Pieces get different seeds to keep their bytes apart, with the shared metatiles as the
 * deliberate exception. The game decides whether there is a seasonal area and how many floors
 * there are.
 */
#include "tests/support/TestCartridges.h"

#include "tests/support/TestData.h"

namespace quillot::test {
namespace {

using namespace cart;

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
    return AnimationFrame{bank, static_cast<uint16_t>(address), std::move(data), std::nullopt};
}

Palette Colours(uint32_t seed) {
    // Two bytes make a colour, low byte first. Nothing masks bit 15, so a colour may use all 16
    // bits.
    const Bytes b = RandomBytes(8, seed);
    Palette p;
    for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = static_cast<uint16_t>(b[2 * c] | (b[2 * c + 1] << 8));
    return p;
}

PaletteTransfer Palettes(int first, int count, uint32_t seed) {
    PaletteTransfer t;
    t.firstPalette = first;
    // Palette i takes seed + i, so a call uses up as many seeds as palettes: Palettes(0, 8, 200)
    // takes 200 to 207, and the next call starts at 210.
    for (int i = 0; i < count; ++i) t.palettes.push_back(Colours(seed + static_cast<uint32_t>(i)));
    return t;
}

TilesetDesc Tileset(uint32_t seed, int dictionary, int entries, int emptyEvery = 0) {
    TilesetDesc t;
    t.dictionary = dictionary;
    t.entries = entries;
    t.options.emptyReferenceEvery = emptyEvery;
    const Bytes tiles = RandomBytes(4 * 256, seed);
    // Attributes use every bit, the ignored ones (4 and 7) included.
    const Bytes attributes = RandomBytes(4 * 256, seed + 1);
    // Tilesets share runs of metatiles, as the game's do.
    const Bytes shared = RandomBytes(4 * 64, 999);
    // The first 64 metatiles take their tile numbers from the shared run, the same for each
    // tileset built here because its seed is fixed at 999. Their attributes still differ by seed.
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

// Primary comes before secondary in the arguments, but the record stores flags1, flags2,
// secondary, primary; the braces must keep that order.
AreaRecordDesc Record(int primary, int secondary, int palette, int tileset, int layout, int animation,
                      int flags1 = 0, int flags2 = 0) {
    return AreaRecordDesc{static_cast<uint8_t>(flags1), static_cast<uint8_t>(flags2), static_cast<uint8_t>(secondary),
                          static_cast<uint8_t>(primary), static_cast<uint8_t>(palette), static_cast<uint8_t>(tileset),
                          static_cast<uint8_t>(layout), static_cast<uint8_t>(animation)};
}

// A room of a few values: a border, a floor and a feature, or noise.
Bytes RoomCellsFor(int group, int room, int kind, int width, int height, const Bytes& rows) {
    // Room numbers stay below 256, so no two groups share a seed.
    const uint32_t seed = static_cast<uint32_t>(1000 * group + room);
    switch (kind % 4) {
        case 0: return RandomBytes(static_cast<size_t>(width * height), seed);
        case 1: return RandomBytes(static_cast<size_t>(width * height), seed, 4);
        case 2: {
            // The border is the top and bottom row only. Room 4 of a small group has a floor of
            // 0x04 and the feature 0x44 in row 3, column 4, which is cell 34.
            Bytes cells(static_cast<size_t>(width * height), static_cast<uint8_t>(room));
            for (int x = 0; x < width; ++x) cells[static_cast<size_t>(x)] = cells[static_cast<size_t>((height - 1) * width + x)] = 0x80;
            cells[static_cast<size_t>(width * 3 + 4)] = static_cast<uint8_t>(0x40 + room % 64);
            return cells;
        }
        default: {  // rows seen in other rooms
            Bytes cells;
            for (int y = 0; y < height; ++y) {
                // Moves three source rows on for each row of the room and wraps at the end. With
                // 12 rows of 10 cells, room 6 takes rows 6, 9, 0, 3 and then 6 again. The source
                // must hold at least one full row, or the remainder would divide by zero.
                const size_t at = static_cast<size_t>(width) * static_cast<size_t>((room + 3 * y) % (rows.size() / static_cast<size_t>(width)));
                cells.insert(cells.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                             rows.begin() + static_cast<std::ptrdiff_t>(at + width));
            }
            return cells;
        }
    }
}

LayoutGroupDesc SmallGroup(int group) {
    LayoutGroupDesc g;
    g.small = true;
    const Bytes rows = RandomBytes(10 * 12, 77 + static_cast<uint32_t>(group), 16);
    for (int room = 0; room < 256; room += 2) {
        RoomDesc r;
        r.cells = RoomCellsFor(group, room, room / 2, 10, 8, rows);
        // Contents and mode both follow room / 2 modulo 4, so a mode goes with one kind of
        // contents: mode 0 with noise, mode 3 with the shared rows.
        r.mode = static_cast<SmallRoomMode>((room / 2) % 4);
        // Takes one in seven of the rooms made here. As 7 is odd, these run through all the modes:
        // rooms 0, 14, 28 and 42 have modes 0, 3, 2 and 1.
        r.maskOptions.literalsOnly = room % 14 == 0;
        g.rooms[room] = r;
    }
    return g;
}

LayoutGroupDesc LargeGroup(int group, bool givenDictionary) {
    LayoutGroupDesc g;
    g.small = false;
    const Bytes rows = RandomBytes(16 * 20, 88 + static_cast<uint32_t>(group), 32);
    if (givenDictionary) {
        // The shared rows are laid over the dictionary at 0x800, so the rooms built from them have
        // matches there. They are 320 bytes, and the dictionary must be long enough to take them.
        g.dictionary = RandomBytes(kRoomDictionarySize, 55, 32);
        std::copy(rows.begin(), rows.end(), g.dictionary.begin() + 0x800);
    }
    for (int room = 0; room < 256; room += 4) {
        RoomDesc r;
        r.cells = RoomCellsFor(group, room, room / 4, 16, 11, rows);
        // The first four are rooms 8, 44, 80 and 116, of kinds 2, 3, 0 and 1, so each kind also
        // occurs as literals only.
        r.largeOptions.literalsOnly = room % 36 == 8;
        g.rooms[room] = r;
    }
    // The fixed room lists reach odd room numbers too.
    for (int room : {0xD1, 0xD3, 0xAB, 0xAD, 0xF7, 0xF9, 0xE1, 0xEF, 0xB1, 0xD7, 0x01, 0x17}) {
        // Odd numbers never meet the multiples of 4 above, so nothing is overwritten. Their kind
        // is 1 or 3: few values or shared rows.
        RoomDesc r;
        r.cells = RoomCellsFor(group, room, room, 16, 11, rows);
        g.rooms[room] = r;
    }
    return g;
}

}  // namespace

cart::CartridgeDescription MakeTestDescription(GameId game) {
    CartridgeDescription desc;
    desc.game = game;

    // Graphics: every mode, both video RAM banks, a transfer longer than one
    // list entry, and forced explicit lengths.
    // Two back-reference transfers may also copy from video RAM written
    // before them: the cleared start, or the transfer just before.
    desc.primaryGfx[0] = {Transfer(GfxMode::Copy, 0, 0x8800, Bytes(2048, 0x3C)),
                          Transfer(GfxMode::ShortLz, 0, 0x9000, Prefixed(24, 0x3C, StructuredBytes(2024, 102)), false, true),
                          Transfer(GfxMode::Mask, 1, 0x9000, RandomBytes(2048, 103, 6))};
    desc.primaryGfx[1] = {Transfer(GfxMode::LongLz, 0, 0x8800, Prefixed(40, 0x00, StructuredBytes(4056, 104)), false, true),
                          Transfer(GfxMode::ShortLz, 1, 0x8800, StructuredBytes(4096, 105), true)};
    desc.primaryGfx[2] = {Transfer(GfxMode::LongLz, 0, 0x8000, StructuredBytes(6144, 106), true),
                          Transfer(GfxMode::Mask, 1, 0x8800, RandomBytes(4096, 107, 3))};
    // Set 0 is never loaded: if it were, its tiles would show.
    desc.secondaryGfx[0] = {Transfer(GfxMode::Copy, 0, 0x9000, RandomBytes(2048, 108))};
    desc.secondaryGfx[1] = {Transfer(GfxMode::Mask, 1, 0x9400, StructuredBytes(512, 109))};
    desc.secondaryGfx[2] = {Transfer(GfxMode::ShortLz, 0, 0x9200, RandomBytes(256, 110, 2)),
                            Transfer(GfxMode::Copy, 1, 0x8C00, RandomBytes(64, 111))};

    // Animations: frames that overlap (the first must win where they do), a
    // disabled slot, a missing slot, and a slot in video RAM bank 1.
    AnimationSet a0;
    // The first two frames share 0x9000: the first wins up to 0x901F, and of the second only
    // 0x9020 to 0x903F shows.
    a0.slots[0] = AnimationSlot{true, {Frame(0, 0x9000, RandomBytes(32, 120)), Frame(0, 0x9000, RandomBytes(64, 121)),
                                       Frame(0, 0x9100, RandomBytes(16, 122))},
                                std::nullopt};
    a0.slots[1] = AnimationSlot{false, {Frame(0, 0x9200, RandomBytes(256, 123))}, std::nullopt};
    a0.slots[3] = AnimationSlot{true, {Frame(1, 0x8800, RandomBytes(128, 124))}, std::nullopt};
    desc.animations[0] = a0;
    AnimationSet a1;
    a1.slots[2] = AnimationSlot{true, {Frame(1, 0x9000, RandomBytes(4096, 125))}, std::nullopt};
    desc.animations[1] = a1;

    // Palettes: 14 and 15 lie under every load; the others overlay parts.
    desc.paletteSets[14] = {Palettes(0, 8, 200), Palettes(8, 8, 210)};
    desc.paletteSets[15] = {Palettes(6, 2, 220)};
    desc.paletteSets[0] = {Palettes(0, 4, 230)};
    desc.paletteSets[1] = {Palettes(2, 2, 240), Palettes(5, 1, 245), Palettes(12, 4, 250)};
    desc.paletteSets[2] = {};  // nothing: the shared sets alone
    desc.paletteSets[3] = {Palettes(1, 7, 260)};

    // Dictionaries: two gathered from the tilesets, one given.
    desc.dictionaries.push_back(DictionaryDesc{false, RandomBytes(0x1000, 300, 8)});
    desc.tilesets[0] = Tileset(400, 0, 1);
    desc.tilesets[1] = Tileset(410, 1, 2);
    desc.tilesets[2] = Tileset(420, 2, 4, 7);
    desc.tilesets[3] = Tileset(430, 1, 8);

    desc.areas[kPlainArea].record = Record(0, 0, 0, 0, 0, 0xFF);
    desc.areas[1].record = Record(0, 1, 3, 1, 1, 0);
    desc.areas[2].record = Record(0, 1, 0, 0, 0, 0xFF);
    desc.areas[3].record = Record(1, 0, 1, 1, 1, 0);
    desc.areas[kPaletteSixArea].record = Record(2, 2, 2, 3, 2, 1, 0x00, 0x80);
    // Differs from the area above only in the layout group and in flags2, 0x82 against 0x80.
    desc.areas[kNoPaletteSixArea].record = Record(2, 2, 2, 3, 3, 1, 0x00, 0x82);
    desc.areas[6].record = Record(1, 2, 14, 2, 3, 0, 0x10, 0x80);
    if (game != Ages) {
        // The first two seasons repeat the records of areas 2 and 3; the other two are new.
        desc.areas[kSeasonalArea].seasons = std::array<AreaRecordDesc, 4>{
            Record(0, 1, 0, 0, 0, 0xFF), Record(1, 0, 1, 1, 1, 0), Record(2, 2, 3, 2, 0, 1, 0, 0x80),
            Record(0, 2, 14, 3, 1, 0xFF)};
    }

    desc.layoutGroups[0] = SmallGroup(0);
    desc.layoutGroups[1] = SmallGroup(1);
    desc.layoutGroups[2] = LargeGroup(2, false);
    desc.layoutGroups[3] = LargeGroup(3, true);

    // Room groups: overworlds mix areas, dungeons use the large groups.
    const int overworld[] = {kPlainArea, 1, 2, 3, game == Ages ? 6 : kSeasonalArea};
    for (int g = 0; g < 8; ++g) {
        Bytes& areas = desc.roomAreas[static_cast<size_t>(g)];
        areas.resize(256);
        for (int r = 0; r < 256; ++r) {
            const int large[] = {kPaletteSixArea, kNoPaletteSixArea, 6};
            // The area changes every 8 rooms in groups 0 to 3 and every 4 in the rest, shifted by
            // the group. Room 10 of group 0 has area 1 and, as a multiple of 5, is stored as 0x81.
            const int area = g < 4 ? overworld[(r / 8 + g) % 5] : large[(r / 4 + g) % 3];
            // Bit 7 is not part of the area number.
            areas[static_cast<size_t>(r)] = static_cast<uint8_t>(area | (r % 5 == 0 ? 0x80 : 0));
        }
    }

    const int floors = game == Ages ? 26 : 22;
    for (int f = 0; f < floors; ++f) {
        std::array<uint8_t, 64> grid{};
        // Steps of 7 keep the 64 rooms of a floor distinct, since 7 and 256 share no factor. Floor
        // 1, place 10 holds 29 + 70 = 99.
        for (int p = 0; p < 64; ++p) grid[static_cast<size_t>(p)] = static_cast<uint8_t>((f * 29 + p * 7) % 256);
        desc.floors.push_back(grid);
    }
    return desc;
}

}  // namespace quillot::test

/*
 * Composes expected video RAM, palettes, metatile pictures and whole rooms from a cartridge
 * description. RoomOracle::Expect ties the pieces together: a plane gives a room group and floor,
 * these with x and y give a room number, the room gives an area, and the area and season give a
 * record. The record selects the graphics and the layout group from which the picture is drawn.
 * Graphics are composed once per distinct set of record fields and kept in the oracle. Lookups of
 * absent sets, areas and tilesets fall back to defaults or change nothing.
 */
#include "tests/cartbuilder/Oracle.h"

#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot::cart {
namespace {

constexpr int kVramSize = 0x4000;

// Turns a bank and an address into an offset in one flat image, using only bit 0 of the bank and
// the low 13 bits of the address: 0x8800 in bank 1 becomes 0x2800. Data running past bank 0
// continues into bank 1, and data past the end is dropped.
void WriteVram(Bytes& vram, int bank, int address, const Bytes& data) {
    const size_t start = static_cast<size_t>((bank & 1) * 0x2000 + (address & 0x1FFF));
    for (size_t i = 0; i < data.size() && start + i < vram.size(); ++i) vram[start + i] = data[i];
}

// Transfers are applied in list order, so a later one overwrites an earlier one where they
// overlap. An unknown id leaves the memory as it was.
void ApplyGraphicsSet(const std::map<int, GraphicsSet>& sets, int id, Bytes& vram) {
    const auto it = sets.find(id);
    if (it == sets.end()) return;
    for (const GfxTransfer& t : it->second) WriteVram(vram, t.vramBank, t.vramAddress, t.data);
}

void ApplyPaletteSet(const CartridgeDescription& desc, int id, Bytes& ram) {
    const auto it = desc.paletteSets.find(id);
    if (it == desc.paletteSets.end()) return;
    for (const PaletteTransfer& t : it->second)
        for (size_t p = 0; p < t.palettes.size(); ++p)
            for (int c = 0; c < 4; ++c) {
                // A palette takes 8 bytes and a colour 2, so palette 3, colour 2 lies at offset
                // 28. Colours that fall beyond the RAM are skipped.
                const size_t at = static_cast<size_t>(8 * (t.firstPalette + static_cast<int>(p)) + 2 * c);
                if (at + 1 >= ram.size()) continue;
                ram[at] = static_cast<uint8_t>(t.palettes[p][static_cast<size_t>(c)] & 0xFF);
                ram[at + 1] = static_cast<uint8_t>(t.palettes[p][static_cast<size_t>(c)] >> 8);
            }
}

// Tiles 0-127 come from the third block of 128 and tiles 128-255 from the second, as in the signed
// tile addressing mode. Attribute bit 3 selects video bank 1, 512 tiles further on: tile 5 with
// that bit set is number 773.
int TileNumber(uint8_t tile, uint8_t attribute) {
    return (tile < 128 ? tile + 256 : tile) + ((attribute & 0x08) ? 512 : 0);
}

}  // namespace

// The load order decides what remains where sets overlap: the secondary set covers the primary,
// and animation frames cover both. Secondary 0 and animation 0xFF mean that none is loaded.
Bytes ExpectedVram(const CartridgeDescription& desc, int primary, int secondary, int animation) {
    Bytes vram(kVramSize, 0);
    ApplyGraphicsSet(desc.primaryGfx, primary, vram);
    if (secondary != 0) ApplyGraphicsSet(desc.secondaryGfx, secondary, vram);
    const auto it = animation == 0xFF ? desc.animations.end() : desc.animations.find(animation);
    if (it != desc.animations.end()) {
        for (const auto& slot : it->second.slots) {
            if (!slot || !slot->enabled) continue;
            // Last frame first, so the first frame is what stays.
            for (auto f = slot->frames.rbegin(); f != slot->frames.rend(); ++f)
                WriteVram(vram, f->vramBank, f->vramAddress, f->data);
        }
    }
    return vram;
}

std::vector<IndexedImage> ExpectedTiles(const Bytes& vram) {
    std::vector<IndexedImage> tiles(1024, IndexedImage(8, 8));
    for (int i = 0; i < 1024; ++i)
        for (int y = 0; y < 8; ++y) {
            // Each row has two bytes, the first holding the low bit of every pixel and the second
            // the high bit, with the leftmost pixel in bit 7. The bytes 80 80 give colour 3
            // followed by seven pixels of colour 0.
            const uint8_t low = vram[static_cast<size_t>(16 * i + 2 * y)];
            const uint8_t high = vram[static_cast<size_t>(16 * i + 2 * y + 1)];
            for (int x = 0; x < 8; ++x)
                tiles[static_cast<size_t>(i)].At(x, y) =
                    static_cast<uint8_t>(((low >> (7 - x)) & 1) | (((high >> (7 - x)) & 1) << 1));
        }
    return tiles;
}

Bytes ExpectedPaletteRam(const CartridgeDescription& desc, int paletteSet) {
    // Colours that no set writes stay 0xFFFF, which ExpectedRgbPalette turns into white.
    Bytes ram(128, 0xFF);
    ApplyPaletteSet(desc, 14, ram);
    ApplyPaletteSet(desc, 15, ram);
    ApplyPaletteSet(desc, paletteSet, ram);
    return ram;
}

std::vector<uint8_t> ExpectedRgbPalette(const Bytes& paletteRam) {
    std::vector<uint8_t> rgb(192, 0);
    for (int c = 0; c < 32; ++c) {
        const int value = paletteRam[static_cast<size_t>(2 * c)] | (paletteRam[static_cast<size_t>(2 * c + 1)] << 8);
        for (int k = 0; k < 3; ++k) {
            // Colours are 15-bit with red in the lowest five bits. A component is multiplied by 8,
            // so 30 becomes 240, but 31 becomes a full 255 and not 248.
            const int v = (value >> (5 * k)) & 31;
            rgb[static_cast<size_t>(3 * c + k)] = static_cast<uint8_t>(v == 31 ? 255 : 8 * v);
        }
    }
    return rgb;
}

// Only the low seven bits of the area count, and an unknown area yields a default record. Ages
// ignores any seasonal records, and elsewhere the season wraps to 0-3.
AreaRecordDesc ExpectedAreaRecord(const CartridgeDescription& desc, int area, int season) {
    const auto it = desc.areas.find(area & 0x7F);
    if (it == desc.areas.end()) return {};
    if (desc.game != Ages && it->second.seasons) return (*it->second.seasons)[static_cast<size_t>(season & 3)];
    return it->second.record;
}

int ExpectedTilesetKey(GameId game, const AreaRecordDesc& r) {
    // Needs bits 4-6 of flags1 clear, and in flags2 bit 7 set and bit 1 clear. Tileset 0x21 then
    // gets the key 0x121, which ExpectedMetatileTable splits again into number and marker.
    const bool paletteSix = game == Ages && (r.flags1 & 0x70) == 0 && (r.flags2 & 0x80) && !(r.flags2 & 0x02);
    return r.tileset + (paletteSix ? 0x100 : 0);
}

std::vector<Metatile> ExpectedMetatileTable(const CartridgeDescription& desc, int tilesetKey) {
    const auto it = desc.tilesets.find(tilesetKey & 0xFF);
    std::vector<Metatile> table = TilesetMetatiles(it == desc.tilesets.end() ? TilesetDesc{} : it->second);
    if (tilesetKey & 0x100)
        for (int m = 64; m < 128; ++m)
            for (uint8_t& a : table[static_cast<size_t>(m)].attributes)
                if ((a & 7) == 6) a = static_cast<uint8_t>(a & ~7);
    return table;
}

std::vector<IndexedImage> ExpectedMetatiles(const std::vector<Metatile>& table,
                                            const std::vector<IndexedImage>& tiles) {
    std::vector<IndexedImage> pictures(table.size(), IndexedImage(16, 16));
    for (size_t m = 0; m < table.size(); ++m)
        for (int q = 0; q < 4; ++q) {
            // The quads run top left, top right, bottom left, bottom right: bit 0 of q picks the
            // column and bit 1 the row.
            const uint8_t a = table[m].attributes[static_cast<size_t>(q)];
            const IndexedImage& tile = tiles[static_cast<size_t>(TileNumber(table[m].tiles[static_cast<size_t>(q)], a))];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Attribute bit 5 mirrors the tile left to right and bit 6 top to bottom. The
                    // palette number is folded into the pixel, so colour 2 of palette 5 is stored
                    // as 22.
                    const int sx = (a & 0x20) ? 7 - x : x;
                    const int sy = (a & 0x40) ? 7 - y : y;
                    pictures[m].At(8 * (q & 1) + x, 8 * (q >> 1) + y) =
                        static_cast<uint8_t>(tile.At(sx, sy) + 4 * (a & 7));
                }
        }
    return pictures;
}

// Must agree with the map plane counts below: 32 + 8 room groups for Ages, 29 + 8 and one extra
// plane for Seasons.
int ExpectedPlaneCount(GameId game) { return game == Ages ? 40 : 38; }

namespace {

// The planes after the map planes: one per room group, then (Seasons) the
// overworld as first seen.
constexpr int kAgesMapPlanes = 32, kSeasonsMapPlanes = 29;

// The season a Seasons overworld room is first seen in, from its room pack.
int ExpectedFirstSeenSeason(const CartridgeDescription& desc, int room) {
    if (!desc.states) return 0;  // the builder leaves the packs 00: Horon Village, drawn in spring
    const Bytes& packs = desc.states->roomPacks;
    const int pack = static_cast<size_t>(room) < packs.size() ? packs[static_cast<size_t>(room)] : 0;
    if (pack == 0) return 0;
    // These two pack values give season 1 directly and are not used as indexes into the default
    // seasons.
    if (pack == 0xF0 || pack == 0xFF) return 1;
    const Bytes& seasons = desc.states->defaultSeasons;
    return static_cast<size_t>(pack) < seasons.size() ? seasons[static_cast<size_t>(pack)] & 3 : 0;
}

}  // namespace

// Floor -1 means a plain 16 x 16 group map, 0 and up an index into the description's floors, and
// -2 and -3 the fixed arrangements in ExpectedRoomNumber. Ages plane 20, for example, is group 5,
// floor 16.
void ExpectedPlane(GameId game, int plane, int& roomGroup, int& floor) {
    const int mapPlanes = game == Ages ? kAgesMapPlanes : kSeasonsMapPlanes;
    if (plane >= mapPlanes) {
        // The Seasons plane after the eight groups, 37, shows group 0 again; Expect picks its
        // season room by room.
        roomGroup = plane - mapPlanes < 8 ? plane - mapPlanes : 0;
        floor = -1;
        return;
    }
    if (game == Ages) {
        if (plane < 4) { roomGroup = plane; floor = -1; }
        else if (plane < 18) { roomGroup = 4; floor = plane - 4; }
        else if (plane < 30) { roomGroup = 5; floor = plane - 4; }
        else if (plane == 30) { roomGroup = 4; floor = -2; }
        else { roomGroup = 5; floor = -3; }
        return;
    }
    if (plane < 4) { roomGroup = 0; floor = -1; }
    else if (plane == 4) { roomGroup = 1; floor = -1; }
    else if (plane < 19) { roomGroup = 4; floor = plane - 5; }
    else if (plane < 27) { roomGroup = 5; floor = plane - 5; }
    else if (plane == 27) { roomGroup = 4; floor = -2; }
    else { roomGroup = 5; floor = -3; }
}

int ExpectedRoomNumber(const CartridgeDescription& desc, int x, int y, int floor) {
    if (floor == -1) return 16 * (y & 15) + (x & 15);
    // Every floor other than -1 is a grid of 8 x 8 positions, and 0 stands for a position without
    // a room of its own.
    const int p = 8 * (y & 7) + (x & 7);
    if (floor >= 0)
        return floor < static_cast<int>(desc.floors.size()) ? desc.floors[static_cast<size_t>(floor)][static_cast<size_t>(p)] : 0;
    if (desc.game == Ages) {
        if (floor == -2) return p <= 4 ? p + 0xD0 : 0;
        if (p < 16) return p;
        // Positions 16-19 are rooms 0xAB-0xAE, and positions 24-29 below are rooms 0xF6-0xFB.
        if (p < 20) return p + 0x9B;
        if (p >= 24 && p <= 29) return p + 0xDE;
        return 0;
    }
    if (floor == -2) return p < 16 ? p + 0xE0 : 0;
    // Positions 0-23 are rooms 0x00-0x17, and from position 24 on the numbers continue at 0xB0.
    return p < 24 ? p : p + 0x98;
}

const RoomOracle::Graphics& RoomOracle::GraphicsFor(const AreaRecordDesc& r) {
    // The key must hold every record field that the graphics depend on, including the flags, which
    // affect the tileset key. A field newly used below has to be added here, or records that
    // differ in it would share graphics. The layout group is left out because it affects only the
    // cells.
    const std::vector<uint8_t> key{r.flags1, r.flags2, r.secondaryGfx, r.primaryGfx, r.palette, r.tileset, r.animation};
    auto it = graphics_.find(key);
    if (it != graphics_.end()) return it->second;
    Graphics g;
    g.vram = ExpectedVram(desc_, r.primaryGfx, r.secondaryGfx, r.animation);
    g.paletteRam = ExpectedPaletteRam(desc_, r.palette);
    g.metatiles = ExpectedMetatiles(ExpectedMetatileTable(desc_, ExpectedTilesetKey(desc_.game, r)), ExpectedTiles(g.vram));
    // References into a std::map stay valid when more entries are added, so earlier results can
    // still be used.
    return graphics_.emplace(key, std::move(g)).first->second;
}

// The steps depend on each other: the room number is needed for the first-seen season, and the
// final season for the area record.
ExpectedRoom RoomOracle::Expect(int x, int y, int plane, bool addTwo, int seasonOverride) {
    const CartridgeDescription& desc = desc_;
    ExpectedRoom e;
    ExpectedPlane(desc.game, plane, e.roomGroup, e.floor);
    // Moves groups 0 and 1 to 2 and 3, and groups 4 and 5 to 6 and 7; a group that has this bit
    // already is unchanged.
    if (addTwo) e.roomGroup |= 2;
    // A season override other than -1 wins. Otherwise Seasons planes 0-3 are the overworld in that
    // season, and other planes start from season 0.
    e.season = desc.game == Ages ? 0 : seasonOverride != -1 ? seasonOverride : plane < 4 ? plane : 0;
    e.room = ExpectedRoomNumber(desc, x, y, e.floor);
    if (desc.game != Ages && seasonOverride == -1 && plane == kSeasonsMapPlanes + 8)
        e.season = ExpectedFirstSeenSeason(desc, e.room);
    const Bytes& areas = desc.roomAreas[static_cast<size_t>(e.roomGroup)];
    // A room beyond the end of the table counts as area 0.
    e.area = (static_cast<size_t>(e.room) < areas.size() ? areas[static_cast<size_t>(e.room)] : 0) & 0x7F;
    e.record = ExpectedAreaRecord(desc, e.area, e.season);

    const Graphics& graphics = GraphicsFor(e.record);
    e.vram = graphics.vram;
    e.paletteRam = graphics.paletteRam;
    const auto& metatiles = graphics.metatiles;

    const auto group = desc.layoutGroups.find(e.record.layoutGroup);
    const LayoutGroupDesc empty;
    const LayoutGroupDesc& layouts = group == desc.layoutGroups.end() ? empty : group->second;
    e.large = !layouts.small;
    e.cells = RoomCells(layouts, e.room);
    // Large rooms are stored 16 cells to a row but only 15 are drawn, so stride and width differ:
    // row 2, column 3 is cell 35. In small rooms both are 10.
    const int stride = e.large ? 16 : 10;
    const int width = e.large ? 15 : 10;
    const int height = e.large ? 11 : 8;
    e.picture.Resize(16 * width, 16 * height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            BlitWhole(e.picture, metatiles[e.cells[static_cast<size_t>(row * stride + col)]], 16 * col, 16 * row,
                      uint8_t{255});
    return e;
}

}  // namespace quillot::cart

/*
 * Finds the table that starts farthest past the end of the image and names it in one sentence.
 * Each table's bank and window address become a file offset, which is compared with the image
 * size. Only the starts are tested, so a table that begins inside the image and is cut partway
 * gives no message.
 */
#include "model/ImageCoverage.h"

#include <cstdint>
#include <cstdio>

#include "model/GameData.h"

namespace quillot {
namespace {

struct TablePlace {
    const char* name;
    unsigned bank;
    uint16_t address;  // in the switchable window 0x4000-0x7FFF
};

// Where a switchable-bank address lies in the image file.
uint64_t FileOffset(const TablePlace& table) {
    // Bank 3, address 0x5000 gives 0xC000 + 0x1000 = 0xD000. The address must be at least 0x4000,
    // as the unsigned subtraction would otherwise wrap to a huge offset.
    return uint64_t{table.bank} * 0x4000 + (table.address - 0x4000u);
}

}  // namespace

std::string DescribeMissingTables(const GameData& game) {
    const GameTables& t = game.Tables();
    // The last two rows have only a bank of their own, so their start is taken as the first byte
    // of the window.
    const TablePlace tables[] = {
        {"primary graphics", kGfxTableBank, t.primaryGfxTable},
        {"palette headers", kGfxTableBank, t.paletteHeaderTable},
        {"tileset layouts", kGfxTableBank, t.tilesetLayoutTable},
        {"tile dictionaries", kGfxTableBank, t.dictionaryTable},
        {"floor layouts", kGfxTableBank, t.floorLayoutTable},
        {"secondary graphics", kAreaBank, t.secondaryGfxTable},
        {"animation sets", kAreaBank, t.animationSetTable},
        {"animation frames", kAreaBank, t.animationFrameTable},
        {"areas", kAreaBank, t.areaTable},
        {"layout groups", kAreaBank, t.layoutGroupTable},
        {"room areas", kAreaBank, t.roomAreaTable},
        {"palette data", t.paletteDataBank, 0x4000},
        {"metatile mappings", t.metatileMappingBank, 0x4000},
    };
    const uint64_t size = game.Image().size();
    const TablePlace* farthest = nullptr;
    // An offset equal to the size is already one past the last byte, hence >=. On a tie the table
    // listed first is kept.
    for (const TablePlace& table : tables)
        if (FileOffset(table) >= size && (farthest == nullptr || FileOffset(table) > FileOffset(*farthest)))
            farthest = &table;
    if (farthest == nullptr) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "the image is %llu bytes long, too short for its tables: the %s table lies at "
                  "offset 0x%llX (bank 0x%02X), past its end",
                  static_cast<unsigned long long>(size), farthest->name,
                  static_cast<unsigned long long>(FileOffset(*farthest)), farthest->bank);
    return text;
}

}  // namespace quillot

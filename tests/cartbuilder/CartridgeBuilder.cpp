#include "tests/cartbuilder/CartridgeBuilder.h"

#include <algorithm>
#include <string>

#include "model/ImageChecks.h"
#include "model/ImageKind.h"
#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// A plausible header: entry jump, title, colour flag, an MBC5 cartridge with
// battery-backed RAM and the ROM size code (the checksums are sealed last).
void WriteHeader(BankImage& image, const CartridgeDescription& desc) {
    std::string title = desc.title;
    if (title.empty()) title = desc.game == Ages ? kAgesTitle : kSeasonsTitle;
    Bytes header(0x50, 0);
    header[0x00] = 0x00;  // nop
    header[0x01] = 0xC3;  // jp 0x0150
    header[0x02] = 0x50;
    header[0x03] = 0x01;
    for (size_t i = 0; i < title.size() && i < 15; ++i) header[0x34 + i] = static_cast<uint8_t>(title[i]);
    header[0x43] = title.size() <= 15 ? 0x80 : header[0x43];
    header[0x47] = 0x1B;  // MBC5 + RAM + battery
    int sizeCode = 0;
    while ((2 << sizeCode) < image.BankCount() && sizeCode < 8) ++sizeCode;
    header[0x48] = static_cast<uint8_t>(sizeCode);
    header[0x49] = 0x03;  // 32 KiB of cartridge RAM
    header[0x4A] = 0x01;  // non-Japanese
    header[0x4B] = 0x33;
    image.WriteFixed(0x100, header);
}

template <class Map>
bool KeysWithin(const Map& map, int last) {
    return map.empty() || (map.begin()->first >= 0 && map.rbegin()->first <= last);
}

// Numbers the engine stores in a byte (or fewer bits) must fit it before
// any table is sized from them.
std::string CheckNumbers(const CartridgeDescription& desc) {
    if (!KeysWithin(desc.primaryGfx, 255) || !KeysWithin(desc.secondaryGfx, 255))
        return "graphics set numbers are 0-255";
    if (!KeysWithin(desc.animations, 254)) return "animation set numbers are 0-254 (255 means none)";
    if (!KeysWithin(desc.paletteSets, 255)) return "palette set numbers are 0-255";
    if (!KeysWithin(desc.tilesets, 255)) return "tileset numbers are 0-255";
    if (!KeysWithin(desc.areas, 127)) return "area numbers are 0-127";
    if (!KeysWithin(desc.layoutGroups, 7)) return "layout groups are 0-7";
    if (desc.dictionaries.size() > 256) return "at most 256 dictionaries";
    if (desc.floors.size() > 256) return "at most 256 floors";
    return {};
}

}  // namespace

BuildResult BuildCartridge(const CartridgeDescription& desc) {
    BuildResult result;
    const GameTables& tables = TablesFor(desc.game);
    const int lastTableBank = std::max<int>(tables.paletteDataBank, tables.metatileMappingBank);
    if (desc.bankCount <= lastTableBank || desc.bankCount > 512) {
        result.error = "the image needs more than " + std::to_string(lastTableBank) + " banks";
        return result;
    }
    result.error = CheckNumbers(desc);
    if (!result.error.empty()) return result;
    BankImage image(desc.bankCount);
    LayoutContext ctx{desc, tables, image, {}};
    // Banks whose tables use 16-bit pointers keep their space for those tables.
    image.ReserveBank(kGfxTableBank);
    image.ReserveBank(kAreaBank);
    image.ReserveBank(tables.paletteDataBank);
    image.ReserveBank(tables.metatileMappingBank);

    ReserveGraphicsTables(ctx);
    ReserveTilesetTables(ctx);
    ReserveRoomTables(ctx);
    ReserveContentsTables(ctx);
    ReserveStateTables(ctx);
    ReserveSpriteTables(ctx);
    const bool placed = LayOutTexts(ctx) && LayOutGraphics(ctx) && LayOutTilesets(ctx) && LayOutRooms(ctx) &&
                        LayOutContents(ctx) && LayOutStates(ctx) && LayOutSprites(ctx);
    WriteHeader(image, desc);

    result.placements = image.Placements();
    if (!placed || !ctx.Ok()) {
        result.error = !ctx.error.empty() ? ctx.error : image.Error();
        return result;
    }
    result.image = image.TakeImage();
    SealChecksums(result.image);
    return result;
}

void SealChecksums(Bytes& image) {
    if (image.size() < kHeaderEnd) return;
    const ImageChecks checks = CheckImage(image);
    image[kHeaderChecksumOffset] = checks.headerChecksumComputed;
    // The header checksum is part of the global sum.
    const uint16_t sum = CheckImage(image).globalChecksumComputed;
    image[kGlobalChecksumOffset] = static_cast<uint8_t>(sum >> 8);
    image[kGlobalChecksumOffset + 1] = static_cast<uint8_t>(sum & 0xFF);
}

}  // namespace quillot::cart

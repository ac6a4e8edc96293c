// Construction, attaching an image, game detection and the two resolvers
// that turn the engine's bank:address pairs into cursors on the model's
// buffers.

#include "model/GameData.h"

#include <algorithm>
#include <cstring>

namespace quillot {

namespace {

constexpr size_t kVramSize = 0x4000;
constexpr size_t kCartRamSize = 0x2000;
constexpr size_t kWramSize = 0x4000;
constexpr size_t kPaletteRamSize = 128;
constexpr size_t kRgbPaletteSize = 64 * 3;
constexpr int kTileCount = 1024;
constexpr int kMetatileCount = 256;

// Image positions this far out are beyond any image the model can hold; a
// cursor parked at kOutside stays outside however far a decoder advances it.
constexpr int64_t kImageLimit = 0x40000000;
constexpr int32_t kOutside = -0x40000000;

int32_t ImageOffset(int64_t position) {
    return position >= 0 && position < kImageLimit ? static_cast<int32_t>(position) : kOutside;
}

// The RAM regions shared by both resolvers; a null-buffer cursor elsewhere.
// Over const memory the cursors only read.
template <typename Memory>
MemoryCursor ResolveRam(Memory& memory, unsigned bank, int64_t address) {
    if (address >= 0x8000 && address < 0xA000)
        return MemoryCursor(&memory.vram, static_cast<int32_t>((bank & 1) * 0x2000 + (address - 0x8000)));
    if (address >= 0xA000 && address < 0xC000)
        return MemoryCursor(&memory.cartRam, static_cast<int32_t>(address & 0x1FFF));
    if (address >= 0xC000 && address < 0xD000)
        return MemoryCursor(&memory.wram, static_cast<int32_t>(address & 0x0FFF));
    if (address >= 0xD000 && address < 0xE000)
        return MemoryCursor(&memory.wram, static_cast<int32_t>((bank & 7) * 0x1000 + (address - 0xD000)));
    return MemoryCursor();
}

}  // namespace

GameData::GameData() {
    memory_.vram.assign(kVramSize, 0);
    memory_.cartRam.assign(kCartRamSize, 0xFF);
    memory_.wram.assign(kWramSize, 0);
    memory_.paletteRam.assign(kPaletteRamSize, 0xFF);
    rgbPalette_.assign(kRgbPaletteSize, 0);
    ResetState();
}

void GameData::ResetState() {
    loaded_ = LoadedNumbers{};
    roomChanges_ = RoomStateChanges{};
    layoutChanged_ = false;
    paletteAlone_ = false;
    animationShown_ = false;
    ++generations_.videoRam;
    ++generations_.metatileTable;
    std::fill(memory_.vram.begin(), memory_.vram.end(), 0);
    tilesetVram_ = memory_.vram;
    std::fill(memory_.wram.begin(), memory_.wram.end(), 0);
    ResetPalettes();
    std::fill(memory_.cartRam.begin(), memory_.cartRam.end(), 0xFF);
    tiles_.resize(kTileCount);
    for (IndexedImage& tile : tiles_) tile.Resize(8, 8);
    metatiles_.resize(kMetatileCount);
    for (IndexedImage& metatile : metatiles_) metatile.Resize(16, 16);
}

void GameData::Attach(const Bytes& newImage) {
    ResetState();
    image_ = &newImage;
    base_ = At(0, 0);
    DetectGame();
}

const Bytes& GameData::Image() const {
    static const Bytes none;
    return image_ != nullptr ? *image_ : none;
}

void GameData::DetectGame() {
    gameId_ = Unknown;
    const auto titleIs = [this](const char* title, size_t length) {
        for (size_t i = 0; i < length; ++i)
            if (base_.Byte(kTitleOffset + static_cast<int32_t>(i)) != static_cast<uint8_t>(title[i]))
                return false;
        return true;
    };
    if (titleIs(kAgesTitle, std::strlen(kAgesTitle))) gameId_ = Ages;
    // The terminating zero of the literal is the tenth byte compared.
    if (titleIs(kSeasonsTitle, std::strlen(kSeasonsTitle) + 1)) gameId_ = Seasons;
}

MemoryCursor GameData::At(unsigned bank, int64_t address) const {
    // Every cursor made here reads only: the image is never written, and RAM
    // only through RamAt.
    const Bytes* const cartridge = image_;
    if (address >= 0 && address < 0x4000) return MemoryCursor(cartridge, static_cast<int32_t>(address));
    if (address >= 0x4000 && address < 0x8000)
        return MemoryCursor(cartridge, ImageOffset(int64_t{bank} * 0x4000 + address - 0x4000));
    if (address >= 0x8000 && address < 0xE000) return ResolveRam(memory_, bank, address);
    return MemoryCursor(cartridge, 0);
}

MemoryCursor GameData::RamAt(unsigned bank, int64_t address) { return ResolveRam(memory_, bank, address); }

uint16_t GameData::BankWord(unsigned bank, int64_t address) const {
    MemoryCursor word(base_.buffer, ImageOffset(int64_t{bank} * 0x4000 + address - 0x4000));
    return word.NextWordLE();
}

}  // namespace quillot

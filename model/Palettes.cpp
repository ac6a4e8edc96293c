// Palette sets: transfer lists into the staging area of work RAM, the copy
// into palette RAM, and the conversion of palette RAM to 24-bit colour.

#include <algorithm>

#include "model/Decoders.h"
#include "model/GameData.h"

namespace quillot {

namespace {

constexpr int kStagingAddress = 0xDE80;  // work RAM bank 2
constexpr unsigned kStagingBank = 2;
constexpr size_t kStagingOffset = 0x2E80;
constexpr int kPaletteListLimit = 255;
constexpr int kSharedPaletteSetA = 14;  // applied under every normal load
constexpr int kSharedPaletteSetB = 15;

uint8_t ExpandComponent(unsigned v) { return v == 31 ? 255 : static_cast<uint8_t>(8 * v); }

}  // namespace

void GameData::ResetPalettes() {
    loaded_.paletteId = -1;
    ++generations_.paletteRam;
    std::fill(memory_.paletteRam.begin(), memory_.paletteRam.end(), 0xFF);
    std::fill_n(memory_.wram.begin() + kStagingOffset, memory_.paletteRam.size(), 0xFF);
}

void GameData::LoadPalette(int id) {
    if (id == loaded_.paletteId && !paletteAlone_) return;
    ResetPalettes();
    ApplyPaletteSet(kSharedPaletteSetA);
    ApplyPaletteSet(kSharedPaletteSetB);
    loaded_.paletteId = id;
    paletteAlone_ = false;
    ApplyPaletteSet(id);
}

void GameData::LoadPaletteAlone(int id) {
    if (id == loaded_.paletteId && paletteAlone_) return;
    ResetPalettes();
    ApplyPaletteSet(id);
    loaded_.paletteId = id;
    paletteAlone_ = true;
}

// Calls visit(first palette, source, byte count) for each entry of the
// set's list whose source lies in the data bank's window, in order.
template <class Visit>
void GameData::WalkPaletteSet(int id, Visit visit) const {
    const int64_t list = At(kGfxTableBank, Tables().paletteHeaderTable + 2 * int64_t{id}).NextWordLE();
    if (list < 0x4000 || list >= 0x8000) return;

    MemoryCursor entry = At(kGfxTableBank, list);
    for (int i = 0; i < kPaletteListLimit; ++i) {
        const uint8_t head = entry.NextByte();
        const int source = entry.NextWordLE();
        const int count = 8 * ((head & 7) + 1);
        const int first = (head >> 3) & 0x0F;
        if (source >= 0x4000 && source + count < 0x8000) visit(first, source, count);
        if (!(head & 0x80)) break;
    }
}

// Copies the set's entries into the staging area, then all of the staging
// area into palette RAM.
void GameData::ApplyPaletteSet(int id) {
    WalkPaletteSet(id, [this](int first, int source, int count) {
        MemoryCursor src = At(Tables().paletteDataBank, source);
        MemoryCursor dst = RamAt(kStagingBank, kStagingAddress + 8 * first);
        GfxCopy(src, dst, count);
    });
    std::copy_n(memory_.wram.begin() + kStagingOffset, memory_.paletteRam.size(),
                memory_.paletteRam.begin());
}

uint16_t GameData::PalettesWrittenBy(int id) const {
    unsigned written = 0;
    WalkPaletteSet(id, [&written](int first, int, int count) {
        for (int p = first; p < first + count / 8 && p < 16; ++p) written |= 1u << p;
    });
    return static_cast<uint16_t>(written);
}

const RgbPalette& GameData::Colours() const {
    ConvertPalette();
    return rgbPalette_;
}

void GameData::ConvertPalette() const {
    if (coloursMadeAt_ == generations_.paletteRam) return;
    coloursMadeAt_ = generations_.paletteRam;
    rgbPalette_.resize(64 * 3, 0);
    const Bytes& ram = memory_.paletteRam;
    for (size_t c = 0; c < 32; ++c) {
        const unsigned colour = ram[2 * c] | (ram[2 * c + 1] << 8);
        rgbPalette_[3 * c] = ExpandComponent(colour & 31);
        rgbPalette_[3 * c + 1] = ExpandComponent((colour >> 5) & 31);
        rgbPalette_[3 * c + 2] = ExpandComponent((colour >> 10) & 31);
    }
}

}  // namespace quillot

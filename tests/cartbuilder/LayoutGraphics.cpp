// Graphics transfer lists, animation sets and palette sets, with their
// pointer tables in banks 1 and 4.

#include <algorithm>
#include <vector>

#include "tests/cartbuilder/LayoutContext.h"

namespace quillot::cart {
namespace {

// Places graphics sets, animation sets and palette sets, and writes the pointer tables that lead
// to them. Pixel data goes to any data bank from kFirstDataBank upwards, while the lists
// describing it must share a bank with their pointer table, because those pointers carry no bank.
// Tables are written last, once each list has its address, and ids without a set keep a null
// pointer. The reserving function has to claim the fixed tables before any of this allocates, with
// sizes that match what is written later. While a graphics set is encoded, a model of video RAM
// tracks which earlier bytes its compressed streams may refer back to.
constexpr int kMaxTransferBytes = 128 * 16;
// A frame record stores its blocks minus one in a byte, so 256 blocks is the most it can express.
constexpr int kMaxFrameBytes = 256 * 16;

// Sizes the reserved frame table. It has to match PlaceAnimations, which writes one record per
// frame and shares none, even between equal frames.
int FrameCount(const CartridgeDescription& desc) {
    int count = 0;
    for (const auto& [id, set] : desc.animations)
        for (const auto& slot : set.slots)
            if (slot) count += static_cast<int>(slot->frames.size());
    return count;
}

// Addresses must be multiples of 16 because the destination word has no room for the low four bits
// and uses bit 0 for the bank.
bool ValidVramTarget(int bank, int address) {
    return (bank == 0 || bank == 1) && address >= 0x8000 && address <= 0x9FFF && address % 16 == 0;
}

// The destination word of transfer entries and frame records: address in
// bits 4-15, video RAM bank in bit 0.
int VramWord(int bank, int address) { return (address & 0xFFF0) | (bank & 1); }

// What a set's own transfers leave in video RAM, as far as the builder can
// tell: a primary set starts on a cleared video RAM, a secondary set on
// whatever the primary set wrote.
class KnownVram {
public:
    // Cleared means every byte is known to be zero; otherwise nothing is known until Write records
    // it.
    explicit KnownVram(bool cleared) : bytes_(kSize, 0), known_(kSize, cleared) {}
    // Bank 1 follows bank 0 in one flat array: bank 1, address 0x8800 becomes 0x2000 + 0x0800 =
    // 0x2800.
    static size_t Offset(int bank, int address) {
        return static_cast<size_t>((bank & 1) * 0x2000 + (address & 0x1FFF));
    }
    // The known bytes right before `offset`, at most `most` of them.
    Bytes Before(size_t offset, size_t most) const {
        // Walks back until it meets an unknown byte, has `most` bytes or reaches the start. If the
        // byte right before the offset is unknown, the result is empty.
        size_t from = std::min(offset, kSize);
        while (from > 0 && offset - from < most && known_[from - 1]) --from;
        return Bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, kSize)));
    }
    void Write(size_t offset, const Bytes& data) {
        // Data past the end of video RAM is left out rather than written.
        for (size_t i = 0; i < data.size() && offset + i < kSize; ++i) {
            bytes_[offset + i] = data[i];
            known_[offset + i] = true;
        }
    }

private:
    static constexpr size_t kSize = 0x4000;
    Bytes bytes_;
    std::vector<bool> known_;
};

// Earlier bytes are offered only when the transfer asks to reach back, and no more than the form's
// window can address. Copy and mask transfers make no use of them.
Bytes EncodeTransfer(const GfxTransfer& transfer, const Bytes& chunk, const KnownVram& vram, size_t offset) {
    const bool longForm = transfer.mode == GfxMode::LongLz;
    const Bytes before = transfer.lz.reachBack
                             ? vram.Before(offset, longForm ? kLongLzWindow : kShortLzWindow)
                             : Bytes{};
    switch (transfer.mode) {
        case GfxMode::Copy: return chunk;
        case GfxMode::ShortLz:
        case GfxMode::LongLz: return EncodeGfxLzAfter(before, chunk, longForm, transfer.lz);
        case GfxMode::Mask: return EncodeGfxMask(chunk, transfer.mask);
    }
    return chunk;
}

// A list of 6-byte entries for one graphics set; the streams go to the
// data banks. Empty sets give no list (a null pointer loads nothing).
bool PlaceGraphicsSet(LayoutContext& ctx, int listBank, const GraphicsSet& set, const std::string& name,
                      int& pointer) {
    // Set first so that an empty set returns success with a null pointer.
    pointer = 0;
    // The list's bank tells the two kinds of set apart: LayOutGraphics passes kGfxTableBank for
    // primary sets and kAreaBank for secondary ones.
    KnownVram vram(/*cleared=*/listBank == kGfxTableBank);
    Bytes list;
    for (size_t t = 0; t < set.size(); ++t) {
        const GfxTransfer& transfer = set[t];
        const std::string label = name + " transfer " + std::to_string(t);
        if (transfer.data.empty() || transfer.data.size() % 16 != 0)
            return ctx.Fail(label + ": data must be a non-empty multiple of 16 bytes");
        if (!ValidVramTarget(transfer.vramBank, transfer.vramAddress))
            return ctx.Fail(label + ": bad video RAM destination");
        // Entries hold at most 128 blocks; longer data continues in the next entry.
        for (size_t start = 0; start < transfer.data.size(); start += kMaxTransferBytes) {
            // 3072 bytes become two entries, of 2048 and 1024 bytes, the second going 0x800
            // further into video RAM.
            const size_t size = std::min<size_t>(kMaxTransferBytes, transfer.data.size() - start);
            const Bytes chunk(transfer.data.begin() + static_cast<std::ptrdiff_t>(start),
                              transfer.data.begin() + static_cast<std::ptrdiff_t>(start + size));
            const int address = transfer.vramAddress + static_cast<int>(start);
            if (address > 0x9FFF) return ctx.Fail(label + ": runs past video RAM");
            const size_t offset = KnownVram::Offset(transfer.vramBank, address);
            const Bytes stream = EncodeTransfer(transfer, chunk, vram, offset);
            // Has to follow the encoding: the stream may refer only to what was there before it,
            // while the next chunk may refer to this one.
            vram.Write(offset, chunk);
            BankAddress at;
            if (!ctx.image.Allocate(kFirstDataBank, stream, label, at)) return false;
            // The bank shares its byte with the mode in bits 6-7, so only six bits are left for
            // it.
            if (at.bank > 0x3F) return ctx.Fail(label + ": source bank beyond 0x3F");
            list.push_back(static_cast<uint8_t>((static_cast<int>(transfer.mode) << 6) | at.bank));
            PutWordBE(list, at.address);
            PutWordBE(list, VramWord(transfer.vramBank, address));
            // Blocks minus one in the low seven bits, and bit 7 to say that another entry follows:
            // 2048 bytes give 0xFF, 1024 bytes give 0xBF.
            list.push_back(static_cast<uint8_t>((size / 16 - 1) | 0x80));
        }
    }
    if (list.empty()) return true;
    list.back() &= 0x7F;  // the last entry ends the list
    if (list.size() / 6 > 256) return ctx.Fail(name + ": more than 256 entries");
    BankAddress at;
    if (!ctx.image.AllocateIn(listBank, list, name + " list", at)) return false;
    pointer = at.address;
    return true;
}

bool PlaceAnimations(LayoutContext& ctx, Bytes& pointers) {
    const CartridgeDescription& desc = ctx.desc;
    Bytes records;
    // Sized by the highest id, so gaps in the numbering stay null pointers.
    pointers.assign(static_cast<size_t>(2 * TableLength(desc.animations)), 0);
    for (const auto& [id, set] : desc.animations) {
        const std::string name = "animation set " + std::to_string(id);
        uint8_t mask = 0;
        Bytes head;
        for (int s = 0; s < 4; ++s) {
            const auto& slot = set.slots[static_cast<size_t>(s)];
            if (!slot) {
                // An absent slot still takes its word, which keeps the later slots at fixed places
                // behind the mask byte.
                PutWordLE(head, 0);
                continue;
            }
            if (slot->frames.empty()) return ctx.Fail(name + ": slot " + std::to_string(s) + " has no frames");
            if (slot->loopTo && (*slot->loopTo < 0 || *slot->loopTo >= static_cast<int>(slot->frames.size())))
                return ctx.Fail(name + ": slot " + std::to_string(s) + " loops to a frame it does not have");
            Bytes pairs;  // (delay, frame record) pairs, then the loop marker
            for (size_t f = 0; f < slot->frames.size(); ++f) {
                const AnimationFrame& frame = slot->frames[f];
                const std::string label = name + " frame " + std::to_string(f);
                if (frame.data.empty() || frame.data.size() % 16 != 0 || frame.data.size() > kMaxFrameBytes)
                    return ctx.Fail(label + ": data must be 16-4096 bytes in blocks of 16");
                if (!ValidVramTarget(frame.vramBank, frame.vramAddress))
                    return ctx.Fail(label + ": bad video RAM destination");
                BankAddress at;
                if (!ctx.image.Allocate(kFirstDataBank, frame.data, label, at)) return false;
                // Taken before the record is added, so it is the new record's index. All sets
                // share one frame table and the pair stores the index in a byte, hence the limit
                // of 256 across all of them.
                const int record = static_cast<int>(records.size() / 6);
                if (record > 255) return ctx.Fail(name + ": more than 256 frame records");
                records.push_back(static_cast<uint8_t>(at.bank));
                // Frame records store their words high byte first, unlike the slot and set
                // pointers.
                PutWordBE(records, at.address);
                PutWordBE(records, VramWord(frame.vramBank, frame.vramAddress));
                records.push_back(static_cast<uint8_t>(frame.data.size() / 16 - 1));
                // Without a given delay, the first frame gets 0 and later ones 8.
                pairs.push_back(frame.delay.value_or(f == 0 ? 0x00 : 0x08));
                pairs.push_back(static_cast<uint8_t>(record));
            }
            pairs.push_back(0xFF);
            // The marker's second byte counts back from itself to the delay byte.
            if (slot->loopTo) pairs.push_back(static_cast<uint8_t>(256 - (pairs.size() - 2 * *slot->loopTo)));
            BankAddress at;
            if (!ctx.image.AllocateIn(kAreaBank, pairs, name + " slot list", at)) return false;
            PutWordLE(head, at.address);
            // A disabled slot keeps its list and pointer; only its bit stays clear.
            if (slot->enabled) mask |= static_cast<uint8_t>(1u << s);
        }
        if (set.forceFirstStep) mask |= 0x80;
        head.insert(head.begin(), mask);
        BankAddress at;
        if (!ctx.image.AllocateIn(kAreaBank, head, name, at)) return false;
        pointers[static_cast<size_t>(2 * id)] = static_cast<uint8_t>(at.address & 0xFF);
        pointers[static_cast<size_t>(2 * id + 1)] = static_cast<uint8_t>(at.address >> 8);
    }
    // Written once for all sets, because their record indexes run on from one set to the next.
    return records.empty() ||
           ctx.image.WriteAt({kAreaBank, ctx.tables.animationFrameTable}, records, "animation frame table");
}

bool PlacePaletteSet(LayoutContext& ctx, const PaletteSet& set, const std::string& name, int& pointer) {
    pointer = 0;
    Bytes list;
    for (size_t t = 0; t < set.size(); ++t) {
        const PaletteTransfer& transfer = set[t];
        const int count = static_cast<int>(transfer.palettes.size());
        // The header byte has three bits for the count minus one and four for the first palette,
        // so these limits also keep the fields apart.
        if (count < 1 || count > 8 || transfer.firstPalette < 0 || transfer.firstPalette + count > 16)
            return ctx.Fail(name + ": transfer " + std::to_string(t) + " must hold 1-8 palettes within 0-15");
        Bytes colours;
        for (const Palette& palette : transfer.palettes)
            for (uint16_t colour : palette) PutWordLE(colours, colour);
        // One spare byte: the engine skips a source that ends at 0x8000.
        Bytes padded = colours;
        padded.push_back(0);
        BankAddress at;
        // List entries name no bank, so all colours have to be in this one.
        if (!ctx.image.AllocateIn(ctx.tables.paletteDataBank, padded, name + " colours", at)) return false;
        // Three palettes from palette 2 give 0x80 | 0x10 | 2 = 0x92. Bit 7 says that another entry
        // follows.
        list.push_back(static_cast<uint8_t>(0x80 | (transfer.firstPalette << 3) | (count - 1)));
        PutWordLE(list, at.address);
    }
    if (list.empty()) return true;
    // The flag is in the first of an entry's three bytes, so the last entry's flag is three bytes
    // from the end, not in the final byte as in a graphics list.
    list[list.size() - 3] &= 0x7F;
    BankAddress at;
    if (!ctx.image.AllocateIn(kGfxTableBank, list, name + " list", at)) return false;
    pointer = at.address;
    return true;
}

template <class Map, class Place>
bool PlacePointerTable(LayoutContext& ctx, const Map& sets, int bank, int table, const std::string& kind,
                       Place place) {
    if (sets.empty()) return true;
    // The callback places one set and returns its address, or 0 for an empty set, which is stored
    // like a gap in the ids.
    Bytes pointers(static_cast<size_t>(2 * TableLength(sets)), 0);
    for (const auto& [id, set] : sets) {
        int pointer = 0;
        if (!place(set, kind + " " + std::to_string(id), pointer)) return false;
        pointers[static_cast<size_t>(2 * id)] = static_cast<uint8_t>(pointer & 0xFF);
        pointers[static_cast<size_t>(2 * id + 1)] = static_cast<uint8_t>(pointer >> 8);
    }
    return ctx.image.WriteAt({bank, table}, pointers, kind + " table");
}

}  // namespace

// Lengths come from the highest id, as in the code that writes the tables. If the two differed, an
// allocation could land inside a table that is written afterwards.
void ReserveGraphicsTables(LayoutContext& ctx) {
    const CartridgeDescription& desc = ctx.desc;
    const GameTables& t = ctx.tables;
    ctx.image.Reserve({kGfxTableBank, t.primaryGfxTable}, 2 * TableLength(desc.primaryGfx));
    ctx.image.Reserve({kGfxTableBank, t.paletteHeaderTable}, 2 * TableLength(desc.paletteSets));
    ctx.image.Reserve({kAreaBank, t.secondaryGfxTable}, 2 * TableLength(desc.secondaryGfx));
    ctx.image.Reserve({kAreaBank, t.animationSetTable}, 2 * TableLength(desc.animations));
    ctx.image.Reserve({kAreaBank, t.animationFrameTable}, 6 * FrameCount(desc));
}

bool LayOutGraphics(LayoutContext& ctx) {
    const CartridgeDescription& desc = ctx.desc;
    const GameTables& t = ctx.tables;
    if (!PlacePointerTable(ctx, desc.primaryGfx, kGfxTableBank, t.primaryGfxTable, "primary graphics set",
                           [&](const GraphicsSet& set, const std::string& name, int& pointer) {
                               return PlaceGraphicsSet(ctx, kGfxTableBank, set, name, pointer);
                           }))
        return false;
    if (!PlacePointerTable(ctx, desc.secondaryGfx, kAreaBank, t.secondaryGfxTable, "secondary graphics set",
                           [&](const GraphicsSet& set, const std::string& name, int& pointer) {
                               return PlaceGraphicsSet(ctx, kAreaBank, set, name, pointer);
                           }))
        return false;
    if (!PlacePointerTable(ctx, desc.paletteSets, kGfxTableBank, t.paletteHeaderTable, "palette set",
                           [&](const PaletteSet& set, const std::string& name, int& pointer) {
                               return PlacePaletteSet(ctx, set, name, pointer);
                           }))
        return false;
    // Animations do not use PlacePointerTable because their sets also fill a common frame table,
    // which has to be complete before it is written.
    Bytes animationPointers;
    if (!PlaceAnimations(ctx, animationPointers)) return false;
    return animationPointers.empty() ||
           ctx.image.WriteAt({kAreaBank, t.animationSetTable}, animationPointers, "animation set table");
}

}  // namespace quillot::cart

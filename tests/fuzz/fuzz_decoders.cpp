// Each stream decoder alone. The first byte picks the decoder and whether
// the rest is a stream to decode or data to encode with the cartridge
// builder's encoder and decode back.
//
// A stream of any bytes must decode into exactly its output count, leave
// every byte around the output alone and read past its own end only as
// 0xFF. Data taken through an encoder must come back unchanged.

#include <algorithm>
#include <cstdint>

#include "model/Decoders.h"
#include "model/GameData.h"
#include "tests/cartbuilder/DictionaryEncoder.h"
#include "tests/cartbuilder/GfxEncoders.h"
#include "tests/cartbuilder/RoomEncoders.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzInput.h"

namespace quillot::fuzz {
namespace {

// The order matters: IsGfx takes everything up to Mask as graphics, and Count is the modulus that
// turns the first input byte into a decoder.
enum class Decoder { Copy, ShortLz, LongLz, Mask, ShortDictionary, LongDictionary, RawRoom,
                     ByteMaskRoom, WordMaskRoom, LargeRoom, Count };

// Output counts up to video RAM's size, and a few impossible ones.
constexpr int kLargestOutput = 0x4000;
constexpr int kGuard = 64;
constexpr uint8_t kGuardByte = 0xA5;
constexpr int kBankSize = 0x4000;

// Take lowers count to what the input still holds, so the result can be shorter than asked for.
Bytes TakeBytes(FuzzInput& input, size_t count) {
    const uint8_t* bytes = input.Take(count);
    return Bytes(bytes, bytes + count);
}
Bytes TakeRest(FuzzInput& input) {
    size_t count = 0;
    const uint8_t* bytes = input.Rest(count);
    return Bytes(bytes, bytes + count);
}

// An output buffer with guard bytes on both sides of `count` bytes that
// start as `before`.
struct Output {
    // A negative count is clamped to 0, leaving just the two guards. The cursor is handed the
    // address of this object's own bytes, so keep an Output in place while decoding into it.
    explicit Output(int count, uint8_t before)
        : bytes(static_cast<size_t>(kGuard * 2 + std::max(count, 0)), before),
          cursor(&bytes, kGuard),
          count(std::max(count, 0)) {
        std::fill_n(bytes.begin(), kGuard, kGuardByte);
        std::fill_n(bytes.end() - kGuard, kGuard, kGuardByte);
    }
    // The cursor starts at kGuard, so a count of 16 must leave it at 80: stopping short fails just
    // as running over does.
    void CheckWritten(const char* decoder) const {
        Expect(cursor.offset == kGuard + count, decoder);
        CheckGuards(decoder);
    }
    // Usable without CheckWritten when a decoder may stop early and the final cursor position is
    // not known.
    void CheckGuards(const char* decoder) const {
        for (int i = 0; i < kGuard; ++i) {
            Expect(bytes[static_cast<size_t>(i)] == kGuardByte, decoder);
            Expect(bytes[bytes.size() - 1 - static_cast<size_t>(i)] == kGuardByte, decoder);
        }
    }
    Bytes Written() const {
        return Bytes(bytes.begin() + kGuard, bytes.begin() + kGuard + count);
    }
    Bytes bytes;
    MemoryCursor cursor;
    int count;
};

// A cartridge of four banks with `dictionary` at dictBank:dictBase.
Bytes DictionaryImage(const Bytes& dictionary, int dictBank, int dictBase) {
    Bytes image(4 * kBankSize, 0xFF);
    // Only the low 14 bits of the base count within the bank: bank 2 with base 0x4100 lands at
    // 0x8100. The offset stays below the image's 64 KiB for banks 0-3, and a dictionary that would
    // run past the end is cut there.
    const size_t at = static_cast<size_t>(dictBank * kBankSize + (dictBase & (kBankSize - 1)));
    std::copy_n(dictionary.begin(), std::min(dictionary.size(), image.size() - at),
                image.begin() + static_cast<std::ptrdiff_t>(at));
    return image;
}

// The default case stands for Mask, so callers check IsGfx first; another decoder would silently
// be run as Mask.
void DecodeGfx(Decoder decoder, MemoryCursor& src, MemoryCursor& dst, int count) {
    switch (decoder) {
        case Decoder::Copy: GfxCopy(src, dst, count); break;
        case Decoder::ShortLz: GfxLzDecode(src, dst, count, false); break;
        case Decoder::LongLz: GfxLzDecode(src, dst, count, true); break;
        default: GfxMaskDecode(src, dst, count); break;
    }
}

// The decoder gets a cursor on a private copy of the dictionary, so comparing the copy with the
// original afterwards shows any write through that cursor.
void DecodeRoom(Decoder decoder, MemoryCursor& src, const Bytes& dictionary, IndexedImage& layout) {
    Bytes dictionaryCopy = dictionary;
    switch (decoder) {
        case Decoder::RawRoom: RoomRawDecode(src, layout); break;
        case Decoder::ByteMaskRoom: RoomMaskDecode(src, layout, false); break;
        case Decoder::WordMaskRoom: RoomMaskDecode(src, layout, true); break;
        default: RoomDictionaryDecode(src, MemoryCursor(&dictionaryCopy, 0), layout); break;
    }
    Expect(dictionaryCopy == dictionary, "room dictionary left alone");
}

bool IsGfx(Decoder d) { return d <= Decoder::Mask; }
bool IsDictionary(Decoder d) { return d == Decoder::ShortDictionary || d == Decoder::LongDictionary; }

void DecodeAnyStream(Decoder decoder, FuzzInput& input) {
    // Counts below zero reach the decoder as they are, while Output treats them as 0, so the
    // decoder must then write nothing and leave its cursor where it was. The range needs two input
    // bytes, and 00 00 gives -16.
    const int count = input.Between(-16, kLargestOutput);
    const uint8_t before = input.Byte();
    if (IsGfx(decoder) || IsDictionary(decoder)) {
        Output out(count, before);
        if (IsGfx(decoder)) {
            Bytes stream = TakeRest(input);
            MemoryCursor src(&stream, 0);
            DecodeGfx(decoder, src, out.cursor, count);
            out.CheckWritten("graphics decoder");
            return;
        }
        const int dictBank = input.Between(0, 3);
        // Unlike the round trip, this also tries bank 0 and bases outside 0x4000-0x7FFF, since the
        // stream need not decode successfully here.
        const int dictBase = input.Between(0, 0x8000);
        const Bytes dictionary = TakeBytes(input, input.Between(0, 0x1000));
        Bytes stream = TakeRest(input);
        const Bytes image = DictionaryImage(dictionary, dictBank, dictBase);
        GameData game;
        game.Attach(image);
        MemoryCursor src(&stream, 0);
        // A reference out of the bank window ends the transfer early.
        if (DictionaryDecode(game, src, out.cursor, count, dictBank, dictBase,
                             decoder == Decoder::LongDictionary))
            out.CheckWritten("tileset decoder");
        else
            out.CheckGuards("tileset decoder");
        return;
    }
    // Rooms: any size the caller might give, then every cell filled.
    IndexedImage layout(input.Between(0, 20), input.Between(0, 12));
    // Cells start with an input-chosen value rather than a fixed one. No pixels are compared on
    // this path, as arbitrary bytes have no expected room; the explicit check left is the one on
    // the dictionary in DecodeRoom.
    layout.Fill(before);
    const Bytes dictionary = decoder == Decoder::LargeRoom ? TakeBytes(input, input.Between(0, 0x1000)) : Bytes();
    Bytes stream = TakeRest(input);
    MemoryCursor src(&stream, 0);
    DecodeRoom(decoder, src, dictionary, layout);
}

void RoundTripGfx(Decoder decoder, const Bytes& data) {
    Bytes stream;
    switch (decoder) {
        case Decoder::Copy: stream = cart::EncodeGfx(cart::GfxMode::Copy, data); break;
        case Decoder::ShortLz: stream = cart::EncodeGfxLz(data, false); break;
        case Decoder::LongLz: stream = cart::EncodeGfxLz(data, true); break;
        default: stream = cart::EncodeGfxMask(data); break;
    }
    Bytes expected = data;
    // The mask form works in blocks of 16 bytes, so the expected output is the data padded with
    // zeros: 17 bytes become 32, and 32 stay 32.
    if (decoder == Decoder::Mask) expected.resize((data.size() + 15) / 16 * 16, 0);
    Output out(static_cast<int>(expected.size()), 0x00);
    MemoryCursor src(&stream, 0);
    DecodeGfx(decoder, src, out.cursor, out.count);
    out.CheckWritten("graphics round trip");
    Expect(out.Written() == expected, "graphics stream decodes to its data");
    // Matching output is not enough: a stream with bytes left over, or one read beyond its end,
    // also fails.
    Expect(src.offset == static_cast<int32_t>(stream.size()), "graphics stream read to its end");
}

void RoundTrip(Decoder decoder, FuzzInput& input) {
    if (IsGfx(decoder)) {
        RoundTripGfx(decoder, TakeBytes(input, input.Between(0, 0x800)));
        return;
    }
    if (IsDictionary(decoder)) {
        const bool longForm = decoder == Decoder::LongDictionary;
        // Bank and base are kept to the switchable window at 0x4000-0x7FFF, because here the
        // decode has to succeed.
        const int dictBank = input.Between(1, 3);
        const int dictBase = input.Between(0x4000, 0x7FFF);
        const Bytes dictionary = TakeBytes(input, input.Between(0, 0x1000));
        const Bytes data = TakeRest(input);
        // The last argument is the room from the dictionary's start to the end of the window: base
        // 0x7F00 leaves 0x100 bytes. The dictionary may be longer than that, but the stream must
        // not refer beyond it, or DictionaryDecode returns false below.
        const Bytes stream = cart::EncodeDictionaryStream(data, dictionary, longForm, 0x8000 - dictBase);
        const Bytes image = DictionaryImage(dictionary, dictBank, dictBase);
        GameData game;
        game.Attach(image);
        Output out(static_cast<int>(data.size()), 0x00);
        Bytes streamCopy = stream;
        MemoryCursor src(&streamCopy, 0);
        Expect(DictionaryDecode(game, src, out.cursor, out.count, dictBank, dictBase, longForm),
               "an encoded tileset stream stays in its window");
        out.CheckWritten("tileset round trip");
        Expect(out.Written() == data, "tileset stream decodes to its data");
        return;
    }
    const bool large = decoder == Decoder::LargeRoom;
    const Bytes dictionary = large ? TakeBytes(input, input.Between(0, cart::kRoomDictionarySize)) : Bytes();
    Bytes cells = TakeBytes(input, large ? cart::kLargeRoomCells : cart::kSmallRoomCells);
    // Short input is padded with zero cells, since the encoders are given a whole room.
    cells.resize(large ? cart::kLargeRoomCells : cart::kSmallRoomCells, 0);
    Bytes stream;
    switch (decoder) {
        case Decoder::RawRoom: stream = cart::EncodeSmallRoom(cells, cart::SmallRoomMode::Raw); break;
        case Decoder::ByteMaskRoom: stream = cart::EncodeSmallRoom(cells, cart::SmallRoomMode::ByteMask); break;
        case Decoder::WordMaskRoom: stream = cart::EncodeSmallRoom(cells, cart::SmallRoomMode::WordMask); break;
        default: stream = cart::EncodeLargeRoom(cells, dictionary); break;
    }
    // The layout's size must agree with the cell constants, 16 x 11 for 176 cells and 10 x 8 for
    // 80, or the comparison with the cells below cannot hold.
    IndexedImage layout(large ? 16 : 10, large ? 11 : 8);
    MemoryCursor src(&stream, 0);
    DecodeRoom(decoder, src, dictionary, layout);
    Expect(layout.Pixels() == cells, "room stream decodes to its cells");
}

}  // namespace
}  // namespace quillot::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillot::fuzz;
    FuzzInput input(data, size);
    const uint8_t pick = input.Byte();
    // Bit 7 chooses the direction and the rest the decoder: 0x87 round-trips ByteMaskRoom, while
    // 0x0D is 13 % 10 = 3 and decodes an arbitrary Mask stream. Reordering or adding decoders
    // changes what saved inputs exercise.
    const auto decoder = static_cast<Decoder>((pick & 0x7F) % static_cast<int>(Decoder::Count));
    if (pick & 0x80)
        RoundTrip(decoder, input);
    else
        DecodeAnyStream(decoder, input);
    // Failures abort inside Expect, so returning at all means the input passed.
    return 0;
}

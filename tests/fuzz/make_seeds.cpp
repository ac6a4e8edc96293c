// Writes the fuzzers' seed corpora into a folder: cartridges from the
// project's builder (the demo, the end-to-end test cartridges of both
// games, tables made to hurt, images cut short or holding only a title),
// streams from its encoders, and plug-in readings of every layout.
//
//   make-fuzz-seeds OUTPUT_FOLDER   writes OUTPUT_FOLDER/{image,decoders,plugins}/

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/DictionaryEncoder.h"
#include "tests/cartbuilder/GfxEncoders.h"
#include "tests/cartbuilder/RoomEncoders.h"
#include "tests/fuzz/ImageInput.h"
#include "tests/support/HostileImage.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/TestCartridges.h"
#include "tools/demo/DemoCartridge.h"

namespace fs = std::filesystem;
using namespace quillot;

namespace {

// Stays true until a cartridge fails to build or a file fails to write. Neither failure stops the
// run: the remaining seeds are still written, and main turns a false value into exit code 1 at the
// end.
bool ok = true;

void Write(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and makes the write do nothing, so this
    // one test covers both.
    if (!out) {
        std::fprintf(stderr, "make-fuzz-seeds: could not write %s\n", file.c_str());
        ok = false;
    }
}

// Big-endian, as the targets read their numbers.
void Put(Bytes& out, uint32_t value, int bytes) {
    // The highest byte goes first: 112 in two bytes becomes 00 70. Bits above the requested bytes
    // are dropped, and a negative number cast to uint32_t keeps its two's complement form, which
    // the plug-in target casts back to int32_t. Ask for at most four bytes, since a longer shift
    // of a 32-bit value is undefined.
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// ---- whole images -------------------------------------------------------

Bytes Built(const cart::CartridgeDescription& description) {
    cart::BuildResult built = cart::BuildCartridge(description);
    if (!built.Ok()) {
        std::fprintf(stderr, "make-fuzz-seeds: %s\n", built.error.c_str());
        ok = false;
    }
    // After a failed build this still returns whatever image the result holds, so callers go on
    // and only the exit code tells.
    return built.image;
}

// Pads an image with `fill` to the next size the sparse form has.
Bytes Padded(Bytes image, uint8_t fill) {
    // Sizes double from 0x4000, so an image of 0x5000 bytes grows to 0x8000. Doubling stops once
    // the size reaches kLargestImage; a longer image is then cut by the resize, not padded.
    size_t size = 0x4000;
    while (size < image.size() && size < fuzz::kLargestImage) size *= 2;
    image.resize(size, fill);
    return image;
}

void WriteImageSeed(const fs::path& folder, const std::string& name, const Bytes& image,
                    std::array<uint8_t, fuzz::kChoiceCount> choices) {
    // The choices come first and the sparse image takes the rest. A shorter list at the call
    // leaves the remaining choices zero, so an empty one means all zeros.
    Bytes seed(choices.begin(), choices.end());
    Append(seed, fuzz::SparseForm(image));
    Write(folder / (name + ".seed"), seed);
}

void WriteImageSeeds(const fs::path& folder) {
    const Bytes demo = Built(demo::MakeDemoDescription());
    const Bytes ages = Padded(Built(test::MakeTestDescription(Ages)), 0);
    const Bytes seasons = Padded(Built(test::MakeTestDescription(Seasons)), 0);
    // Choices: room x and y, add 2 (bit 0; bits 1-2 clear: minimaps too),
    // season + 1, area, season, tileset, its palette-6 bit, three graphics
    // sets, two palette sets, a tile (two bytes) and the plane whose views
    // are drawn. The export target reads them as its own choices.
    WriteImageSeed(folder, "demo-ages", demo, {3, 2, 0, 0, 1, 0, 2, 0, 1, 2, 0, 3, 14, 0x01, 0x20, 5});
    // Some bytes serve twice in the image target. Here tileset 1 with its high bit 1 loads 0x101;
    // byte 13, the low half of the tile number 0x8000, also picks the room state modulo three; and
    // bytes 4 and 5, area and season, are also the group (4) and room (0) whose states are
    // checked.
    WriteImageSeed(folder, "test-ages", ages, {1, 1, 1, 0, 4, 0, 1, 1, 0, 1, 1, 15, 2, 0x00, 0x80, 9});
    WriteImageSeed(folder, "test-seasons", seasons,
                   {0, 1, 0, 3, 7, 2, 0, 0, 2, 0, 0, 1, 3, 0x03, 0xFF, 0});
    Bytes cut = seasons;
    cut.resize(0x20000);  // the tables stay, most streams go
    WriteImageSeed(folder, "test-seasons-cut", cut, {2, 0, 0, 1, 7, 1, 3, 0, 1, 1, 1, 0, 0, 0, 0, 1});
    for (GameId id : {Ages, Seasons})
        WriteImageSeed(folder, id == Ages ? "sprites-ages" : "sprites-seasons",
                       Built(test::SampleSpritesCartridge(id)), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (GameId id : {Ages, Seasons})
        WriteImageSeed(folder, id == Ages ? "hostile-ages" : "hostile-seasons",
                       Padded(test::HostileImage(id), 0xFF), {5, 5, 1, 2, 3, 0, 3, 1, 0, 0, 0, 14, 15, 0, 0, 0});
    for (const std::string& title : {std::string("ZELDA NAYRU"), std::string("ZELDA DIN") + '\0'}) {
        Bytes image(0x4000, 0);
        std::copy(title.begin(), title.end(), image.begin() + kTitleOffset);
        // Both titles share their first six characters, so the seventh, N or D, tells them apart.
        WriteImageSeed(folder, title[6] == 'N' ? "title-only-ages" : "title-only-seasons", image, {});
    }
}

// ---- streams --------------------------------------------------------------

// The decoder numbers of the decoder target.
enum { kCopy, kShortLz, kLongLz, kMask, kShortDictionary, kLongDictionary, kRawRoom, kByteMaskRoom,
       kWordMaskRoom, kLargeRoom };
// Set on top of the decoder number, which is at most 9 and so leaves this bit free: a round trip
// through kMask is 0x83. A round-trip seed carries plain data where a stream seed carries encoded
// data.
constexpr uint8_t kRoundTrip = 0x80;

Bytes SampleTiles() {
    Bytes tiles;
    // Runs of sixteen equal bytes, 0x00 to 0x55, broken by 0xFF at every multiple of seven: byte
    // 17 is 0x11 and byte 21 is 0xFF.
    for (int i = 0; i < 96; ++i) tiles.push_back(static_cast<uint8_t>(i % 7 == 0 ? 0xFF : (i / 16) * 0x11));
    return tiles;
}
Bytes SampleCells(int count) {
    Bytes cells;
    // Each cell depends only on its index, so a shorter sample is the beginning of a longer one.
    // Cell 23 is 2 and cell 25 is 7.
    for (int i = 0; i < count; ++i) cells.push_back(static_cast<uint8_t>(i % 5 == 0 ? 7 : i / 10));
    return cells;
}

void WriteDecoderSeeds(const fs::path& folder) {
    const Bytes tiles = SampleTiles();
    const Bytes dictionary = SampleCells(200);
    const struct { const char* name; int decoder; cart::GfxMode mode; } gfx[] = {
        {"copy", kCopy, cart::GfxMode::Copy}, {"short-lz", kShortLz, cart::GfxMode::ShortLz},
        {"long-lz", kLongLz, cart::GfxMode::LongLz}, {"mask", kMask, cart::GfxMode::Mask}};
    for (const auto& g : gfx) {
        // Braces matter here: they make a buffer holding this one byte, where parentheses would
        // ask for that many bytes.
        Bytes stream{static_cast<uint8_t>(g.decoder)};
        Put(stream, static_cast<uint32_t>(tiles.size() + 16), 2);  // count - (-16)
        stream.push_back(0x00);
        Append(stream, cart::EncodeGfx(g.mode, tiles));
        Write(folder / (std::string(g.name) + ".stream"), stream);
        Bytes trip{static_cast<uint8_t>(g.decoder | kRoundTrip)};
        Put(trip, static_cast<uint32_t>(tiles.size()), 2);
        Append(trip, tiles);
        Write(folder / (std::string(g.name) + ".roundtrip"), trip);
    }
    for (bool longForm : {false, true}) {
        const int decoder = longForm ? kLongDictionary : kShortDictionary;
        const std::string name = longForm ? "long-dictionary" : "short-dictionary";
        const int base = 0x7000;
        // These 120 cells are also the first 120 of the 200-cell dictionary, so the encoder has
        // matches to find.
        const Bytes data = SampleCells(120);
        Bytes stream{static_cast<uint8_t>(decoder)};
        Put(stream, static_cast<uint32_t>(data.size() + 16), 2);
        stream.push_back(0x00);
        stream.push_back(1);  // dictionary bank
        Put(stream, base, 2);
        Put(stream, static_cast<uint32_t>(dictionary.size()), 2);
        Append(stream, dictionary);
        // The last argument is the space from the dictionary's start to the end of the switchable
        // bank window at 0x8000, here 0x1000 bytes.
        Append(stream, cart::EncodeDictionaryStream(data, dictionary, longForm, 0x8000 - base));
        Write(folder / (name + ".stream"), stream);
        Bytes trip{static_cast<uint8_t>(decoder | kRoundTrip)};
        // The round trip stores the bank less one and the offset inside the bank (0x3000), while
        // the stream above stores bank 1 and address 0x7000 as they are.
        trip.push_back(0);  // bank 1
        Put(trip, base - 0x4000, 2);
        Put(trip, static_cast<uint32_t>(dictionary.size()), 2);
        Append(trip, dictionary);
        // The data has no length of its own, so it must come last; the dictionary's length before
        // it marks where it begins.
        Append(trip, data);
        Write(folder / (name + ".roundtrip"), trip);
    }
    const struct { const char* name; int decoder; cart::SmallRoomMode mode; } rooms[] = {
        {"raw-room", kRawRoom, cart::SmallRoomMode::Raw},
        {"byte-mask-room", kByteMaskRoom, cart::SmallRoomMode::ByteMask},
        {"word-mask-room", kWordMaskRoom, cart::SmallRoomMode::WordMask}};
    const Bytes small = SampleCells(cart::kSmallRoomCells);
    for (const auto& r : rooms) {
        // The last two bytes are the room's width and height in cells. The round trip below leaves
        // them out and holds just the cells.
        Bytes stream{static_cast<uint8_t>(r.decoder), 0, 0, 0x00, 10, 8};
        Append(stream, cart::EncodeSmallRoom(small, r.mode));
        Write(folder / (std::string(r.name) + ".stream"), stream);
        Bytes trip{static_cast<uint8_t>(r.decoder | kRoundTrip)};
        Append(trip, small);
        Write(folder / (std::string(r.name) + ".roundtrip"), trip);
    }
    const Bytes large = SampleCells(cart::kLargeRoomCells);
    Bytes stream{kLargeRoom, 0, 0, 0x00, 16, 11};
    // The dictionary's length is needed to separate it from the encoded room that follows.
    Put(stream, static_cast<uint32_t>(dictionary.size()), 2);
    Append(stream, dictionary);
    Append(stream, cart::EncodeLargeRoom(large, dictionary));
    Write(folder / "large-room.stream", stream);
    Bytes trip{kLargeRoom | kRoundTrip};
    Put(trip, static_cast<uint32_t>(dictionary.size()), 2);
    Append(trip, dictionary);
    Append(trip, large);
    Write(folder / "large-room.roundtrip", trip);
}

// ---- plug-in readings --------------------------------------------------

struct Reading {
    const char* name;
    int plugin;  // in the hosts' order: Standard, NULL, Sagatext, Lenbyte, Lenbyteplus, Twinlen
    int32_t offset, count;
    // Each is stored plus one in a single byte, so -1 to 254 can be expressed.
    int maxLength, step;
    // The target takes the number of codes modulo five and each length modulo four, so keep to
    // four codes of three bytes; more would shift everything after them.
    std::vector<std::string> codes;
    // At most three, each under 300 bytes: a count of four or more means a null list to the
    // target.
    std::vector<std::string> texts;  // the host's list
    std::string image;
};

void WritePluginSeeds(const fs::path& folder) {
    // Images with zero bytes are built with an explicit length, which must be updated with the
    // text, as a plain literal would end at the first zero. Literals are split after some hex
    // escapes because a following letter such as the a of abc would be read as another hex digit.
    const Reading readings[] = {
        {"standard-end-codes", 0, 2, 0, 2, 1, {"\xFF", "\xFE\x01"}, {"AB", "C"}, std::string("..Hello\xFE\x01World\xFF", 15)},
        {"standard-count", 0, 0, 5, 0, 1, {}, {"xyz"}, "ABCDEFGH"},
        {"null", 1, 1, 0, 0, 1, {}, {"one", "two"}, std::string("\x00Hello\x00World\x00", 13)},
        {"sagatext", 2, 0, 0, 0, 1, {}, {"a\x03x"}, std::string("ab\x02\x00" "c\x0A\x01" "d\x00", 9)},
        {"lenbyte", 3, 0, 0, 0, 1, {}, {"Hi", "there"}, std::string("\x05Hello\x03" "abc", 10)},
        {"lenbyteplus", 4, 0, 0, 0, 1, {}, {""}, std::string("\x04Hello", 6)},
        {"twinlen", 5, 0, 0, 0, 1, {}, {"ab", "cde"}, std::string("\x03" "abc\x02" "de", 7)},
    };
    for (const Reading& r : readings) {
        Bytes seed{static_cast<uint8_t>(r.plugin)};
        Put(seed, static_cast<uint32_t>(r.offset), 4);
        Put(seed, static_cast<uint32_t>(r.count), 4);
        seed.push_back(static_cast<uint8_t>(r.maxLength + 1));
        seed.push_back(static_cast<uint8_t>(r.step + 1));
        seed.push_back(static_cast<uint8_t>(r.codes.size()));
        for (const std::string& code : r.codes) {
            seed.push_back(static_cast<uint8_t>(code.size()));
            seed.insert(seed.end(), code.begin(), code.end());
        }
        seed.push_back(static_cast<uint8_t>(r.texts.size()));
        for (const std::string& text : r.texts) {
            Put(seed, static_cast<uint32_t>(text.size()), 2);
            seed.insert(seed.end(), text.begin(), text.end());
        }
        // The image has no length field: the target takes all remaining bytes, so nothing may
        // follow it.
        seed.insert(seed.end(), r.image.begin(), r.image.end());
        Write(folder / (std::string(r.name) + ".seed"), seed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* target : {"image", "decoders", "plugins"}) {
        std::error_code error;
        // Opening a file for writing does not create its folder, so all three must exist before
        // the first seed. A folder that is already there is no error, so the program can run again
        // over the same output.
        fs::create_directories(root / target, error);
        if (error) {
            std::fprintf(stderr, "make-fuzz-seeds: %s: %s\n", (root / target).c_str(), error.message().c_str());
            return 1;
        }
    }
    WriteImageSeeds(root / "image");
    WriteDecoderSeeds(root / "decoders");
    WritePluginSeeds(root / "plugins");
    return ok ? 0 : 1;
}

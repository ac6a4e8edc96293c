#pragma once
// What a cartridge image says about itself in its header, checked against
// its bytes: the ROM size the header names (byte 0x148) against the file's
// length, the header checksum (0x14D) and the global checksum (0x14E-0x14F).
// A cut dump, an overdump and a modified or damaged image all still load
// and draw; callers say what these checks found.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/MemoryCursor.h"

namespace quillot {

class GameData;

constexpr size_t kRomSizeOffset = 0x148;
constexpr size_t kGlobalChecksumOffset = 0x14E;  // high byte first, then 0x14F

struct ImageChecks {
    uint64_t size = 0;
    bool hasHeader = false;  // false: too short for a header, nothing else is set
    uint8_t romSizeByte = 0;
    std::optional<uint64_t> headerSize;  // the bytes byte 0x148 names; none for a code no cartridge has
    uint8_t headerChecksumStored = 0, headerChecksumComputed = 0;
    uint16_t globalChecksumStored = 0, globalChecksumComputed = 0;

    bool Cut() const { return headerSize && size < *headerSize; }
    bool Longer() const { return headerSize && size > *headerSize; }
    bool UnknownRomSize() const { return hasHeader && !headerSize; }
    bool HeaderChecksumMatches() const { return hasHeader && headerChecksumStored == headerChecksumComputed; }
    bool GlobalChecksumMatches() const { return hasHeader && globalChecksumStored == globalChecksumComputed; }
};

// The checks of `image`, computed as the console and its boot code do.
ImageChecks CheckImage(const Bytes& image);

// "512 KiB", "1 MiB", "1152 KiB", "524289 bytes".
std::string DescribeByteCount(uint64_t bytes);

// One sentence per doubt, without a final stop ("the image has 512 KiB, its
// header says 1 MiB: a cut dump; ..."); empty when the header and the bytes
// agree (or there is no header to check).
std::vector<std::string> DescribeImageDoubts(const ImageChecks& checks);

// The same in a few words for a title bar ("cut dump, modified or damaged
// image"); empty when there is no doubt.
std::string ImageDoubtWords(const ImageChecks& checks);

// Everything to warn about the attached image, in the order to say it: the
// doubts of its header, then the tables that lie past its end.
std::vector<std::string> ImageWarnings(const GameData& game);

}  // namespace quillot

/*
 * Measures a cartridge image against its own header and words the disagreements. CheckImage does
 * all the reading of bytes and fills an ImageChecks; DescribeImageDoubts and ImageDoubtWords look
 * only at that struct, so the long and the short report rest on the same numbers. ImageWarnings
 * runs the check on the attached image and adds the table coverage sentence after the header's
 * doubts.
 */
#include "model/ImageChecks.h"

#include <cstdio>
#include <utility>

#include "model/GameConstants.h"
#include "model/GameData.h"
#include "model/ImageCoverage.h"
#include "model/ImageKind.h"

namespace quillot {
namespace {

constexpr uint64_t kBankBytes = 0x4000;

// The sizes byte 0x148 can name: 32 KiB doubled `code` times, and three
// codes of cartridges with 72, 80 and 96 banks.
std::optional<uint64_t> RomSizeOf(uint8_t code) {
    // Code 5 gives 0x8000 << 5, which is 1 MiB; the last code of this row, 8, gives 8 MiB.
    if (code <= 8) return uint64_t{0x8000} << code;
    switch (code) {
        case 0x52: return 72 * kBankBytes;
        case 0x53: return 80 * kBankBytes;
        case 0x54: return 96 * kBankBytes;
        default: return std::nullopt;
    }
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

const char kModified[] = "modified or damaged image";

}  // namespace

ImageChecks CheckImage(const Bytes& image) {
    ImageChecks checks;
    checks.size = image.size();
    // The early return leaves headerSize empty and hasHeader false, so Cut, Longer and
    // UnknownRomSize are false, but both checksum Matches functions are false too.
    if (image.size() < kHeaderEnd) return checks;
    checks.hasHeader = true;
    checks.romSizeByte = image[kRomSizeOffset];
    checks.headerSize = RomSizeOf(checks.romSizeByte);
    uint8_t header = 0;
    // Each step takes off the byte and one more, modulo 256: 25 zero bytes from 0x134 to 0x14C
    // would give 0xE7.
    for (size_t i = kTitleOffset; i < size_t{kHeaderChecksumOffset}; ++i)
        header = static_cast<uint8_t>(header - image[i] - 1);
    checks.headerChecksumStored = image[kHeaderChecksumOffset];
    checks.headerChecksumComputed = header;
    uint16_t global = 0;
    // The stored sum cannot be part of what it sums, so its two bytes are left out; the total
    // wraps at 16 bits.
    for (size_t i = 0; i < image.size(); ++i)
        if (i != kGlobalChecksumOffset && i != kGlobalChecksumOffset + 1)
            global = static_cast<uint16_t>(global + image[i]);
    checks.globalChecksumStored =
        static_cast<uint16_t>(image[kGlobalChecksumOffset] << 8 | image[kGlobalChecksumOffset + 1]);
    checks.globalChecksumComputed = global;
    return checks;
}

// Uses the largest unit that divides exactly, so 1179648 becomes "1152 KiB" and not a fraction of
// a MiB. Zero divides by everything, hence the tests that send it to "0 bytes".
std::string DescribeByteCount(uint64_t bytes) {
    if (bytes != 0 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes != 0 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::vector<std::string> DescribeImageDoubts(const ImageChecks& checks) {
    std::vector<std::string> doubts;
    // Without this return a file with no header would be reported for both checksums.
    if (!checks.hasHeader) return doubts;
    // Stays empty when the header's size is unknown; Cut and Longer are then both false, so
    // neither uses it.
    const std::string sizes = checks.headerSize ? "the image has " + DescribeByteCount(checks.size) +
                                                      ", its header says " + DescribeByteCount(*checks.headerSize)
                                                : std::string();
    if (checks.Cut())
        doubts.push_back(sizes + ": a cut dump; rooms past the cut are drawn from missing bytes");
    if (checks.Longer())
        doubts.push_back(sizes + ": an overdump or added bytes; the cartridge ends at " +
                         DescribeByteCount(*checks.headerSize));
    if (checks.UnknownRomSize())
        doubts.push_back("the header's ROM size byte (0x148) is " + Hex(checks.romSizeByte, 2) +
                         ", a size no cartridge has: damaged header");
    if (!checks.HeaderChecksumMatches())
        doubts.push_back("the header checksum (0x14D) is " + Hex(checks.headerChecksumStored, 2) +
                         " but the header sums to " + Hex(checks.headerChecksumComputed, 2) + ": " + kModified);
    if (!checks.GlobalChecksumMatches())
        doubts.push_back("the global checksum (0x14E-0x14F) is " + Hex(checks.globalChecksumStored, 4) +
                         " but the image sums to " + Hex(checks.globalChecksumComputed, 4) + ": " + kModified);
    return doubts;
}

std::string ImageDoubtWords(const ImageChecks& checks) {
    std::string words;
    const auto add = [&](bool doubt, const char* word) {
        if (!doubt) return;
        if (!words.empty()) words += ", ";
        words += word;
    };
    add(checks.Cut(), "cut dump");
    add(checks.Longer(), "overdump");
    add(checks.UnknownRomSize(), "damaged header");
    // Both checksums share one entry, so the phrase appears once even when both fail. The
    // hasHeader test is needed because a missing header also counts as no match.
    add(checks.hasHeader && (!checks.HeaderChecksumMatches() || !checks.GlobalChecksumMatches()), kModified);
    return words;
}

std::vector<std::string> ImageWarnings(const GameData& game) {
    std::vector<std::string> warnings = DescribeImageDoubts(CheckImage(game.Image()));
    if (std::string missing = DescribeMissingTables(game); !missing.empty()) warnings.push_back(std::move(missing));
    return warnings;
}

}  // namespace quillot

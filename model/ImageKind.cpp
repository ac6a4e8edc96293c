/*
 * Tells from the leading bytes and the length whether a file can be a cartridge image, and reads
 * the title out of its header. The checksum question is passed on to CheckImage, so the sum is
 * worked out in one place. An empty description means that no reason to refuse was found.
 */
#include "model/ImageKind.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/GameConstants.h"
#include "model/ImageChecks.h"

namespace quillot {
namespace {

// Other kinds of file that are opened by mistake, by their first bytes.
struct Signature {
    const char* bytes;
    // Must not exceed the literal's length, since memcmp reads this many bytes from it.
    size_t length;
    const char* what;
};
// The ELF literal is split because E is a hex digit and would otherwise be taken into the \x7F
// escape.
const Signature kSignatures[] = {
    {"\x89PNG\r\n\x1A\n", 8, "a PNG picture"},
    {"GIF8", 4, "a GIF picture"},
    {"\xFF\xD8\xFF", 3, "a JPEG picture"},
    {"PK\x03\x04", 4, "a ZIP archive"},
    {"PK\x05\x06", 4, "an empty ZIP archive"},
    {"\x1F\x8B", 2, "a gzip archive"},
    {"7z\xBC\xAF\x27\x1C", 6, "a 7-Zip archive"},
    {"Rar!\x1A\x07", 6, "a RAR archive"},
    {"%PDF-", 5, "a PDF document"},
    {"\x7F" "ELF", 4, "a program (ELF)"},
};

bool StartsWith(const Bytes& image, const Signature& signature) {
    return image.size() >= signature.length &&
           std::memcmp(image.data(), signature.bytes, signature.length) == 0;
}

}  // namespace

std::string DescribeNonCartridge(const Bytes& image) {
    if (image.empty()) return "The file is empty.";
    // Signatures come before the size test, so a tiny GIF is called a picture and not merely too
    // small.
    for (const Signature& signature : kSignatures)
        if (StartsWith(image, signature))
            return std::string("The file is ") + signature.what + ", not a cartridge image.";
    if (image.size() < kHeaderEnd)
        return "The file is too small to be a cartridge image: " + std::to_string(image.size()) +
               " bytes, and a cartridge header alone takes " + std::to_string(kHeaderEnd) + ".";
    return {};
}

bool HeaderChecksumMatches(const Bytes& image) { return CheckImage(image).HeaderChecksumMatches(); }

std::string HeaderTitle(const Bytes& image) {
    constexpr size_t kTitle = kTitleOffset;
    constexpr size_t kColourFlag = kColourFlagOffset;
    const bool colourHeader = image.size() > kColourFlag && (image[kColourFlag] & 0x80);
    // Clamped to the image, so a file that ends before the title yields an empty string.
    const size_t end =
        std::min(image.size(), kTitle + (colourHeader ? kColourTitleLength : kTitleLength));
    std::string title;
    for (size_t i = kTitle; i < end && image[i] != 0; ++i) {
        const uint8_t byte = image[i];
        // The backslash is escaped as well, as \x5C, so a backslash in the result can only begin
        // an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            title += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            title += escaped;
        }
    }
    return title;
}

}  // namespace quillot

/*
 * Words the header checks of a cartridge image as three aligned report lines, or as an empty
 * string when the image has no header. HeaderFactsText lays out the lines and leaves each checksum
 * to Match, and both write their numbers through Hex.
 */
#include "export/cli/ImageReport.h"

#include "export/batch/FileNaming.h"

namespace quillot::cli {
namespace {

std::string Hex(uint32_t value, int digits) { return "0x" + HexDigits(value, digits); }

// `what` names the summed bytes and shows only on a mismatch, next to the computed value.
std::string Match(uint32_t stored, uint32_t computed, int digits, const char* what) {
    if (stored == computed) return Hex(stored, digits) + ", matches";
    return Hex(stored, digits) + ", does not match: " + what + " sums to " + Hex(computed, digits);
}

}  // namespace

std::string HeaderFactsText(const ImageChecks& checks) {
    if (!checks.hasHeader) return {};
    const std::string code = "(byte 0x148 is " + Hex(checks.romSizeByte, 2) + ")";
    return "ROM size:        " +
           (checks.headerSize ? DescribeByteCount(*checks.headerSize) + " in the header " + code
                              : "none known " + code) +
           "\nHeader checksum: " +
           Match(checks.headerChecksumStored, checks.headerChecksumComputed, 2, "the header") +
           "\nGlobal checksum: " +
           Match(checks.globalChecksumStored, checks.globalChecksumComputed, 4, "the image") + "\n";
}

}  // namespace quillot::cli

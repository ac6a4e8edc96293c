#pragma once
// What `info` says about the image's header: the ROM size it names and
// whether both checksums match the bytes.

#include <string>

#include "model/ImageChecks.h"

namespace quillot::cli {

// Three lines, each ending in a newline:
//   ROM size:        1 MiB in the header (byte 0x148 is 0x05)
//   Header checksum: 0xF1, matches
//   Global checksum: 0x5107, does not match: the image sums to 0xA5FA
// Nothing for an image too short for a header.
std::string HeaderFactsText(const ImageChecks& checks);

}  // namespace quillot::cli

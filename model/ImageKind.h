#pragma once
// Whether a file's bytes can be a cartridge image at all, told before a
// model is attached to them. A file too small for the cartridge header, or
// one that is plainly another kind of file (a picture, an archive), is no
// cartridge, and the program refuses it with the reason.

#include <cstddef>
#include <string>

#include "model/MemoryCursor.h"

namespace quillot {

// The cartridge header ends here: a smaller file cannot hold one.
constexpr size_t kHeaderEnd = 0x150;
// The header checksum covers the bytes from the title up to it.
constexpr int kHeaderChecksumOffset = 0x14D;

// Empty when the bytes can be a cartridge image; otherwise why they are
// not, as a sentence ("The file is empty.").
std::string DescribeNonCartridge(const Bytes& image);

// Whether the header checksum byte matches the header, as the console checks
// it before it starts a cartridge. False for a file without a header.
bool HeaderChecksumMatches(const Bytes& image);

// The cartridge header's title as text: up to 16 bytes from 0x134 (11 when
// the colour flag at 0x143 is set), up to the first zero byte; bytes that
// are not printable ASCII appear as \xNN.
std::string HeaderTitle(const Bytes& image);

}  // namespace quillot

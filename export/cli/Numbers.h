#pragma once
// Numbers on the command line: decimal, or hexadecimal after "0x".

#include <optional>
#include <string>

namespace quillot::cli {

// A non-negative int, or nothing when the text is anything else (a sign,
// trailing characters, a value past INT_MAX, an empty text).
std::optional<int> ParseNumber(const std::string& text);

}  // namespace quillot::cli

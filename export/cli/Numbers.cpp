/*
 * Reads a whole text as one number, digit by digit, and gives up at the first character that does
 * not fit the base.
 */
#include "export/cli/Numbers.h"

#include <cctype>
#include <climits>

namespace quillot::cli {

std::optional<int> ParseNumber(const std::string& text) {
    size_t pos = 0;
    int base = 10;
    // A bare "0x" is too short for this branch and fails as decimal at its 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        pos = 2;
    }
    if (pos == text.size()) return std::nullopt;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const unsigned char ch = static_cast<unsigned char>(text[pos]);
        int digit;
        if (std::isdigit(ch)) digit = ch - '0';
        else if (base == 16 && std::isxdigit(ch)) digit = std::tolower(ch) - 'a' + 10;
        else return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps the long long from overflowing on long input.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace quillot::cli

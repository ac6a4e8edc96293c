/*
 * Encodes UTF-16 text by looking each unit up in a reverse table, built on first use by decoding
 * all 256 byte values through iconv.
 */
#include "code_page_1251.h"

#include <iconv.h>

#include <stdexcept>
#include <unordered_map>

namespace {

const std::unordered_map<char16_t, char> &Table() {
  static const std::unordered_map<char16_t, char> table = [] {
    std::unordered_map<char16_t, char> t;
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 converter");
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b), out[4];
      char *src = &in, *dst = out;
      size_t srcLeft = 1, dstLeft = sizeof out;
      // Resets the converter, so a byte that failed to decode leaves no state behind for the next.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
        continue;  // unassigned
      if (dstLeft != 2) continue;
      // The low byte comes first: 0xC0 decodes to the bytes 0x10 0x04, giving unit 0x0410.
      const auto unit =
          static_cast<char16_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8);
      t.emplace(unit, in);
    }
    iconv_close(cd);
    return t;
  }();
  return table;
}

}  // namespace

std::string To1251(const std::u16string &text, bool *usedDefault) {
  std::string out;
  out.reserve(text.size());
  *usedDefault = false;
  for (char16_t unit : text) {
    auto found = Table().find(unit);
    if (found != Table().end()) {
      out += found->second;
    } else {
      out += '?';
      *usedDefault = true;
    }
  }
  return out;
}

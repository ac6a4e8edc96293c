/*
 * Builds the table of host functions once, on the first request, and offers the key format and
 * page-aware string reading that the import handlers rely on.
 */
#include "import_table.h"

#include <algorithm>
#include <cctype>

const ImportTable &WindowsImports() {
  static const ImportTable table = [] {
    ImportTable t;
    AddKernel32Imports(t);
    AddMsvcrtImports(t);
    return t;
  }();
  return table;
}

// Windows ignores case in DLL names but not in export names, so "KERNEL32.dll" and "Sleep" give
// "kernel32.dll!Sleep".
std::string ImportKey(const std::string &dll, const std::string &name) {
  std::string lower = dll;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower + "!" + name;
}

std::string ReadGuestString(GuestMachine &m, uint32_t address, size_t limit) {
  std::string text;
  for (;;) {
    // Up to the end of the page: the next one may not exist.
    char chunk[4096];
    // At 0x1FF0 the first read takes 16 bytes; later reads start on a page boundary and take 4096.
    const size_t length = 4096 - (address & 4095);
    m.Read(address, chunk, length);
    for (size_t i = 0; i < length; ++i) {
      if (chunk[i] == '\0') return text;
      text += chunk[i];
    }
    if (text.size() > limit) throw GuestFault("unterminated string");
    address += static_cast<uint32_t>(length);
  }
}

std::u16string ReadGuestWideString(GuestMachine &m, uint32_t address, size_t limit) {
  std::u16string text;
  for (;; address += 2) {
    uint16_t unit;
    m.Read(address, &unit, 2);
    if (unit == 0) return text;
    text += static_cast<char16_t>(unit);
    if (text.size() > limit) throw GuestFault("unterminated string");
  }
}

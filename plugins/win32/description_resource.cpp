// The description of the plug-ins whose text is a Unicode string resource
// (number 65520 in the plug-in's own .rc), delivered in the running
// system's 8-bit code page. Only kernel32 is needed for that.
#include <windows.h>

#include "plugin.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // this DLL's own module

namespace qsx::plugin {
namespace {

constexpr UINT kDescriptionId = 65520;

// String resources come in blocks of sixteen, each entry a 16-bit length
// followed by that many UTF-16 units.
bool FindDescription(const WCHAR **text, int *length) {
  HMODULE self = reinterpret_cast<HMODULE>(&__ImageBase);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(kDescriptionId / 16 + 1), RT_STRING);
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(self, found);
  const auto *entry = static_cast<const WCHAR *>(loaded ? LockResource(loaded) : nullptr);
  if (entry == nullptr) return false;
  const WCHAR *end = entry + SizeofResource(self, found) / sizeof(WCHAR);
  for (UINT index = kDescriptionId % 16; index > 0 && entry < end; --index)
    entry += 1 + *entry;
  if (entry >= end || entry + 1 + *entry > end) return false;
  *length = *entry;
  *text = entry + 1;
  return true;
}

}  // namespace

ByteView DescriptionText() {
  // Converted once; the host calls a plug-in from one thread at a time.
  static char converted[1024];
  static int32_t convertedLength = -1;
  if (convertedLength < 0) {
    const WCHAR *text = nullptr;
    int length = 0;
    convertedLength = 0;
    if (FindDescription(&text, &length) && length > 0)
      convertedLength = WideCharToMultiByte(CP_ACP, 0, text, length, converted,
                                            sizeof converted, nullptr, nullptr);
  }
  return ByteView{converted, convertedLength};
}

}  // namespace qsx::plugin

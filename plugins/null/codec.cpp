// NULL: a string runs up to a zero byte, which is not part of its text.
#include <string.h>

#include "host_string.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {

bool NeedEnd() { return true; }
uint8_t Method() { return 8; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t) {
  const RomImage &rom = variables.rom;
  const int64_t left = rom.BytesFrom(offset);
  const void *zero = memchr(rom.Pointer(offset), 0, static_cast<size_t>(left));
  const int64_t length = zero != nullptr ? static_cast<const uint8_t *>(zero) - rom.Pointer(offset)
                                         : left;  // the image ends the string
  return Needs::NewSingleTextList(rom, offset, length);
}

void GetData(char **var, const TTextStringList *list) {
  int64_t length = Needs::JoinedLength(list);
  if (list != nullptr)
    for (const TTextString *node = list->First; node != nullptr; node = node->Next) ++length;
  HostStringBuilder out(length);
  if (list != nullptr)
    for (const TTextString *node = list->First; node != nullptr; node = node->Next) {
      out.Put(node->Text, HostStringLength(node->Text));
      out.PutByte(0);
    }
  out.StoreInto(var);
}

}  // namespace qsx::plugin

// Lenbyte: a length byte Len, then Len bytes of text.
#include "host_string.h"
#include "length_prefix.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {
namespace {

constexpr int64_t kMaxText = 255;

}  // namespace

bool NeedEnd() { return false; }
uint8_t Method() { return 1; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t) {
  const RomImage &rom = variables.rom;
  return Needs::NewSingleTextList(rom, offset + 1, ClippedLength(rom, offset, rom.At(offset)));
}

void GetData(char **var, const TTextStringList *list) {
  int64_t length = Needs::JoinedLength(list);
  if (length > kMaxText) length = kMaxText;  // longer texts are cut, never rejected
  HostStringBuilder out(1 + length);
  out.PutByte(static_cast<uint8_t>(length));
  if (list != nullptr)
    for (const TTextString *node = list->First; node != nullptr; node = node->Next)
      out.Put(node->Text, HostStringLength(node->Text));
  out.StoreInto(var);
}

}  // namespace qsx::plugin

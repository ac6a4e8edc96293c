// Lenbyteplus: a length byte Len, then Len + 1 bytes of text.
#include "host_string.h"
#include "length_prefix.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {
namespace {

// The layout could carry 256 bytes; encoding keeps to 255 like its kin.
constexpr int64_t kMaxText = 255;

}  // namespace

bool NeedEnd() { return false; }
uint8_t Method() { return 2; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t) {
  const RomImage &rom = variables.rom;
  const int64_t length = ClippedLength(rom, offset, rom.At(offset) + 1);
  return Needs::NewSingleTextList(rom, offset + 1, length);
}

void GetData(char **var, const TTextStringList *list) {
  if (list == nullptr) {  // an absent list: length byte 0 and one text byte 0
    HostStringBuilder out(2);
    out.StoreInto(var);
    return;
  }
  int64_t length = Needs::JoinedLength(list);
  if (length > kMaxText) length = kMaxText;
  if (length == 0) {  // the layout cannot hold an empty text: a lone zero byte
    HostStringBuilder out(1);
    out.StoreInto(var);
    return;
  }
  HostStringBuilder out(1 + length);
  out.PutByte(static_cast<uint8_t>(length - 1));
  for (const TTextString *node = list->First; node != nullptr; node = node->Next)
    out.Put(node->Text, HostStringLength(node->Text));
  out.StoreInto(var);
}

}  // namespace qsx::plugin

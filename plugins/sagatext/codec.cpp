// Sagatext: a string runs up to a zero byte, but control bytes 2 to 10 each
// carry one argument byte, which may itself be zero.
#include "host_string.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {
namespace {

bool CarriesArgument(uint8_t byte) { return byte >= 0x02 && byte <= 0x0A; }

}  // namespace

bool NeedEnd() { return false; }
uint8_t Method() { return 8; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t) {
  const RomImage &rom = variables.rom;
  int64_t position = offset;
  while (rom.Contains(position) && rom.At(position) != 0) {
    if (CarriesArgument(rom.At(position))) ++position;  // its argument, if the image has it
    ++position;
  }
  // Everything from the offset up to the terminator (or the image's end).
  const int64_t end = position < rom.size ? position : rom.size;
  return Needs::NewSingleTextList(rom, offset, end - offset);
}

void GetData(char **var, const TTextStringList *list) {
  const TTextString *first = list != nullptr ? list->First : nullptr;
  if (first == nullptr) {
    ReleaseHostString(var);
    return;
  }
  HostStringBuilder out(static_cast<int64_t>(HostStringLength(first->Text)) + 1);
  out.Put(first->Text, HostStringLength(first->Text));
  out.PutByte(0);
  out.StoreInto(var);
}

}  // namespace qsx::plugin

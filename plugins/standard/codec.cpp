// Standard: a string runs up to and including one of the host's end codes,
// or is a fixed number of bytes when the host asks for a count.
#include "host_string.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {

bool NeedEnd() { return true; }
uint8_t Method() { return 0; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t count) {
  const RomImage &rom = variables.rom;
  if (count > 0) {
    const int64_t left = rom.BytesFrom(offset);
    return Needs::NewSingleTextList(rom, offset, count < left ? count : left);
  }
  if (variables.endCodes == nullptr || variables.maxEndCodeLength <= 0) return nullptr;

  // A step below 1 has no meaning; end codes are then tried at every byte.
  const int64_t step = variables.endCodeStep < 1 ? 1 : variables.endCodeStep;
  int64_t read = 0;
  int64_t phase = 0;  // read % step, kept without dividing
  for (;;) {
    const TEndCode *endCode =
        phase == 0 ? Needs::FindEndCode(rom, offset + read, variables.endCodes,
                                        variables.maxEndCodeLength)
                   : nullptr;
    if (endCode != nullptr) {  // the string ends with its end code
      read += HostStringLength(endCode->Code);
      break;
    }
    ++read;
    if (!rom.Contains(offset + read)) break;  // the image has ended
    if (++phase == step) phase = 0;
  }
  // A matched end code equals the image bytes it matched, so the text is
  // exactly the bytes read.
  return Needs::NewSingleTextList(rom, offset, read);
}

void GetData(char **var, const TTextStringList *list) {
  HostStringBuilder out(Needs::JoinedLength(list));
  if (list != nullptr)
    for (const TTextString *node = list->First; node != nullptr; node = node->Next)
      out.Put(node->Text, HostStringLength(node->Text));
  out.StoreInto(var);
}

}  // namespace qsx::plugin

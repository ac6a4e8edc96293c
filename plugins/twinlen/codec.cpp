// Twinlen: two Lenbyte strings one after the other, read as a pair.
#include "host_string.h"
#include "length_prefix.h"
#include "needs.h"
#include "plugin.h"

namespace qsx::plugin {
namespace {

constexpr int32_t kMaxText = 255;

int32_t CutLength(const TTextString *node) {
  const int32_t length = HostStringLength(node->Text);
  return length < kMaxText ? length : kMaxText;
}

// Builds the list; false when memory ran out.
bool ReadPair(const RomImage &rom, int64_t offset, TTextStringList *list) {
  // The second length byte follows the first text as announced, not as clipped.
  const int64_t second = offset + rom.At(offset) + 1;
  const int64_t firstLength = ClippedLength(rom, offset, rom.At(offset));
  if (!Needs::AddTextBytes(list, rom, offset + 1, firstLength)) return false;
  if (firstLength == 0) return true;  // no second string is read
  if (!rom.Contains(second)) return Needs::AddTextString(list) != nullptr;
  return Needs::AddTextBytes(list, rom, second + 1, ClippedLength(rom, second, rom.At(second)));
}

}  // namespace

bool NeedEnd() { return false; }
uint8_t Method() { return 3; }

TTextStringList *GetStrings(const Variables &variables, int32_t offset, int32_t) {
  const RomImage &rom = variables.rom;
  TTextStringList *list = Needs::NewTextStringList();
  if (list != nullptr && !ReadPair(rom, offset, list)) {
    Needs::DisposeStrings(list);
    return nullptr;
  }
  return list;
}

void GetData(char **var, const TTextStringList *list) {
  const TTextString *first = list != nullptr ? list->First : nullptr;
  if (first == nullptr) {  // absent or empty: two empty strings
    HostStringBuilder out(2);
    out.StoreInto(var);
    return;
  }
  const TTextString *second = first->Next;
  const int32_t firstLength = CutLength(first);
  const int32_t secondLength = second != nullptr ? CutLength(second) : 0;
  HostStringBuilder out(2 + firstLength + secondLength);
  out.PutByte(static_cast<uint8_t>(firstLength));
  out.Put(first->Text, firstLength);
  out.PutByte(static_cast<uint8_t>(secondLength));  // 0 when there is no second node
  if (second != nullptr) out.Put(second->Text, secondLength);
  out.StoreInto(var);
}

}  // namespace qsx::plugin

/*
 * Builds, measures and frees the linked text lists passed to the host, and matches end codes
 * against the image. Nodes, their texts and the list itself are separate shared blocks, so freeing
 * goes through ClearTextStrings before the list's own block. NewSingleTextList combines the
 * building steps and undoes them on failure.
 */
#include "needs.h"

#include <string.h>

#include "host_string.h"
#include "shared_memory.h"

namespace Needs {

TTextStringList *NewTextStringList() {
  auto *list = static_cast<TTextStringList *>(qsx::GetShared(sizeof(TTextStringList)));
  if (list != nullptr) *list = TTextStringList{nullptr, nullptr, 0};
  return list;
}

TTextString *AddTextString(TTextStringList *list) {
  auto *node = static_cast<TTextString *>(qsx::GetShared(sizeof(TTextString)));
  if (node == nullptr) return nullptr;
  *node = TTextString{nullptr, nullptr};
  // First and Last are null together or set together, so Last can be followed once First is set.
  if (list->First == nullptr)
    list->First = node;
  else
    list->Last->Next = node;
  list->Last = node;
  ++list->Count;
  return node;
}

void ClearTextStrings(TTextStringList *list) {
  TTextString *node = list->First;
  while (node != nullptr) {
    // Read before the node is freed, since its Next is gone afterwards.
    TTextString *next = node->Next;
    qsx::ReleaseHostString(&node->Text);
    qsx::FreeShared(node);
    node = next;
  }
  list->First = nullptr;
  list->Last = nullptr;
  list->Count = 0;
}

void DisposeStrings(TTextStringList *list) {
  if (list == nullptr) return;
  ClearTextStrings(list);
  qsx::FreeShared(list);
}

bool SameBytes(const uint8_t *a, const uint8_t *b, int32_t n) {
  return n <= 0 || memcmp(a, b, static_cast<size_t>(n)) == 0;
}

const TEndCode *FindEndCode(const qsx::RomImage &rom, int64_t position, const TEndCode *table,
                            int32_t maxLength) {
  // One walk of the chain finds what trying every length from maxLength
  // down would: the longest match, the earliest of equal length.
  const int64_t room = rom.BytesFrom(position);
  const TEndCode *best = nullptr;
  int32_t bestLength = 0;
  for (const TEndCode *entry = table; entry != nullptr; entry = entry->Next) {
    const int32_t length = qsx::HostStringLength(entry->Code);
    // The strict comparison drops null and empty codes and keeps the earlier of two equal lengths.
    // For image bytes 0D 0A and codes 0D, 0D 0A, 0D 0A, the second wins. Outside the image room is
    // 0, so the reads below are not reached.
    if (length <= bestLength || length > maxLength || length > room) continue;
    if (static_cast<uint8_t>(entry->Code[0]) != rom.At(position)) continue;  // the cheap test first
    if (SameBytes(reinterpret_cast<const uint8_t *>(entry->Code), rom.Pointer(position), length)) {
      best = entry;
      bestLength = length;
    }
  }
  return best;
}

bool AddTextBytes(TTextStringList *list, const qsx::RomImage &rom, int64_t position,
                  int64_t count) {
  // If copying the text fails, the node stays in the list with an empty text; the caller decides
  // whether to drop the list.
  TTextString *node = AddTextString(list);
  return node != nullptr &&
         qsx::StoreHostBytes(&node->Text, rom.Pointer(position), static_cast<int32_t>(count));
}

TTextStringList *NewSingleTextList(const qsx::RomImage &rom, int64_t position, int64_t count) {
  TTextStringList *list = NewTextStringList();
  if (list != nullptr && !AddTextBytes(list, rom, position, count)) {
    // Also frees a node that was added before its text could be stored.
    DisposeStrings(list);
    return nullptr;
  }
  return list;
}

int64_t JoinedLength(const TTextStringList *list) {
  // Summed in 64 bits, as several int32_t lengths together can exceed that type.
  int64_t length = 0;
  if (list == nullptr) return 0;
  for (const TTextString *node = list->First; node != nullptr; node = node->Next)
    length += qsx::HostStringLength(node->Text);
  return length;
}

}  // namespace Needs

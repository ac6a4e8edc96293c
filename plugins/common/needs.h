// The module every plug-in contains: text lists built from the shared
// allocator, and the end-code lookup of the end-code layout.
#pragma once

#include <stdint.h>

#include "qsx_records.h"
#include "variables.h"

namespace Needs {

// A new empty list, or null when no memory.
TTextStringList *NewTextStringList();
// Appends a new node with an empty text and returns it; null when no memory
// (the list is then unchanged).
TTextString *AddTextString(TTextStringList *list);
// Frees every node and its text; the list is left empty.
void ClearTextStrings(TTextStringList *list);
// Clears the list and frees it. A null list is ignored.
void DisposeStrings(TTextStringList *list);

// True when the n bytes at a equal the n bytes at b.
bool SameBytes(const uint8_t *a, const uint8_t *b, int32_t n);
// The entry of the chain whose code matches the image at position: the
// longest code of at most maxLength bytes that fits in the image wins, and
// among codes of that length the one earlier in the chain. Null when none.
const TEndCode *FindEndCode(const qsx::RomImage &rom, int64_t position, const TEndCode *table,
                            int32_t maxLength);

// Appends a node whose text is the count image bytes at position (the
// caller has checked they lie in the image); false when no memory.
bool AddTextBytes(TTextStringList *list, const qsx::RomImage &rom, int64_t position,
                  int64_t count);
// A new list of one node holding the count image bytes at position; null
// when no memory.
TTextStringList *NewSingleTextList(const qsx::RomImage &rom, int64_t position, int64_t count);

// Length of every text of the list joined (0 for a null list).
int64_t JoinedLength(const TTextStringList *list);

}  // namespace Needs

#pragma once
// The engine's five compressed stream formats. Every decoder reads its stream
// through `src` (advancing it), writes through `dst` (advancing it), and
// stops after its output count, so no input can make it run away or leave a
// buffer.

#include <cstdint>

#include "model/MemoryCursor.h"
#include "model/Picture.h"
#include "model/PinnedCursor.h"

namespace quillot {

class GameData;

void GfxCopy(MemoryCursor& src, MemoryCursor& dst, int count);
// The same over pinned cursors, for decoders that copy runs.
void CopyRun(PinnedCursor& src, PinnedCursor& dst, int count);
// Back-references read the destination buffer itself (mode 1 short form,
// mode 3 long form).
void GfxLzDecode(MemoryCursor& src, MemoryCursor& dst, int count, bool longForm);
// Mode 2; count is a multiple of 16.
void GfxMaskDecode(MemoryCursor& src, MemoryCursor& dst, int count);

// Tileset layout streams. References copy from the image at dictBank:dictBase
// onwards; returns false when one would leave the switchable window, which
// ends the caller's whole transfer list.
bool DictionaryDecode(const GameData& game, MemoryCursor& src, MemoryCursor& dst, int size,
                      int dictBank, int dictBase, bool longForm);

// Room layouts: fill every cell of a layout already sized by the caller.
void RoomRawDecode(MemoryCursor& src, IndexedImage& layout);
void RoomMaskDecode(MemoryCursor& src, IndexedImage& layout, bool wordControl);
void RoomDictionaryDecode(MemoryCursor& src, const MemoryCursor& dictionary, IndexedImage& layout);

}  // namespace quillot

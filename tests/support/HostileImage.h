#pragma once
// A cartridge image whose tables are made to hurt, at the addresses of the
// game `id`: lists that never end, pointers at and beyond every edge of the
// window, streams that run off the image, layout groups of 8 and more.

#include "model/GameData.h"

namespace quillot::test {

Bytes HostileImage(GameId id);

}  // namespace quillot::test

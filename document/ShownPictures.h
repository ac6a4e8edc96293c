#pragma once
// The room picture Edit > Copy Room Picture and Export > This Map give:
// the loaded room as the map export draws it, with the contents' markers
// over it while View > Room Contents is on (the pixels of
// `quillot-export map --contents`).

#include "document/CartridgeDocument.h"
#include "model/Picture.h"

namespace quillot {

// The room on show (or shown alone) with its markers.
RgbImage ShownRoomWithContents(const CartridgeDocument& document);

}  // namespace quillot

#pragma once
// The room picture Edit > Copy Room Picture and Export > This Map give:
// the loaded room as the map export draws it, with the contents' markers
// over it while View > Room Contents is on (the pixels of
// `quillot-export map --contents`), and with the objects' sprites while
// View > Object Sprites is on (`map --sprites`, with `--contents` too when
// both are on).

#include <optional>

#include "document/CartridgeDocument.h"
#include "model/Picture.h"

namespace quillot {

// The room on show (or shown alone) as its contents are read and drawn.
struct ShownRoomFacts {
    int group = 0;
    int room = 0;
    int season = 0;
    bool largeRoom = false;         // drawn with the large rooms' shape
    std::optional<int> state;       // RoomConditionState of the room
};
ShownRoomFacts ShownRoomOf(const CartridgeDocument& document);

// The room on show (or shown alone) with its markers.
RgbImage ShownRoomWithContents(const CartridgeDocument& document);
// The same with the sprites, and with `markers` the markers of the rest.
RgbImage ShownRoomWithSprites(const CartridgeDocument& document, bool markers);

}  // namespace quillot

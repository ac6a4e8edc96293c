#include "document/ShownPictures.h"

#include "export/batch/Exports.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"

namespace quillot {

RgbImage ShownRoomWithContents(const CartridgeDocument& document) {
    const GameData& model = document.Model();
    int group = 0, number = 0, season = 0;
    bool large = model.RoomLayout().Width() > 10;
    if (const auto& alone = document.Alone()) {
        group = alone->group;
        number = alone->room;
        season = alone->season;
    } else {
        RoomSelection room = document.Current();
        room.x &= 15;
        room.y &= 15;
        const ResolvedRoom place = model.ResolveRoom(room);
        group = place.roomGroup;
        number = place.room & 0xFF;
        season = place.season;
        large = model.PlaneHasLargeRooms(room.plane);
    }
    return MapPictureWithContents(model, ReadRoomContents(model, group, number), large,
                                  RoomConditionState(model, group, number, season));
}

}  // namespace quillot

/*
 * Draws the room on show with its markers or sprites. ShownRoomOf first settles which room that
 * is, its season, shape and state; both picture functions then read that room's contents afresh
 * and hand everything to the map export's drawing, so they agree on the room.
 */
#include "document/ShownPictures.h"

#include "export/batch/Exports.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"

namespace quillot {

ShownRoomFacts ShownRoomOf(const CartridgeDocument& document) {
    const GameData& model = document.Model();
    ShownRoomFacts facts;
    // Stands for a room shown alone, which has no plane to ask: a layout 15 wide is large, one 10
    // wide is not. For a room on a plane the plane's answer replaces it below.
    facts.largeRoom = model.RoomLayout().Width() > 10;
    if (const auto& alone = document.Alone()) {
        facts.group = alone->group;
        facts.room = alone->room;
        facts.season = alone->season;
    } else {
        RoomSelection room = document.Current();
        room.x &= 15;
        room.y &= 15;
        const ResolvedRoom place = model.ResolveRoom(room);
        facts.group = place.roomGroup;
        facts.room = place.room & 0xFF;
        facts.season = place.season;
        facts.largeRoom = model.PlaneHasLargeRooms(room.plane);
    }
    // Comes last because it needs the group, room and season that either branch has set.
    facts.state = RoomConditionState(model, facts.group, facts.room, facts.season);
    return facts;
}

RgbImage ShownRoomWithContents(const CartridgeDocument& document) {
    const GameData& model = document.Model();
    const ShownRoomFacts shown = ShownRoomOf(document);
    return MapPictureWithContents(model, ReadRoomContents(model, shown.group, shown.room), shown.largeRoom,
                                  shown.state);
}

RgbImage ShownRoomWithSprites(const CartridgeDocument& document, bool markers) {
    const GameData& model = document.Model();
    const ShownRoomFacts shown = ShownRoomOf(document);
    return MapPictureWithSprites(model, ReadRoomContents(model, shown.group, shown.room), shown.largeRoom,
                                 shown.state, markers, &document.SpriteBook());
}

}  // namespace quillot

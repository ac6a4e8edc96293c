// Rooms: grid positions to room numbers, the room-to-area tables, layout
// group records and the decoding of a room's layout, tied together by
// SelectRoom.

#include "model/Decoders.h"
#include "model/GameData.h"
#include "model/RoomStates.h"

namespace quillot {

namespace {

// Turns a position on a plane's grid into a decoded room layout. LoadRoom resolves the position to
// a room, area, season and layout group, loads the area's graphics if asked, decodes the layout
// into roomLayout_ and then lays the room state's changes over it. A layout already decoded is
// reused, so layoutChanged_ has to be set once those changes have altered it.
struct BankedAddress {
    unsigned bank;
    int64_t address;
};

// Streams that run past the switchable window continue in the next bank.
BankedAddress IntoWindow(unsigned bank, int64_t address) {
    // 8000 gives one bank and address 4000; C123 gives two banks and address 4123.
    if (address >= 0x8000) {
        const int64_t banks = (address - 0x8000) / 0x4000 + 1;
        bank += static_cast<unsigned>(banks);
        address -= banks * 0x4000;
    }
    return {bank, address};
}

// Cells without a room give 0, which is also the room of cell 0 in the second list, so 0 alone
// does not mark an empty cell. Cells 16-19 become rooms AB-AE and 24-29 become F6-FB.
int AgesListRoom(int floor, int p) {
    if (floor == kFirstRoomList) return p <= 4 ? p + 0xD0 : 0;
    if (floor == kSecondRoomList) {
        if (p < 16) return p;
        if (p < 20) return p + 0x9B;
        if (p >= 24 && p <= 29) return p + 0xDE;
    }
    return 0;
}

int SeasonsListRoom(int floor, int p) {
    if (floor == kFirstRoomList) return p < 16 ? p + 0xE0 : 0;
    // The numbering jumps after cell 23 (room 17): cell 24 is room B0 and cell 63 is room D7.
    if (floor == kSecondRoomList) return p < 24 ? p : p + 0x98;
    return 0;
}

}  // namespace

int GameData::RoomIndex(int x, int y, int floor) const {
    if (floor == kOverworldFloor) return 16 * (y & 15) + (x & 15);
    const int p = 8 * (y & 7) + (x & 7);
    // Each floor from 0 up has 64 bytes, one room number per cell; the floors below 0 are lists
    // worked out in code.
    if (floor >= 0) return At(kGfxTableBank, Tables().floorLayoutTable + 64 * int64_t{floor} + p).Byte(0);
    if (gameId_ == Ages) return AgesListRoom(floor, p);
    if (gameId_ == Seasons) return SeasonsListRoom(floor, p);
    return 0;
}

uint8_t GameData::RoomArea(int room, int roomGroup) const {
    const uint16_t areas = At(kAreaBank, Tables().roomAreaTable + 2 * int64_t{roomGroup}).NextWordLE();
    return At(kAreaBank, areas).Byte(room);
}

int GameData::RoomAreaAt(int x, int y, int plane) const {
    const PlaneDescription where = DescribePlane(plane);
    return RoomArea(RoomIndex(x, y, where.floor), where.roomGroup) & 0x7F;
}

ResolvedRoom GameData::ResolveRoom(const RoomSelection& selection) const {
    ResolvedRoom place{};
    const PlaneDescription where = DescribePlane(selection.plane);
    place.floor = where.floor;
    // An OR, not a sum: group 0 becomes 2 and 1 becomes 3, but a group with that bit set stays as
    // it is.
    place.roomGroup = selection.addTwo ? where.roomGroup | 2 : where.roomGroup;
    place.room = RoomIndex(selection.x, selection.y, place.floor);
    place.area = RoomArea(place.room, place.roomGroup) & 0x7F;
    place.season = RoomSeason(selection.plane, selection.x, selection.y, selection.season);
    // Variants may replace the area and season, so the layout group is worked out after them. The
    // room number itself is kept, as the state changes are looked up by it and not by layoutRoom.
    const VariantPlace variant = ApplyRoomVariants(*this, place.roomGroup, place.room, place.area, place.season,
                                                   roomState_, roomVariants_);
    place.area = variant.area;
    place.season = variant.season;
    place.layoutRoom = variant.layoutRoom;
    place.layoutGroup = AreaLayoutGroup(place.area, place.season);
    place.hasLayout = place.layoutGroup >= 0 && place.layoutGroup < kLayoutGroupCount;
    return place;
}

void GameData::SelectRoom(const RoomSelection& room) { LoadRoom(room, true); }

void GameData::SelectRoomLayout(const RoomSelection& room) { LoadRoom(room, false); }

void GameData::LoadRoom(const RoomSelection& selection, bool withGraphics) {
    if (!HasImage()) return;
    const ResolvedRoom place = ResolveRoom(selection);
    if (withGraphics) LoadArea(place.area, place.season);
    LoadRoomLayout(place.layoutRoom, place.layoutGroup);
    // Cleared before the early return, so a room without a layout does not keep the previous
    // room's changes.
    roomChanges_ = RoomStateChanges{};
    if (!place.hasLayout) return;
    roomChanges_ = ApplyRoomState(*this, place.roomGroup, place.room, place.area, place.season, roomState_,
                                  roomVariants_, roomLayout_);
    // The layout is no longer the decoded one: the next load decodes again.
    layoutChanged_ = !roomChanges_.changes.empty();
}

// Takes effect at the next load; the layout held now is not touched.
void GameData::SetRoomState(RoomState state) { roomState_ = state; }

void GameData::LoadRoomLayout(int room, int group) {
    // A group number beyond the table leaves the previous layout in place.
    if (group < 0 || group >= kLayoutGroupCount) return;
    if (!layoutChanged_ && room == loaded_.roomIndex && group == loaded_.layoutGroup) return;
    layoutChanged_ = false;
    loaded_.roomIndex = room;
    loaded_.layoutGroup = group;

    const MemoryCursor record = At(kAreaBank, Tables().layoutGroupTable + 8 * int64_t{group});
    const bool small = record.Byte(0) != 0;
    const unsigned bankA = record.Byte(1);
    const int addressA = record.Byte(2) | (record.Byte(3) << 8);
    const unsigned bankB = record.Byte(4);
    const int addressB = record.Byte(5) | (record.Byte(6) << 8);

    if (small) {
        roomLayout_.Resize(10, 8);
        // The top two bits of the room's word choose the decoder and the low 14 are the stream's
        // offset: 4123 is a mask decode at addressB + 123.
        const uint16_t w = At(bankA, addressA + 2 * int64_t{room}).NextWordLE();
        const BankedAddress stream = IntoWindow(bankB, int64_t{w & 0x3FFF} + addressB);
        MemoryCursor src = At(stream.bank, stream.address);
        switch (w >> 14) {
            case 0: RoomRawDecode(src, roomLayout_); break;
            case 1: RoomMaskDecode(src, roomLayout_, false); break;
            default: RoomMaskDecode(src, roomLayout_, true); break;
        }
    } else {
        roomLayout_.Resize(16, 11);
        const MemoryCursor dictionary = At(bankA, addressA);
        // The room words follow 1000 bytes of dictionary. Their offsets are biased by 200, so a
        // word of 0200 means the stream starts at addressB.
        const uint16_t w = dictionary.Plus(static_cast<int32_t>(0x1000 + 2 * int64_t{room})).NextWordLE();
        const BankedAddress stream = IntoWindow(bankB, int64_t{addressB} + w - 0x200);
        MemoryCursor src = At(stream.bank, stream.address);
        RoomDictionaryDecode(src, dictionary, roomLayout_);
    }
}

}  // namespace quillot

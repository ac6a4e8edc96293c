/*
 * Leads from typed text to a room on show and back to an address. ParseRoomAddress checks the
 * text, PlaceToShow picks among the room's places, and ShowRoom moves the document there or shows
 * the room alone. ShownRoomAddress goes the other way, from what the document shows to a group and
 * room.
 */
#include "document/RoomTarget.h"

#include <cctype>
#include <cstdio>

namespace quillot {
namespace {

std::optional<int> ParseHex(const std::string& typed, int most) {
    size_t begin = 0, end = typed.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(typed[end - 1]))) --end;
    // The prefix goes only when something follows it: "0x" alone keeps its x, which then fails as
    // no hex digit.
    if (end - begin > 2 && typed[begin] == '0' && (typed[begin + 1] == 'x' || typed[begin + 1] == 'X')) begin += 2;
    if (begin == end) return std::nullopt;
    int value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(typed[i]))) return std::nullopt;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[i])));
        // In lower case the letters lie above '9': "ce" gives 12, then 12 * 16 + 14 = 206.
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
        if (value > most) return std::nullopt;  // also keeps long texts from overflowing
    }
    return value;
}

}  // namespace

std::optional<RoomAddress> ParseRoomAddress(const std::string& group, const std::string& room) {
    const std::optional<int> g = ParseHex(group, 7), r = ParseHex(room, 255);
    if (!g || !r) return std::nullopt;
    return RoomAddress{*g, *r};
}

std::string RoomAddressText(const RoomAddress& address) {
    char text[16];
    // The masks keep the text to one digit and two: group 4, room 0x1CE reads "4:CE".
    std::snprintf(text, sizeof text, "%d:%02X", address.group & 7, address.room & 0xFF);
    return text;
}

std::optional<RoomPlace> PlaceToShow(const RoomPlaces& places, const RoomAddress& address, int currentPlane) {
    const std::vector<RoomPlace>& all = places.Of(address.group, address.room);
    if (all.empty()) return std::nullopt;
    for (const RoomPlace& place : all)
        if (place.plane == currentPlane) return place;
    return all.front();
}

// False covers two cases: no image, where nothing changes, and a room on no plane, which is shown
// alone.
bool ShowRoom(CartridgeDocument& document, const RoomAddress& address) {
    if (!document.HasImage()) return false;
    const RoomPlaces places(document.Model());
    const std::optional<RoomPlace> place = PlaceToShow(places, address, document.Current().plane);
    if (!place) {
        document.ShowAlone(address.group, address.room);
        return false;
    }
    RoomSelection room = place->Selection();
    // GoTo takes the whole selection, so the season on show is put in first.
    room.season = document.Current().season;
    document.GoTo(room);
    return true;
}

RoomAddress ShownRoomAddress(const CartridgeDocument& document) {
    // A room shown alone is answered from its own numbers, before the plane's selection is looked
    // at.
    if (const auto& alone = document.Alone()) return {alone->group, alone->room};
    RoomSelection room = document.Current();
    // Keeps the low four bits, so the place lies in the 16 by 16 grid: 17 becomes 1.
    room.x &= 15;
    room.y &= 15;
    const ResolvedRoom place = document.Model().ResolveRoom(room);
    return {place.roomGroup, place.room & 0xFF};
}

std::string AloneRoomStatus(const RoomAddress& address) {
    return "Room " + RoomAddressText(address) + " is on no plane: shown alone";
}

}  // namespace quillot

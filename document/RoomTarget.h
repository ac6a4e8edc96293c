#pragma once
// Go > Room: a room typed as a group and a room number in hex, and where
// the window shows it, on one of its planes or, for a room on no plane,
// alone. Toolkit-free.

#include <optional>
#include <string>

#include "document/CartridgeDocument.h"
#include "model/RoomPlaces.h"

namespace quillot {

struct RoomAddress {
    int group = 0;  // 0-7
    int room = 0;   // 0-255
};

// Hex numbers as typed ("4", "ce", "0xCE", with spaces around); none when
// either is empty, not hex, or out of range.
std::optional<RoomAddress> ParseRoomAddress(const std::string& group, const std::string& room);

// "4:CE"
std::string RoomAddressText(const RoomAddress& address);

// The place to show the room at: the first on the plane on show, else its
// first place of all; none for a room on no plane.
std::optional<RoomPlace> PlaceToShow(const RoomPlaces& places, const RoomAddress& address, int currentPlane);

// Shows the room in the document: at its place (the season override
// kept), or alone when no plane shows it. True when it is on a plane.
bool ShowRoom(CartridgeDocument& document, const RoomAddress& address);

// The room the document shows: the one shown alone, else the room of the
// plane on show (as the model resolves it, the add-2 rule included).
RoomAddress ShownRoomAddress(const CartridgeDocument& document);

// The status line of a room shown alone.
std::string AloneRoomStatus(const RoomAddress& address);

}  // namespace quillot

#pragma once
// Every room's contents as text and as JSON: the `contents` command's
// output, and what the web atlas reads.
//
// JSON: {"variant", "rooms": [{"group", "room", "chests": [{"yx", "treasure",
// "subid", "used", "name", ...}], "warps": [{"kind": "screen"|"edge"|"position",
// "mask", "yx" (null unless a position warp), "default", "to": {"group",
// "room", "yx", "transition", ...}, ...}], "objects": [{"kind":
// "interaction"|"enemy"|"part"|"random-enemy"|"item-drop", "id", "subid",
// "y", "x" (pixel centre or null), "count" (random enemies, else null),
// "mask" (effective condition mask, null when unconditional), "name", ...}]}]}
// Rooms in group then room order, those with at least one entry. Objects
// also give "place" (pixel, metatile, packed-yx: the Y byte is a metatile
// YX, not-position: the bytes are counts or tile numbers, none) and the
// stored bytes "rawY", "rawX" (F8 parts and item drops: the YX in rawY).
// An Ages room whose warp-tile list ends without a default also gives
// "tileWarpFallback": where its other warp tiles lead is up to the game.

#include <string>
#include <vector>

#include "model/GameData.h"
#include "model/RoomContents.h"

namespace quillot {

// What an Ages warp tile without a record does, as far as the tables tell.
constexpr const char* kTileWarpFallback = "dungeon stairs or the same room (the game decides)";

std::string ContentsJson(const GameData& game, const std::vector<RoomContents>& rooms);

// One line per room: "0:51  chest 49 Rupees (30); interaction E1:00 ..."
std::string ContentsText(const GameData& game, const std::vector<RoomContents>& rooms);

// The words of one entry, as the text listing and hover texts put them.
std::string DescribeChest(GameId game, const Chest& chest);
std::string DescribeWarp(const Warp& warp);
std::string DescribeObject(GameId game, const RoomObject& object);

// The parts of those words, for texts that compare entries (the diff):
// "warp edge (top left)", the position warp's tile "23" ("" for others),
// "(default) to room 4:CE at 57, transition 0"; "enemy", "2D:00 name x3",
// "at 58,48" (or "at random places", "(no position)"), " (condition 08)"
// ("" when unconditional).
std::string WarpKindWords(const Warp& warp);
std::string WarpTileWords(const Warp& warp);
std::string WarpDestinationWords(const Warp& warp);
const char* ObjectKindWords(const RoomObject& object);
std::string ObjectIdentityWords(GameId game, const RoomObject& object);
std::string ObjectPlaceWords(const RoomObject& object);
std::string ObjectConditionWords(const std::optional<uint8_t>& mask);

}  // namespace quillot

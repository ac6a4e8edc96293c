#pragma once
// What a room holds, read from the cartridge's own tables: its chest and
// what the chest gives, the warps that leave it and where they lead, and
// the objects its stream places (interactions, enemies, parts, random
// enemies, item drops). Rooms are (group 0-7, room 0-255). Every read is
// bounded: bad pointers read 0xFF, lists and streams have step limits,
// pointer cycles and deep nesting end a room's objects with an error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace quillot {

constexpr int kContentGroups = 8;
constexpr int kRoomsPerGroup = 256;

// ---- Treasures ----

// How a treasure's parameter reads, by the collection mode of its id.
enum class TreasureMeaning {
    None,        // nothing worth showing
    Rupees,      // `value` rupees (from the cartridge's value table)
    Count,       // `value` items (the parameter in BCD)
    Ring,        // ring number `value`
    RandomRing,  // a random ring
    Level,       // level or value set: `value`
    Added,       // `value` added to a counter (hearts in quarters)
};

struct TreasureInfo {
    bool known = false;  // false: a null pointer record, or pointers nested too deep
    uint16_t recordAddress = 0;
    uint8_t spawnMode = 0;    // 3 rises from a chest, 6 rises and is grabbed, ...
    bool setsItemFlag = false;
    uint8_t grabMode = 0;
    uint8_t param = 0;
    uint8_t text = 0xFF;      // low byte of the pickup text, 0xFF none
    uint8_t graphics = 0;
    uint8_t collectionMode = 0;
    TreasureMeaning meaning = TreasureMeaning::None;
    int value = 0;
};

// "30 rupees", "10", "ring 04", "random ring", "L-2", "+12"; "" for None.
std::string DescribeTreasureValue(const TreasureInfo& info);

// ---- Chests ----

struct Chest {
    uint8_t yx = 0;
    uint8_t room = 0;
    uint8_t treasure = 0;
    uint8_t subid = 0;
    bool used = true;  // false: an earlier record of the room is the one the game takes
    uint16_t address = 0;
    TreasureInfo contents;
};

// ---- Warps ----

enum class WarpKind { Screen, Edge, Position };

struct WarpDestination {
    int group = 0;  // 0-7
    uint8_t room = 0;
    uint8_t yx = 0;
    uint8_t param = 0;
    uint8_t transition = 0;
    uint16_t address = 0;
};

struct Warp {
    WarpKind kind = WarpKind::Screen;
    uint8_t room = 0;             // the source room
    uint8_t mask = 0;             // corner mask of an edge warp, else 0
    std::optional<uint8_t> yx;    // position warps only
    bool isDefault = false;       // the list's last record: matches whatever tile
    bool runOn = false;           // read past the end of its own list, as the game does
    bool reachable = true;        // false: an earlier record of the room always wins
    bool growthStage = false;     // Seasons: the index is offset by the growth stage
    // Ages position warps: their list ends without a default, so a warp tile
    // of the room with no record of its own takes the game's fallback (down
    // the dungeon stairs in dungeon tilesets, else back into the same room),
    // which the tables cannot tell.
    bool noDefaultAfter = false;
    uint8_t destGroup = 0;        // as stored (4 bits)
    uint8_t destIndex = 0;
    uint8_t sourceTransition = 0;
    uint16_t address = 0;         // of the record, bank 4
    uint16_t list = 0;            // position warps: the pointed list
    WarpDestination to;
};

// ---- Objects ----

enum class ObjectKind { Interaction, Enemy, Part, RandomEnemy, ItemDrop };

// What the Y and X bytes of an entry mean.
enum class ObjectPlace {
    Pixel,        // the object's centre, in pixels
    Metatile,     // converted from a metatile YX
    PackedYX,     // the Y byte is a metatile YX (converted)
    NotPosition,  // tile indexes, counts or a duration: no position
    None,         // the entry has no position at all
};

struct ObjectVia {
    uint8_t op = 3;  // 3 pointer, 4 before-event, 5 after-event
    uint16_t address = 0;
};

struct RoomObject {
    ObjectKind kind = ObjectKind::Interaction;
    uint8_t op = 0;   // the opcode's low nibble
    uint8_t id = 0;   // item drops: 0x59, the producer
    uint8_t subid = 0;  // item drops: the item
    ObjectPlace place = ObjectPlace::None;
    std::optional<int> y, x;  // pixel centre in the room, when a position
    uint8_t rawY = 0, rawX = 0;  // the bytes as stored (YX in rawY for F8/FA)
    std::optional<uint8_t> var03;
    uint8_t flags = 0;
    std::optional<int> count;    // random enemies
    std::optional<uint8_t> mask;  // effective condition mask; none = unconditional
    std::vector<ObjectVia> via;
    uint16_t address = 0;  // of the entry
};

struct RoomObjects {
    uint16_t stream = 0;   // address of the room's stream
    std::vector<RoomObject> objects;
    std::string error;     // why the list ended early, if it did
};

// ---- Rooms ----

struct RoomContents {
    int group = 0;
    int room = 0;
    std::vector<Chest> chests;
    std::vector<Warp> warps;
    RoomObjects objects;
    // The earlier group whose object table this group uses, or -1.
    int objectTableSharedWith = -1;
    bool Empty() const { return chests.empty() && warps.empty() && objects.objects.empty(); }
    // Ages: some warp tile of the room may lead where the tables cannot say.
    bool TileWarpFallback() const {
        for (const Warp& w : warps)
            if (w.noDefaultAfter) return true;
        return false;
    }
};

TreasureInfo ReadTreasure(const GameData& game, int id, int subid);
// The amount at index `index` of the rupee value table (clamped to 0x14).
int RupeeAmount(const GameData& game, int index);

std::vector<Chest> ReadGroupChests(const GameData& game, int group);
std::vector<Chest> ReadChests(const GameData& game, int group, int room);
// Where the room's first chest stands (its YX byte), without reading what it
// holds: the opened chest of a room drawn after its changes.
std::optional<uint8_t> FirstChestPosition(const GameData& game, int group, int room);

WarpDestination ReadWarpDestination(const GameData& game, int destGroup, int destIndex);
// Every warp of a group's lists, in the order the game walks them.
std::vector<Warp> ReadGroupWarps(const GameData& game, int group);
std::vector<Warp> ReadWarps(const GameData& game, int group, int room);

RoomObjects ReadObjects(const GameData& game, int group, int room);
// The objects of all 256 rooms of a group; rooms that share a stream share
// its parse (a garbage table points every room at one long stream).
std::vector<RoomObjects> ReadGroupObjects(const GameData& game, int group);
int ObjectTableSharedWith(const GameData& game, int group);

RoomContents ReadRoomContents(const GameData& game, int group, int room);
// All 256 rooms of a group (empty ones included), each list walked once.
std::vector<RoomContents> ReadGroupRoomContents(const GameData& game, int group);
// Every room of groups 0-7 with at least one chest, warp or object, in
// group then room order.
std::vector<RoomContents> ReadAllRoomContents(const GameData& game);

// Where an edge warp's mask fires: "top left", "top right, bottom left", ...
std::string DescribeEdgeMask(uint8_t mask);

}  // namespace quillot

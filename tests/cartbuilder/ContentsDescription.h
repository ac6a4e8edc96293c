#pragma once
// What the rooms of a synthetic cartridge hold, in the engine's own terms:
// chest lists and treasures, warp lists and destinations, object streams.
// Lists are laid out one after another in the order given, so a list
// without an ending runs into the next one, as the game reads it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/MemoryCursor.h"

namespace quillot::cart {

struct ChestRecordDesc {
    uint8_t yx = 0;  // never 0xFF
    uint8_t room = 0;
    uint8_t treasure = 0;
    uint8_t subid = 0;
};
struct ChestListDesc {
    std::vector<ChestRecordDesc> chests;
    bool terminated = true;  // false: no 0xFF, the next list's records follow on
};

struct TreasureRecordDesc {
    uint8_t spawnMode = 3;  // 0-7
    bool setsItemFlag = true;
    uint8_t grabMode = 0;   // 0-7
    uint8_t param = 0;
    uint8_t text = 0xFF;
    uint8_t graphics = 0;
};
// A treasure record with only its parameter byte set.
inline TreasureRecordDesc Param(uint8_t param) {
    TreasureRecordDesc r;
    r.param = param;
    return r;
}
// One treasure id: a record for every sub-id, a sub-table by sub-id, or a
// null pointer record.
struct TreasureDesc {
    std::optional<TreasureRecordDesc> record;
    std::vector<TreasureRecordDesc> bySubid;  // used when `record` is empty
    uint8_t collectionMode = 0;               // low nibble of the behaviour record's byte 1
    bool nullPointer = false;
};

struct WarpTargetDesc {
    uint8_t destGroup = 0;  // 0-7
    uint8_t destIndex = 0;  // into that group's destinations
    uint8_t sourceTransition = 0;
};
enum class WarpEnd {
    Default,    // the last record has bit 7 set
    NoDefault,  // a 0xFF record follows (Ages)
    None,       // nothing: reading runs on into the next list
};
struct PositionWarpDesc {
    uint8_t yx = 0;
    WarpTargetDesc target;
};
struct PositionListDesc {
    std::vector<PositionWarpDesc> warps;
    WarpEnd end = WarpEnd::Default;
};
struct MainWarpDesc {
    enum Kind { Screen, Edge, Pointer } kind = Screen;
    uint8_t room = 0;
    uint8_t mask = 0;   // edges: corner bits 1-15
    WarpTargetDesc target;  // screen and edge records
    int list = 0;       // pointer records: index into positionLists
};
struct MainListDesc {
    std::vector<MainWarpDesc> warps;
    WarpEnd end = WarpEnd::Default;  // Default or NoDefault
};
struct WarpDestinationDesc {
    uint8_t room = 0;
    uint8_t yx = 0;
    uint8_t param = 0;       // 0-15
    uint8_t transition = 0;  // 0-15
};

// One opcode of an object stream and the entries that repeat after it.
struct ObjectOpDesc {
    uint8_t opcode = 0xF2;    // written as is; only the low nibble counts
    Bytes header;             // F0: mask; F6: flags, id, subid; F7 and FA: flags
    std::vector<Bytes> entries;
    int target = -1;          // F3, F4, F5: index into objectStreams
};
// An opcode with its header bytes and the entries that repeat after it.
inline ObjectOpDesc Op(uint8_t opcode, Bytes header, std::vector<Bytes> entries = {}) {
    ObjectOpDesc op;
    op.opcode = opcode;
    op.header = std::move(header);
    op.entries = std::move(entries);
    return op;
}
// A sub-list opcode (F3, F4, F5) that points at stream `target`.
inline ObjectOpDesc Go(uint8_t opcode, int target) {
    ObjectOpDesc op;
    op.opcode = opcode;
    op.target = target;
    return op;
}

struct ObjectStreamDesc {
    std::vector<ObjectOpDesc> ops;
    uint8_t end = 0xFF;  // 0xFF room end, 0xFE sub-list end, 0: none (runs on into the next stream)
};

struct ContentsDesc {
    std::vector<ChestListDesc> chestLists;
    std::array<int, 8> chestListOfGroup{};  // index into chestLists
    std::map<int, TreasureDesc> treasures;  // treasure id -> record
    std::array<uint16_t, 21> rupeeValues{0x0000, 0x0001, 0x0002, 0x0005, 0x0010, 0x0020, 0x0040,
                                         0x0030, 0x0060, 0x0070, 0x0025, 0x0050, 0x0100, 0x0200,
                                         0x0400, 0x0150, 0x0300, 0x0500, 0x0900, 0x0080, 0x0999};

    std::vector<PositionListDesc> positionLists;  // laid out first, then the main lists
    std::vector<MainListDesc> mainLists;
    std::array<int, 8> mainListOfGroup{};           // index into mainLists
    std::array<std::vector<WarpDestinationDesc>, 8> destinations;

    std::vector<ObjectStreamDesc> objectStreams;
    std::vector<std::map<int, int>> objectTables;  // room -> stream; missing rooms get an empty stream
    std::array<int, 8> objectTableOfGroup{};        // index into objectTables
};

}  // namespace quillot::cart

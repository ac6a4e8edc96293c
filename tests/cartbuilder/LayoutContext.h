#pragma once
// Shared state of one build: the description, the game's table addresses and the
// image being filled. Each Layout*.cpp places one family of tables.

#include <string>

#include "tests/cartbuilder/BankImage.h"
#include "tests/cartbuilder/CartridgeDescription.h"

namespace quillot::cart {

// Compressed data and the larger tables go from this bank upwards.
constexpr int kFirstDataBank = 5;

struct LayoutContext {
    const CartridgeDescription& desc;
    const GameTables& tables;
    BankImage& image;

    bool Fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
    bool Ok() const { return error.empty() && image.Ok(); }
    std::string error;
};

inline void PutWordLE(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
inline void PutWordBE(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// Highest key of a map plus one (0 when empty).
template <class Map>
int TableLength(const Map& map) {
    return map.empty() ? 0 : map.rbegin()->first + 1;
}

// Each family: reserve its fixed tables first, then place its data and
// write the tables once every address is known.
void ReserveGraphicsTables(LayoutContext& ctx);
bool LayOutGraphics(LayoutContext& ctx);
void ReserveTilesetTables(LayoutContext& ctx);
bool LayOutTilesets(LayoutContext& ctx);
void ReserveRoomTables(LayoutContext& ctx);
bool LayOutRooms(LayoutContext& ctx);
void ReserveContentsTables(LayoutContext& ctx);
bool LayOutContents(LayoutContext& ctx);
void ReserveStateTables(LayoutContext& ctx);
bool LayOutStates(LayoutContext& ctx);
void ReserveSpriteTables(LayoutContext& ctx);
bool LayOutSprites(LayoutContext& ctx);
// Texts and place names: fixed addresses only, written before the others allocate.
bool LayOutTexts(LayoutContext& ctx);

}  // namespace quillot::cart

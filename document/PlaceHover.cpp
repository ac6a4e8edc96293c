/*
 * Composes status bar text from what PlaceNames knows about a room and a metatile in it. An empty
 * string means "nothing to say" throughout, and Append skips such parts, so separators appear only
 * between parts that have text.
 */
#include "document/PlaceHover.h"

namespace quillot {
namespace {

// Sign positions are YX bytes: a nibble each.
constexpr int kMaxSignColumn = 15;
constexpr int kMaxSignRow = 15;

void Append(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "  ";
    text += part;
}

}  // namespace

std::string PlaceHoverName(const PlaceNames& names, int group, int room) { return names.Of(group, room).Name(); }

std::string SignHoverText(const PlaceNames& names, int group, int room, int column, int row) {
    // Checked before packing, because a column of 16 would spill into the row's nibble.
    if (column < 0 || row < 0 || column > kMaxSignColumn || row > kMaxSignRow) return std::string();
    // Row 3, column 5 becomes 0x35.
    const auto yx = static_cast<uint8_t>(row << 4 | column);
    // YX 00 ends a sign list, so no record can name that position.
    if (yx == 0) return std::string();
    const uint16_t text = names.SignText(group, room, yx);
    if (text == kNoSignText) return std::string();
    const std::string words = names.Texts().Name(text);
    // A sign whose text has no words is treated like no sign, so the prefix does not stand alone.
    return words.empty() ? std::string() : "Sign: " + words;
}

std::string WithPlaceText(const PlaceNames& names, int group, int room, int column, int row,
                          const std::string& rest) {
    std::string text;
    Append(text, SignHoverText(names, group, room, column, row));
    Append(text, PlaceHoverName(names, group, room));
    Append(text, rest);
    return text;
}

}  // namespace quillot

// What a described text shows, worked out from its pieces, without the
// bytes the builder writes for them.

#include "tests/cartbuilder/TextsDescription.h"

namespace quillot::cart {
namespace {

constexpr int kDepth = 16;

const std::vector<TextDesc>* GroupOf(const TextsDesc& texts, int tableGroup) {
    if (tableGroup < 4) return &texts.dictionaries[static_cast<size_t>(tableGroup)];
    const auto found = texts.groups.find(tableGroup - 4);
    return found == texts.groups.end() ? nullptr : &found->second;
}

// Appends text `index` of `tableGroup`, and the texts it runs on into.
void Show(const TextsDesc& texts, int tableGroup, int firstGroup, int index, int depth, std::string& out) {
    const std::vector<TextDesc>* group = GroupOf(texts, tableGroup);
    if (depth > kDepth || group == nullptr) return;
    for (int i = index; i < static_cast<int>(group->size()); ++i) {
        const TextDesc& text = (*group)[static_cast<size_t>(i)];
        for (const TextPiece& piece : text.pieces) {
            switch (piece.kind) {
                case TextPiece::Characters: out += piece.text; break;
                case TextPiece::Control:
                    out += piece.text;
                    if (piece.code == 0x08) return;  // a shop command ends the text
                    break;
                case TextPiece::Break: out += "\n"; break;
                case TextPiece::Dictionary: Show(texts, piece.code, firstGroup, piece.parameter, depth + 1, out); break;
                case TextPiece::Call: Show(texts, firstGroup, firstGroup, piece.parameter, depth + 1, out); break;
                case TextPiece::Jump: Show(texts, tableGroup, firstGroup, piece.parameter, depth + 1, out); return;
            }
        }
        if (text.ends) return;
    }
}

}  // namespace

std::string ExpectedText(const TextsDesc& texts, int group, int index) {
    std::string out;
    Show(texts, group + 4, group + 4, index, 0, out);
    return out;
}

}  // namespace quillot::cart

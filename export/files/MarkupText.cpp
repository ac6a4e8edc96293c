/*
 * Builds a copy character by character, writing entities for the four markup characters; a second
 * pass would escape the ampersands of the first again.
 */
#include "export/files/MarkupText.h"

namespace quillot {

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace quillot

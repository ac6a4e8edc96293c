#include "document/ShortStatus.h"

#include <vector>

namespace quillot {

std::string ShortStatus(const std::string& text, const std::function<bool(const std::string&)>& fits) {
    if (fits(text)) return text;
    // Where clauses end: before each ", ", "; " and the two spaces that
    // join the contents' words with the place's.
    // A clause in brackets stays whole.
    std::vector<size_t> ends;
    int depth = 0;
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')' && depth > 0) --depth;
        if (depth > 0) continue;
        const bool comma = (text[at] == ',' || text[at] == ';') && text[at + 1] == ' ';
        const bool gap = text[at] == ' ' && text[at + 1] == ' ' && at > 0 && text[at - 1] != ' ';
        if (comma || gap) ends.push_back(at);
    }
    if (ends.empty()) return text;
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        const std::string shorter = text.substr(0, *end) + " \u2026";
        if (fits(shorter)) return shorter;
    }
    return text.substr(0, ends.front()) + " \u2026";
}

}  // namespace quillot

#pragma once
// What two images of one game say, compared text by text: each text id of
// either table whose words differ, or that only one table has (tables of
// another size), is one line ("text TX_0A12: \"old\" -> \"new\"") and, for
// scripts, the two texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/diff/ContentsDiff.h"
#include "model/TextReader.h"

namespace quillot {

struct TextDifference {
    uint16_t id = 0;
    ContentChange change = ContentChange::Changed;  // added, removed or changed
    std::optional<std::string> before;  // none when added
    std::optional<std::string> after;   // none when removed
};

// In text id order. Texts are compared as the game shows them: other bytes
// that show the same words are the same text.
std::vector<TextDifference> DiffTexts(const TextReader& original, const TextReader& modified);

// "text TX_0A12: \"old\" -> \"new\"", "text TX_0A12 added: \"new\"",
// "text TX_0A12 removed: \"old\"", line breaks as "\n".
std::string DescribeTextDifference(const TextDifference& difference);

// "\"words\"", the text on one line.
std::string QuotedText(const std::string& text);

}  // namespace quillot

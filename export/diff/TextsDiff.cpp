/*
 * Merges the text ids of both images into one sorted walk, decodes each id on the side or sides
 * that list it, and keeps those whose decoded words differ. The describing functions then turn a
 * kept difference into one line.
 */
#include "export/diff/TextsDiff.h"

#include <set>

namespace quillot {

std::vector<TextDifference> DiffTexts(const TextReader& original, const TextReader& modified) {
    // Both tables' ids, in order: a table of another size adds or drops some.
    const std::set<uint16_t> before(original.AllIds().begin(), original.AllIds().end());
    const std::set<uint16_t> after(modified.AllIds().begin(), modified.AllIds().end());
    std::set<uint16_t> ids = before;
    ids.insert(after.begin(), after.end());
    std::vector<TextDifference> out;
    for (const uint16_t id : ids) {
        TextDifference d;
        d.id = id;
        if (before.count(id)) d.before = original.Decode(id);
        if (after.count(id)) d.after = modified.Decode(id);
        // Only equal texts on both sides are dropped; an id missing on one side goes on, even if
        // its text is empty.
        if (d.before && d.after && *d.before == *d.after) continue;
        d.change = !d.before ? ContentChange::Added : !d.after ? ContentChange::Removed : ContentChange::Changed;
        out.push_back(std::move(d));
    }
    return out;
}

std::string QuotedText(const std::string& text) { return "\"" + TextOnOneLine(text) + "\""; }

std::string DescribeTextDifference(const TextDifference& d) {
    const std::string text = "text " + TextIdName(d.id);
    switch (d.change) {
        // Each case reads only the sides its change promises: a hand-built difference must fill
        // them too.
        case ContentChange::Added: return text + " added: " + QuotedText(*d.after);
        case ContentChange::Removed: return text + " removed: " + QuotedText(*d.before);
        default: return text + ": " + QuotedText(*d.before) + " -> " + QuotedText(*d.after);
    }
}

}  // namespace quillot

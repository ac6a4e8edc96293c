#pragma once
// The status bar's form of a long hover text: whole clauses from the end
// are left out until it fits, so that no word is cut in the middle and
// what comes first (what the entry is, where a warp leads) stays. No
// toolkit: the caller says what fits.

#include <functional>
#include <string>

namespace quillot {

// `text` when it fits; else its longest start that ends before a clause
// (", ", "; " or the two spaces between parts, outside brackets) and fits, followed by " …"; else its first clause.
std::string ShortStatus(const std::string& text, const std::function<bool(const std::string&)>& fits);

}  // namespace quillot

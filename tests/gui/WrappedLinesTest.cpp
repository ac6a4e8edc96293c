// How the contents list breaks a line into rows: at spaces, a word wider
// than a row cut where it stops fitting, nothing lost or repeated.

#include <gtest/gtest.h>

#include "views/TextRows.h"

namespace quillot {
namespace {

// Prefix widths of a line whose characters are all 10 pixels wide.
wxArrayInt EvenWidths(const wxString& line) {
    wxArrayInt extents;
    for (size_t i = 0; i < line.length(); ++i) extents.push_back(int(10 * (i + 1)));
    return extents;
}

TEST(WrapLine, BreaksAtSpacesAndCutsLongWords) {
    const struct {
        const char* line;
        int width;
        std::vector<wxString> rows;
    } cases[] = {
        {"", 50, {""}},
        {"short", 50, {"short"}},
        {"short", 49, {"shor", "t"}},                       // a word wider than the row
        {"ab cd ef", 50, {"ab cd", "ef"}},                   // the space at the break goes
        {"ab cd ef", 80, {"ab cd ef"}},
        {"ab    cd", 30, {"ab", "cd"}},                      // spaces at a break all go
        {"abcdefgh ij", 40, {"abcd", "efgh", "ij"}},
        {"Random enemy 18:00 (Buzzblob) x3", 130, {"Random enemy", "18:00", "(Buzzblob) x3"}},
        {"xyz", 5, {"x", "y", "z"}},                         // narrower than a character: one each
        {"a b", 0, {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapLine(c.line, EvenWidths(c.line), c.width), c.rows) << c.line << " in " << c.width;
    // Without the widths (a line not measured) the line is one row.
    EXPECT_EQ(WrapLine("not measured", wxArrayInt(), 10), std::vector<wxString>{"not measured"});
}

}  // namespace
}  // namespace quillot

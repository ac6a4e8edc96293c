#pragma once
// Lines of text wrapped into rows of a width, and the rows drawn, by a text
// engine. Shaping text is what costs; an engine keeps what a line needed for
// the next time it shows.

#include <memory>
#include <vector>

#include <wx/dc.h>
#include <wx/window.h>
#include <wx/string.h>

namespace quillot {

struct TextRow {
    wxString text;     // the row's characters, without the spaces it broke at
    size_t index = 0;  // its place among its line's rows
};

class TextRows {
public:
    virtual ~TextRows() = default;
    // The rows `line` wraps into, each at most `width` pixels wide (a
    // character wider than that has a row of its own); `width` <= 0 does not
    // wrap.
    virtual std::vector<TextRow> Wrap(const wxString& line, int width) = 0;
    // A row of `line`, as Wrap gave it, with its top left at (x, y), in the
    // device context's text colour.
    virtual void Draw(wxDC& dc, const wxString& line, const TextRow& row, int x, int y) = 0;
    // The width or the window's font changed: what was laid out no longer
    // holds.
    virtual void Forget() = 0;
};

// Rows for drawing on `window`, in its font: the platform's own text engine
// where the toolkit lets a program keep its layouts (Pango under GTK),
// otherwise the device context's text calls.
std::unique_ptr<TextRows> MakeTextRows(wxWindow& window);
// The device context's text calls: measured and drawn each time.
std::unique_ptr<TextRows> MakeDcTextRows(wxWindow& window);

// The characters [begin, end) of a line that make one row.
struct RowSpan {
    size_t begin;
    size_t end;
};

// Splits a line at spaces into rows no wider than `width`, given the widths
// of its prefixes (`extents[i]`: the width of the first i + 1 characters).
// A word wider than a row is cut where it stops fitting; every row holds at
// least one character.
std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width);
// The same rows, as where they lie in the line.
std::vector<RowSpan> WrapLineSpans(const wxString& line, const wxArrayInt& extents, int width);

}  // namespace quillot

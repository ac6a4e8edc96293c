/*
 * Breaks a line of text into rows that fit a given width, at spaces where it can, and draws those
 * rows through a wxDC. The breaking works on measured extents alone and yields index spans; a
 * device context is needed just to measure the line and to draw.
 */
#include "views/TextRows.h"

#include <wx/dcclient.h>

namespace quillot {

std::vector<RowSpan> WrapLineSpans(const wxString& line, const wxArrayInt& extents, int width) {
    const size_t n = line.length();
    if (n == 0 || extents.size() < n) return {{0, n}};
    std::vector<RowSpan> rows;
    size_t start = 0;
    while (start < n) {
        // Extents run from the start of the line, so the width before this row is taken off. With
        // characters 10 wide and a width of 35, "ab cd" stops at end 3, cuts at the space 2 and
        // gives {0, 2} and {3, 5}.
        const int base = start > 0 ? extents[start - 1] : 0;
        size_t end = start + 1;  // at least one character a row
        while (end < n && extents[end] - base <= width) ++end;
        if (end == n) {
            rows.push_back({start, n});
            break;
        }
        // Break at the last space that keeps the row within the width.
        size_t cut = end;
        // Begins at end itself: a space just past the last fitting character lets the whole word
        // stay. Start is left out, as a cut there would not advance; with no space the word is
        // split at end.
        for (size_t i = end; i > start; --i)
            if (line[i] == ' ') {
                cut = i;
                break;
            }
        size_t rowEnd = cut;  // the spaces before the break go too
        while (rowEnd > start + 1 && line[rowEnd - 1] == ' ') --rowEnd;
        rows.push_back({start, rowEnd});
        start = cut;
        while (start < n && line[start] == ' ') ++start;
    }
    return rows;
}

std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width) {
    std::vector<wxString> rows;
    for (const RowSpan& span : WrapLineSpans(line, extents, width)) rows.push_back(line.Mid(span.begin, span.end - span.begin));
    return rows;
}

namespace {

// Where the device context's text calls are cheap (GDI), nothing is kept.
class DcTextRows : public TextRows {
public:
    explicit DcTextRows(wxWindow& window) : window_(window) {}

    std::vector<TextRow> Wrap(const wxString& line, int width) override {
        std::vector<wxString> texts{line};
        if (width > 0 && !line.empty()) {
            wxClientDC dc(&window_);
            dc.SetFont(window_.GetFont());
            wxArrayInt extents;
            dc.GetPartialTextExtents(line, extents);
            texts = WrapLine(line, extents, width);
        }
        std::vector<TextRow> rows;
        for (wxString& text : texts) rows.push_back({std::move(text), rows.size()});
        return rows;
    }

    // Uses the font dc already holds, which must be the window's for the rows to fit as measured.
    void Draw(wxDC& dc, const wxString&, const TextRow& row, int x, int y) override {
        dc.DrawText(row.text, x, y);
    }

    void Forget() override {}

private:
    wxWindow& window_;
};

}  // namespace

std::unique_ptr<TextRows> MakeDcTextRows(wxWindow& window) { return std::make_unique<DcTextRows>(window); }

#ifndef __WXGTK__
std::unique_ptr<TextRows> MakeTextRows(wxWindow& window) { return MakeDcTextRows(window); }
#endif

}  // namespace quillot

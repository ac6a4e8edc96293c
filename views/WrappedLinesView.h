#pragma once
// A read-only list of text lines, word-wrapped to the control's width,
// with a vertical scroll bar when they do not fit. Only the rows in sight
// are drawn. Shaping text is what costs (a text control lays out every
// line again on each change): a line is wrapped once, and a row that shows
// a second time is drawn into a picture that is kept for the times after;
// stepping through rooms and back repeats most of them.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/bitmap.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/vscroll.h>

namespace quillot {

class WrappedLinesView : public wxVScrolledWindow {
public:
    WrappedLinesView(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Replaces the lines ('\n' separates them; a last '\n' ends the last one).
    void SetText(const std::string& text);
    // The lines as given, and the rows they were wrapped into.
    const std::vector<wxString>& Lines() const { return lines_; }
    const std::vector<wxString>& Rows() const { return rows_; }

private:
    wxCoord OnGetRowHeight(size_t row) const override;
    void Wrap();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    // The rows of a line wrapped to wrappedWidth_, measured once.
    const std::vector<wxString>& WrappedRows(const wxString& line, int width);
    // A row drawn on the window's colours, the width of the control; null
    // the first time the row shows (drawing it straight costs less than a
    // picture that might never be used again).
    const wxBitmap* RowPicture(const wxString& row);
    void Forget();

    std::vector<wxString> lines_;
    std::vector<wxString> rows_;
    int wrappedWidth_ = -1;
    wxCoord rowHeight_ = 1;
    // Kept between texts; a few hundred entries at most (then started afresh).
    std::unordered_map<wxString, std::vector<wxString>, wxStringHash, wxStringEqual> wrapped_;
    std::unordered_map<wxString, wxBitmap, wxStringHash, wxStringEqual> pictures_;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> shownOnce_;
};

// Splits a line at spaces into rows no wider than `width`, given the widths
// of its prefixes (`extents[i]`: the width of the first i + 1 characters).
// A word wider than a row is cut where it stops fitting; every row holds at
// least one character.
std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width);

}  // namespace quillot

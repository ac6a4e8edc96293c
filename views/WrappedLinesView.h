#pragma once
// A read-only list of text lines, word-wrapped to the control's width,
// with a vertical scroll bar when they do not fit. Only the rows in sight
// are drawn. Shaping text is what costs (a text control lays out every
// line again on each change): a line is wrapped, and a row drawn, once, and
// kept for the next time it shows; room after room repeats most of them.

#include <string>
#include <unordered_map>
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
    // A row drawn on the window's colours, the width of the control.
    const wxBitmap& RowPicture(const wxString& row);
    void Forget();

    std::vector<wxString> lines_;
    std::vector<wxString> rows_;
    int wrappedWidth_ = -1;
    wxCoord rowHeight_ = 1;
    // Kept between texts; a few hundred entries at most (then started afresh).
    std::unordered_map<wxString, std::vector<wxString>, wxStringHash, wxStringEqual> wrapped_;
    std::unordered_map<wxString, wxBitmap, wxStringHash, wxStringEqual> pictures_;
};

// Splits a line at spaces into rows no wider than `width`, given the widths
// of its prefixes (`extents[i]`: the width of the first i + 1 characters).
// A word wider than a row is cut where it stops fitting; every row holds at
// least one character.
std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width);

}  // namespace quillot

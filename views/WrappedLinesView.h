#pragma once
// A read-only list of text lines, word-wrapped to the control's width,
// with a vertical scroll bar when they do not fit. Only the rows in sight
// are drawn, and a line is measured once per text (or width) it is given:
// a room's contents change on every step, and a text control would lay out
// and shape every line again on each repaint.

#include <string>
#include <vector>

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

    std::vector<wxString> lines_;
    std::vector<wxString> rows_;
    int wrappedWidth_ = -1;
    wxCoord rowHeight_ = 1;
};

// Splits a line at spaces into rows no wider than `width`, given the widths
// of its prefixes (`extents[i]`: the width of the first i + 1 characters).
// A word wider than a row is cut where it stops fitting; every row holds at
// least one character.
std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width);

}  // namespace quillot

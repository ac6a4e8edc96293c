#pragma once
// A read-only list of text lines, word-wrapped to the control's width,
// with a vertical scroll bar when they do not fit. Only the rows in sight
// are drawn; the text engine keeps each line's layout, so stepping through
// rooms and back shapes a line once.

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/vscroll.h>

#include "views/TextRows.h"

namespace quillot {

class WrappedLinesView : public wxVScrolledWindow {
public:
    WrappedLinesView(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Replaces the lines ('\n' separates them; a last '\n' ends the last one).
    void SetText(const std::string& text);
    // The lines as given, and the rows they were wrapped into.
    const std::vector<wxString>& Lines() const { return lines_; }
    std::vector<wxString> Rows() const;
    // Drops the shapes kept for lines seen before: the next text is shaped
    // as if seen for the first time (the benchmarks measure that).
    void ForgetShapes() { engine_->Forget(); }

private:
    wxCoord OnGetRowHeight(size_t row) const override;
    void Wrap();
    void CountRows();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    struct Row {
        size_t line;
        TextRow row;
    };

    std::unique_ptr<TextRows> engine_;
    std::vector<wxString> lines_;
    std::vector<Row> rows_;
    int wrappedWidth_ = -1;
    wxCoord rowHeight_ = 1;
};

}  // namespace quillot

#include "views/WrappedLinesView.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace quillot {
namespace {

constexpr int kMargin = 2;

}  // namespace

WrappedLinesView::WrappedLinesView(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVScrolledWindow(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "lines"),
      engine_(MakeTextRows(*this)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    rowHeight_ = GetCharHeight() + 1;
    Bind(wxEVT_PAINT, &WrappedLinesView::OnPaint, this);
    Bind(wxEVT_SIZE, &WrappedLinesView::OnSize, this);
}

void WrappedLinesView::SetText(const std::string& text) {
    std::vector<wxString> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        lines.push_back(wxString::FromUTF8(text.data() + from, to - from));
        from = to + 1;
    }
    if (lines == lines_) return;
    lines_ = std::move(lines);
    Wrap();
    ScrollToRow(0);
    Refresh(false);  // the scroll bar is as Wrap left it
}

void WrappedLinesView::Wrap() {
    const int width = GetClientSize().x - 2 * kMargin;
    if (width != wrappedWidth_) engine_->Forget();
    wrappedWidth_ = width;
    rows_.clear();
    for (size_t line = 0; line < lines_.size(); ++line)
        for (TextRow& row : engine_->Wrap(lines_[line], width)) rows_.push_back({line, std::move(row)});
    CountRows();
}

std::vector<wxString> WrappedLinesView::Rows() const {
    std::vector<wxString> texts;
    for (const Row& row : rows_) texts.push_back(row.row.text);
    return texts;
}

void WrappedLinesView::CountRows() {
    // Rows that fit are counted as a full list: a count that changes sets
    // the scroll bar's range anew, and GTK then lays the whole window out
    // again, on every step between rooms whose lines all fit.
    const size_t fitting = size_t(std::max(0, GetClientSize().y / rowHeight_));
    const size_t count = std::max(rows_.size(), fitting);
    if (count != GetRowCount()) SetRowCount(count);
}

wxCoord WrappedLinesView::OnGetRowHeight(size_t) const { return rowHeight_; }

void WrappedLinesView::OnSize(wxSizeEvent& event) {
    event.Skip();  // the scroll bar follows the size
    if (GetClientSize().x - 2 * kMargin != wrappedWidth_) {
        Wrap();
        RefreshAll();
    } else {
        CountRows();
    }
}

void WrappedLinesView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const size_t begin = GetVisibleRowsBegin();
    const size_t end = std::min(GetVisibleRowsEnd(), rows_.size());
    for (size_t row = begin; row < end; ++row)
        engine_->Draw(dc, lines_[rows_[row].line], rows_[row].row, kMargin, wxCoord(row - begin) * rowHeight_);
}

}  // namespace quillot

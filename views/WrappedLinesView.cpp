#include "views/WrappedLinesView.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace quillot {
namespace {

constexpr int kMargin = 2;
constexpr size_t kKept = 512;

}  // namespace

std::vector<wxString> WrapLine(const wxString& line, const wxArrayInt& extents, int width) {
    const size_t n = line.length();
    if (n == 0 || extents.size() < n) return {line};
    std::vector<wxString> rows;
    size_t start = 0;
    while (start < n) {
        const int base = start > 0 ? extents[start - 1] : 0;
        size_t end = start + 1;  // at least one character a row
        while (end < n && extents[end] - base <= width) ++end;
        if (end == n) {
            rows.push_back(line.Mid(start));
            break;
        }
        // Break at the last space that keeps the row within the width.
        size_t cut = end;
        for (size_t i = end; i > start; --i)
            if (line[i] == ' ') {
                cut = i;
                break;
            }
        size_t rowEnd = cut;  // the spaces before the break go too
        while (rowEnd > start + 1 && line[rowEnd - 1] == ' ') --rowEnd;
        rows.push_back(line.Mid(start, rowEnd - start));
        start = cut;
        while (start < n && line[start] == ' ') ++start;
    }
    return rows;
}

WrappedLinesView::WrappedLinesView(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVScrolledWindow(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "lines") {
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
    RefreshAll();
}

void WrappedLinesView::Wrap() {
    const int width = GetClientSize().x - 2 * kMargin;
    if (width != wrappedWidth_) Forget();
    wrappedWidth_ = width;
    rows_.clear();
    if (width <= 0) {
        rows_ = lines_;
    } else {
        for (const wxString& line : lines_)
            for (const wxString& row : WrappedRows(line, width)) rows_.push_back(row);
    }
    SetRowCount(rows_.size());
}

const std::vector<wxString>& WrappedLinesView::WrappedRows(const wxString& line, int width) {
    if (const auto known = wrapped_.find(line); known != wrapped_.end()) return known->second;
    if (wrapped_.size() >= kKept) wrapped_.clear();
    wxArrayInt extents;
    if (!line.empty()) {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        dc.GetPartialTextExtents(line, extents);
    }
    return wrapped_[line] = WrapLine(line, extents, width);
}

const wxBitmap* WrappedLinesView::RowPicture(const wxString& row) {
    if (const auto known = pictures_.find(row); known != pictures_.end()) return &known->second;
    if (shownOnce_.size() >= kKept) shownOnce_.clear();
    if (shownOnce_.insert(row).second) return nullptr;
    if (pictures_.size() >= kKept) pictures_.clear();
    wxBitmap picture(std::max(1, GetClientSize().x), rowHeight_, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        dc.Clear();
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(row, kMargin, 0);
    }
    return &(pictures_[row] = picture);
}

void WrappedLinesView::Forget() {
    wrapped_.clear();
    pictures_.clear();
    shownOnce_.clear();
}

wxCoord WrappedLinesView::OnGetRowHeight(size_t) const { return rowHeight_; }

void WrappedLinesView::OnSize(wxSizeEvent& event) {
    event.Skip();  // the scroll bar follows the size
    if (GetClientSize().x - 2 * kMargin != wrappedWidth_) {
        Wrap();
        RefreshAll();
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
    for (size_t row = begin; row < end; ++row) {
        const wxCoord y = wxCoord(row - begin) * rowHeight_;
        if (const wxBitmap* picture = RowPicture(rows_[row]))
            dc.DrawBitmap(*picture, 0, y);
        else
            dc.DrawText(rows_[row], kMargin, y);
    }
}

}  // namespace quillot

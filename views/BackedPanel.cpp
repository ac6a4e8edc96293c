#include "views/BackedPanel.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/settings.h>

namespace quillot {

BackedPanel::BackedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    // OnPaint is virtual: the grid panel's own drawing runs in its place.
    Bind(wxEVT_PAINT, &BackedPanel::OnPaint, this);
}

void BackedPanel::OnPaint(wxPaintEvent&) {
    if (bitmap.IsOk()) {
        // The bitmap is copied to (0, 0) as it is. GTK 3 buffers every window
        // itself, and a buffered context over the bitmap showed nothing there.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        wxPaintDC dc(this);
        dc.DrawBitmap(bitmap, 0, 0, false);
    } else {
        SetBackgroundStyle(wxBG_STYLE_SYSTEM);
        wxPaintDC dc(this);
    }
}

BackedPanelWithGrid::BackedPanelWithGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : BackedPanel(parent, id, pos, size, style, name) {
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN,
          wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DCLICK, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, &BackedPanelWithGrid::OnMouse, this);
}

wxRect BackedPanelWithGrid::MarkerRect(const CellMarker& m) const {
    return wxRect(m.column * cellWidth - 1, m.row * cellHeight - 1, m.columns * cellWidth + 2,
                  m.rows * cellHeight + 2);
}

void BackedPanelWithGrid::MoveMarker(CellMarker& current, const CellMarker& next) {
    if (current.visible) RefreshRect(MarkerRect(current), false);
    if (next.visible) RefreshRect(MarkerRect(next), false);
    current = next;
}

void BackedPanelWithGrid::SetGrid(int cellW, int cellH, int gridW, int gridH) {
    if (gridW == -1 || gridH == -1) GetClientSize(&gridW, &gridH);
    cellWidth = cellW;
    cellHeight = cellH;
    gridWidth = gridW;
    gridHeight = gridH;
    UpdateHover(mouseX, mouseY, false);
    Refresh();
}

void BackedPanelWithGrid::HideHover() {
    if (!hover.visible) return;
    CellMarker hidden = hover;
    hidden.visible = false;
    MoveMarker(hover, hidden);
}

void BackedPanelWithGrid::UpdateHover(int x, int y, bool leaving) {
    if (leaving || x < 0 || x >= gridWidth || y < 0 || y >= gridHeight) {
        HideHover();
        return;
    }
    CellMarker next = hover;
    next.column = x / cellWidth;
    next.row = y / cellHeight;
    next.visible = true;
    if (next.column != hover.column || next.row != hover.row ||
        next.columns != hover.columns || next.rows != hover.rows ||
        next.visible != hover.visible)
        MoveMarker(hover, next);
}

void BackedPanelWithGrid::OnMouse(wxMouseEvent& event) {
    const int x = event.GetX();
    const int y = event.GetY();
    const bool leaving = event.GetEventType() == wxEVT_LEAVE_WINDOW;
    if (!leaving) {
        mouseX = x;
        mouseY = y;
        hoverColumn = x / cellWidth;
        hoverRow = y / cellHeight;
    } else {
        mouseX = mouseY = hoverColumn = hoverRow = -1;
    }
    if (trackHover)
        UpdateHover(x, y, leaving);
    else
        HideHover();
    event.Skip();
}

void BackedPanelWithGrid::DrawMarker(wxDC& dc, const CellMarker& m) const {
    if (!m.visible) return;
    dc.SetBrush(wxBrush(wxColour(m.red, m.green, m.blue, m.alpha)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxRect r = MarkerRect(m);
    const int t = m.thickness;
    dc.DrawRectangle(r.x, r.y, r.width, t);
    dc.DrawRectangle(r.x, r.y, t, r.height);
    dc.DrawRectangle(r.x, r.y + r.height - t, r.width, t);
    dc.DrawRectangle(r.x + r.width - t, r.y, t, r.height);
}

void BackedPanelWithGrid::OnPaint(wxPaintEvent&) {
    if (bitmap.IsOk()) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    } else {
        SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    }
    wxPaintDC dc(this);
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, false);
    DrawMarker(dc, hover);
    for (const CellMarker& marker : markers) DrawMarker(dc, marker);
    if (focusMarked_) DrawFocusMark(dc);
}

void BackedPanelWithGrid::MarkFocus() {
    // Kept from the focus events, which say which way the focus went.
    const auto follow = [this](bool marked) {
        return [this, marked](wxFocusEvent& event) {
            focusMarked_ = marked;
            Refresh(false);
            event.Skip();
        };
    };
    Bind(wxEVT_SET_FOCUS, follow(true));
    Bind(wxEVT_KILL_FOCUS, follow(false));
    focusMarked_ = HasFocus();
}

// A frame two pixels wide along the edge, in the system's selection colour,
// filled rather than stroked so that it lands on whole pixels; it covers only
// the outermost pixels of the picture.
void BackedPanelWithGrid::DrawFocusMark(wxDC& dc) const {
    constexpr int kWidth = 2;
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(0, 0, size.x, kWidth);
    dc.DrawRectangle(0, size.y - kWidth, size.x, kWidth);
    dc.DrawRectangle(0, 0, kWidth, size.y);
    dc.DrawRectangle(size.x - kWidth, 0, kWidth, size.y);
}

}  // namespace quillot

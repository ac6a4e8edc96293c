#include "views/BackedPanel.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "views/PictureBitmaps.h"

namespace quillot {

BackedPanel::BackedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    // OnPaint is virtual: the grid panel's own drawing runs in its place.
    Bind(wxEVT_PAINT, &BackedPanel::OnPaint, this);
}

void BackedPanel::ShowBitmap(const wxBitmap& bitmap) {
    // The same picture again (the minimap's, after a step) is on show
    // already, enlarged as it should be.
    if (bitmap.IsSameAs(bitmap_) && shown_.IsOk()) return;
    bitmap_ = bitmap;
    if (scale_ == 1 || !bitmap_.IsOk())
        shown_ = bitmap_;
    else
        shown_ = wxBitmap(EnlargeImage(bitmap_.ConvertToImage(), scale_), wxBITMAP_SCREEN_DEPTH);
    Refresh();
}

void BackedPanel::ShowImage(const wxImage& image) {
    if (!image.IsOk()) {
        bitmap_ = shown_ = wxBitmap();
    } else {
        bitmap_ = wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
        shown_ = scale_ == 1 ? bitmap_ : wxBitmap(EnlargeImage(image, scale_), wxBITMAP_SCREEN_DEPTH);
    }
    Refresh();
}

void BackedPanel::ShowImageParts(const wxImage& image, const std::vector<wxRect>& parts) {
    if (!image.IsOk() || !bitmap_.IsOk() || image.GetSize() != bitmap_.GetSize()) {
        ShowImage(image);
        return;
    }
    const wxRect whole(image.GetSize());
    for (const wxRect& part : parts)
        if (const wxRect inside = part.Intersect(whole); !inside.IsEmpty())
            ShowPart(image.GetSubImage(inside), inside.GetTopLeft());
}

void BackedPanel::ShowPart(const wxImage& part, const wxPoint& at) {
    if (!part.IsOk() || !bitmap_.IsOk()) return;
    if (scale_ == 1) shown_ = wxBitmap();  // not shared with the picture, so not copied below
    {
        // The memory context unshares the bitmap: a picture the owner keeps
        // (a minimap) stays as it was.
        wxMemoryDC dc(bitmap_);
        dc.DrawBitmap(wxBitmap(part, wxBITMAP_SCREEN_DEPTH), at);
    }
    if (scale_ == 1) {
        shown_ = bitmap_;
    } else if (shown_.IsOk()) {
        wxMemoryDC dc(shown_);
        dc.DrawBitmap(wxBitmap(EnlargeImage(part, scale_), wxBITMAP_SCREEN_DEPTH), at * scale_);
    }
    RefreshRect(wxRect(at * scale_, part.GetSize() * scale_), false);
}

void BackedPanel::SetScale(int factor) {
    factor = std::max(factor, 1);
    if (factor == scale_) return;
    scale_ = factor;
    shown_ = wxBitmap();
    ShowBitmap(bitmap_);
}

void BackedPanel::CentrePicture(bool on) {
    if (on == centred_) return;
    centred_ = on;
    if (on)
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            Refresh();
            event.Skip();
        });
    Refresh();
}

wxPoint BackedPanel::Origin() const {
    if (!centred_ || !shown_.IsOk()) return {0, 0};
    const wxSize client = GetClientSize();
    return {std::max(0, (client.x - shown_.GetWidth()) / 2),
            std::max(0, (client.y - shown_.GetHeight()) / 2)};
}

wxPoint BackedPanel::PicturePoint(const wxPoint& panelPoint) const {
    const wxPoint p = panelPoint - Origin();
    // Rounded down, so that the pixels just left of and above the picture
    // are -1 and not 0.
    const auto down = [this](int v) { return v >= 0 ? v / scale_ : -((-v + scale_ - 1) / scale_); };
    return {down(p.x), down(p.y)};
}

wxPoint BackedPanel::PanelPoint(const wxPoint& picturePoint) const {
    return Origin() + wxPoint(picturePoint.x * scale_, picturePoint.y * scale_);
}

void BackedPanel::PaintPicture(wxDC& dc) {
    if (centred_) {
        // Around the picture: the panel's own background, painted here since
        // the panel paints all of itself.
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (shown_.IsOk()) dc.DrawBitmap(shown_, Origin(), false);
}

void BackedPanel::OnPaint(wxPaintEvent&) {
    if (bitmap_.IsOk()) {
        // The picture is copied to (0, 0) as it is. GTK 3 buffers every window
        // itself, and a buffered context over the bitmap showed nothing there.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        wxPaintDC dc(this);
        PaintPicture(dc);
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
    const int s = scale_;
    const wxPoint at = PanelPoint({m.column * cellWidth_ - 1, m.row * cellHeight_ - 1});
    return wxRect(at.x, at.y, (m.columns * cellWidth_ + 2) * s, (m.rows * cellHeight_ + 2) * s);
}

void BackedPanelWithGrid::MoveCellMarker(CellMarker& current, const CellMarker& next) {
    if (current.visible) RefreshRect(MarkerRect(current), false);
    if (next.visible) RefreshRect(MarkerRect(next), false);
    current = next;
}

void BackedPanelWithGrid::MoveMarker(size_t index, const CellMarker& next) {
    if (index < markers_.size()) MoveCellMarker(markers_[index], next);
}

size_t BackedPanelWithGrid::AddMarker(const CellMarker& marker) {
    markers_.push_back(marker);
    if (marker.visible) RefreshRect(MarkerRect(marker), false);
    return markers_.size() - 1;
}

void BackedPanelWithGrid::SetGrid(int cellW, int cellH, int gridW, int gridH) {
    if (gridW == -1 || gridH == -1) {
        GetClientSize(&gridW, &gridH);
        gridW /= scale_;
        gridH /= scale_;
    }
    const bool same = cellW == cellWidth_ && cellH == cellHeight_ && gridW == gridWidth_ &&
                      gridH == gridHeight_;
    cellWidth_ = cellW;
    cellHeight_ = cellH;
    gridWidth_ = gridW;
    gridHeight_ = gridH;
    UpdateHover(mouseX_, mouseY_, false);
    if (!same) Refresh();
}

void BackedPanelWithGrid::HideHover() {
    if (!hover_.visible) return;
    CellMarker hidden = hover_;
    hidden.visible = false;
    MoveCellMarker(hover_, hidden);
}

void BackedPanelWithGrid::UpdateHover(int x, int y, bool leaving) {
    if (leaving || x < 0 || x >= gridWidth_ || y < 0 || y >= gridHeight_) {
        HideHover();
        return;
    }
    CellMarker next = hover_;
    next.column = x / cellWidth_;
    next.row = y / cellHeight_;
    next.visible = true;
    if (next.column != hover_.column || next.row != hover_.row ||
        next.columns != hover_.columns || next.rows != hover_.rows ||
        next.visible != hover_.visible)
        MoveCellMarker(hover_, next);
}

void BackedPanelWithGrid::OnMouse(wxMouseEvent& event) {
    const wxPoint at = PicturePoint(event);
    const int x = at.x;
    const int y = at.y;
    const bool leaving = event.GetEventType() == wxEVT_LEAVE_WINDOW;
    if (!leaving) {
        mouseX_ = x;
        mouseY_ = y;
        // Rounded down: left of or above the picture is no cell.
        hoverColumn_ = x >= 0 ? x / cellWidth_ : -1;
        hoverRow_ = y >= 0 ? y / cellHeight_ : -1;
    } else {
        mouseX_ = mouseY_ = hoverColumn_ = hoverRow_ = -1;
    }
    if (trackHover_)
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
    const int t = m.thickness * scale_;
    dc.DrawRectangle(r.x, r.y, r.width, t);
    dc.DrawRectangle(r.x, r.y, t, r.height);
    dc.DrawRectangle(r.x, r.y + r.height - t, r.width, t);
    dc.DrawRectangle(r.x + r.width - t, r.y, t, r.height);
}

void BackedPanelWithGrid::OnPaint(wxPaintEvent&) {
    if (bitmap_.IsOk()) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    } else {
        SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    }
    wxPaintDC dc(this);
    PaintPicture(dc);
    DrawMarker(dc, hover_);
    for (const CellMarker& marker : markers_) DrawMarker(dc, marker);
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

// A frame two picture pixels wide along the picture's edge (the panel's
// without one), in the system's selection colour, filled rather than
// stroked so that it lands on whole pixels; it covers only the outermost
// pixels of the picture.
void BackedPanelWithGrid::DrawFocusMark(wxDC& dc) const {
    const int kWidth = 2 * scale_;
    const wxPoint at = Origin();
    const wxSize size = shown_.IsOk() ? shown_.GetSize() : GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(at.x, at.y, size.x, kWidth);
    dc.DrawRectangle(at.x, at.y + size.y - kWidth, size.x, kWidth);
    dc.DrawRectangle(at.x, at.y, kWidth, size.y);
    dc.DrawRectangle(at.x + size.x - kWidth, at.y, kWidth, size.y);
}

}  // namespace quillot

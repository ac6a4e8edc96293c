/*
 * Shows a picture enlarged by a zoom factor on a scrolled canvas and turns mouse, wheel and arrow
 * keys into scrolling, zooming and callbacks. Three coordinate systems meet here: picture pixels,
 * enlarged pixels before scrolling, and window pixels; ScaledEdge leads from the first to the
 * second, and CalcScrolledPosition and CalcUnscrolledPosition link the other two. Painting asks
 * TileAt for cached squares, which PartOver describes and the enlarger fills; Rendered uses the
 * same PartOver to build an image. The tiles hold for one picture, zoom, cell size and grid
 * setting, so a setter that changes one of these empties them before the repaint. The marker stays
 * out of the tiles and is painted over them.
 */
#include "views/ZoomedPictureView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/dcclient.h>
#include <wx/region.h>

#include "model/NearestEnlarging.h"
#include "views/StillScrollBars.h"

namespace quillot {
namespace {

constexpr int kDragThreshold = 3;   // pixels a press may move and still be a click
constexpr int kWheelStep = 48;      // pixels one wheel notch scrolls
constexpr int kKeyStep = 16;        // picture pixels an arrow key pans: one block
const wxColour kGridColour(0, 0, 0);
const wxColour kMarkerColour(255, 0, 0);
constexpr int kMarkerThickness = 2;

}  // namespace

// wxWANTS_CHARS brings the arrow keys to OnKeyDown, where a dialog would otherwise use them to
// move the focus.
ZoomedPictureView::ZoomedPictureView(wxWindow* parent)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS) {
    // OnPaint fills the background itself, so no separate erase runs before it and flickers.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Scrolling in single pixels keeps dragging smooth at every zoom.
    SetScrollRate(1, 1);
    KeepScrollBarsStill(this);
    Bind(wxEVT_PAINT, &ZoomedPictureView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ZoomedPictureView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ZoomedPictureView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &ZoomedPictureView::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &ZoomedPictureView::OnLeave, this);
    Bind(wxEVT_MOUSEWHEEL, &ZoomedPictureView::OnWheel, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ZoomedPictureView::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &ZoomedPictureView::OnKeyDown, this);
}

// The scroll range follows the new size. An invalid picture gives a size of 0 x 0, and OnPaint
// then stops after the background.
void ZoomedPictureView::SetPicture(const wxImage& picture) {
    picture_ = picture;
    tiles_.clear();
    UpdateVirtualSize();
    Refresh();
}

// The small addend keeps a product that rounding left just under a whole number from dropping a
// pixel. At 1.5x the edges of pixels 0, 1, 2 and 3 land at 0, 1, 3 and 4; neighbours share an
// edge, so rectangles built from edges meet without a gap.
int ZoomedPictureView::ScaledEdge(int pixel) const {
    return static_cast<int>(std::floor(pixel * zoom_ + 1e-9));
}

wxSize ZoomedPictureView::ShownSize() const {
    if (!picture_.IsOk()) return wxSize(0, 0);
    return wxSize(ScaledEdge(picture_.GetWidth()), ScaledEdge(picture_.GetHeight()));
}

void ZoomedPictureView::UpdateVirtualSize() { SetVirtualSize(ShownSize()); }

void ZoomedPictureView::SetZoom(double zoom, const wxPoint& anchor) {
    // The lower limit lies below kMinZoom because FitToWindow may have to shrink a large picture.
    // A zoom that stays the same ends here, without a repaint or a call of onZoom.
    zoom = std::clamp(zoom, 1.0 / 64, double(kMaxZoom));
    if (zoom == zoom_) return;
    // The picture position under the anchor, before and after.
    const wxPoint unscrolled = CalcUnscrolledPosition(anchor);
    // Taken before zoom_ changes. With the view at 50, an anchor at 100 and 2x, the unscrolled
    // position is 150 and px is 75; at 3x that pixel lies at 225, so the view scrolls to 125. The
    // virtual size has to be updated before Scroll, which is bound by the range it sets.
    const double px = unscrolled.x / zoom_;
    const double py = unscrolled.y / zoom_;
    zoom_ = zoom;
    tiles_.clear();
    UpdateVirtualSize();
    Scroll(std::max(0, static_cast<int>(px * zoom_) - anchor.x),
           std::max(0, static_cast<int>(py * zoom_) - anchor.y));
    Refresh();
    if (onZoom) onZoom(zoom_);
}

void ZoomedPictureView::SetZoom(double zoom) {
    const wxSize client = GetClientSize();
    SetZoom(zoom, wxPoint(client.x / 2, client.y / 2));
}

// Goes to the next whole step, also from a fitted zoom: 2.4 becomes 3, 3 becomes 4, and 8 stays 8.
void ZoomedPictureView::ZoomIn() {
    SetZoom(std::min<double>(kMaxZoom, std::floor(zoom_ + 1e-9) + 1));
}

void ZoomedPictureView::ZoomOut() {
    SetZoom(std::max<double>(kMinZoom, std::ceil(zoom_ - 1e-9) - 1));
}

void ZoomedPictureView::FitToWindow() {
    if (!picture_.IsOk()) return;
    // The client size without scroll bars: the fitted picture needs none.
    const wxSize area = GetSize();
    // The tighter side decides: a 320 x 320 picture in a 640 x 480 area gets min(2, 1.5) = 1.5.
    const double fit = std::min(double(area.x) / picture_.GetWidth(),
                                double(area.y) / picture_.GetHeight());
    SetZoom(std::min(fit, double(kMaxZoom)), wxPoint(0, 0));
    // SetZoom returns early when the zoom already fits, so the way back to the top left needs its
    // own call.
    Scroll(0, 0);
}

// A width or height of 0 or less leaves the grid undrawn and makes Shift with an arrow key pan by
// kKeyStep.
void ZoomedPictureView::SetCells(int width, int height) {
    cellWidth_ = width;
    cellHeight_ = height;
    tiles_.clear();
    Refresh();
}

void ZoomedPictureView::ShowGrid(bool show) {
    gridShown_ = show;
    tiles_.clear();
    Refresh();
}

void ZoomedPictureView::SetMarker(const wxRect& pictureRect) {
    if (pictureRect == marker_) return;
    // Only the two frames are drawn again: a step from room to room must not
    // repaint the whole window.
    RefreshFrame(marker_);
    marker_ = pictureRect;
    RefreshFrame(marker_);
}

// GetRight and GetBottom name the last pixel inside, so one more gives the outer edge. The size is
// the distance between two edges, not the width times the zoom: at 1.5x a pixel at x = 1 spans 1
// to 3.
wxRect ZoomedPictureView::ShownRect(const wxRect& pictureRect) const {
    const int x = ScaledEdge(pictureRect.x), y = ScaledEdge(pictureRect.y);
    return wxRect(x, y, ScaledEdge(pictureRect.GetRight() + 1) - x, ScaledEdge(pictureRect.GetBottom() + 1) - y);
}

void ZoomedPictureView::RefreshFrame(const wxRect& pictureRect) {
    if (pictureRect.IsEmpty()) return;
    for (const wxRect& strip : FrameStrips(ShownRect(pictureRect)))
        RefreshRect(wxRect(CalcScrolledPosition(strip.GetTopLeft()), strip.GetSize()), false);
}

// A rectangle wholly in view moves nothing. Otherwise its middle goes to the window's middle: with
// x 600, width 100 and a client width of 400, the view goes to 450.
void ZoomedPictureView::ShowArea(const wxRect& pictureRect) {
    const wxRect shown = ShownRect(pictureRect);
    const wxSize client = GetClientSize();
    const wxRect visible(CalcUnscrolledPosition(wxPoint(0, 0)), client);
    if (visible.Contains(shown)) return;
    Scroll(std::max(0, shown.x + shown.width / 2 - client.x / 2),
           std::max(0, shown.y + shown.height / 2 - client.y / 2));
}

// The view start is in pixels because the scroll rate is 1. lround rounds halves away from zero,
// so steps left and right have the same length: at 1.5x, 5 and -5 become 8 and -8.
void ZoomedPictureView::PanBy(int pictureDx, int pictureDy) {
    const wxPoint view = GetViewStart();
    const auto scaled = [this](int distance) { return static_cast<int>(std::lround(distance * zoom_)); };
    Scroll(std::max(0, view.x + scaled(pictureDx)), std::max(0, view.y + scaled(pictureDy)));
}

void ZoomedPictureView::OnKeyDown(wxKeyEvent& event) {
    int dx = 0, dy = 0;
    switch (event.GetKeyCode()) {
        case WXK_LEFT: dx = -1; break;
        case WXK_RIGHT: dx = 1; break;
        case WXK_UP: dy = -1; break;
        case WXK_DOWN: dy = 1; break;
        default: event.Skip(); return;
    }
    // Arrows with a modifier other than Shift are passed on, so shortcuts using them can still
    // work.
    if (event.GetModifiers() & ~wxMOD_SHIFT) {
        event.Skip();
        return;
    }
    const bool byCell = event.ShiftDown() && cellWidth_ > 0 && cellHeight_ > 0;
    PanBy(dx * (byCell ? cellWidth_ : kKeyStep), dy * (byCell ? cellHeight_ : kKeyStep));
}

// `pixel` is written only when the result is true. Negative positions are refused before dividing,
// and a window larger than the picture is caught by the size check. At 3x, unscrolled x = 7 names
// pixel 2.
bool ZoomedPictureView::PictureAt(const wxPoint& windowPoint, wxPoint& pixel) const {
    if (!picture_.IsOk()) return false;
    const wxPoint at = CalcUnscrolledPosition(windowPoint);
    if (at.x < 0 || at.y < 0) return false;
    const int x = static_cast<int>(std::floor(at.x / zoom_));
    const int y = static_cast<int>(std::floor(at.y / zoom_));
    if (x >= picture_.GetWidth() || y >= picture_.GetHeight()) return false;
    pixel = wxPoint(x, y);
    return true;
}

// Takes the middle between the pixel's two edges: at 3x pixel 2 spans 6 to 9 and gives 7. The
// point may lie outside the window when the pixel is scrolled out of view.
wxPoint ZoomedPictureView::WindowPointOf(const wxPoint& pixel) const {
    const wxPoint at((ScaledEdge(pixel.x) + ScaledEdge(pixel.x + 1)) / 2,
                     (ScaledEdge(pixel.y) + ScaledEdge(pixel.y + 1)) / 2);
    return CalcScrolledPosition(at);
}

void ZoomedPictureView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect update = GetUpdateRegion().GetBox();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(update);
    if (!picture_.IsOk()) return;
    // The enlarged picture in tiles made once for the zoom: a moved room
    // frame, a scroll or an uncovered window draws from them again without
    // enlarging or converting anything.
    const wxRect area(CalcUnscrolledPosition(update.GetTopLeft()), update.GetSize());
    const wxSize shown = ShownSize();
    // Only the tiles touching the damaged area are visited, and none past the picture's end: an
    // area from 300 to 700 needs columns 1 and 2.
    const int lastColumn = std::min(area.GetRight(), shown.x - 1) / kTileSize;
    const int lastRow = std::min(area.GetBottom(), shown.y - 1) / kTileSize;
    for (int row = std::max(0, area.y / kTileSize); row <= lastRow; ++row)
        for (int column = std::max(0, area.x / kTileSize); column <= lastColumn; ++column) {
            // The next TileAt call may empty the map, so this reference must not be kept beyond
            // the current pass.
            const Tile& tile = TileAt(column, row);
            const wxPoint at = CalcScrolledPosition(tile.origin);
            tile.picture.Draw(dc, at.x, at.y);
        }
    if (!marker_.IsEmpty()) {
        // The pen is still transparent, so each strip fills exactly its own rectangle without an
        // outline.
        dc.SetBrush(wxBrush(kMarkerColour));
        for (const wxRect& strip : FrameStrips(ShownRect(marker_)))
            dc.DrawRectangle(wxRect(CalcScrolledPosition(strip.GetTopLeft()), strip.GetSize()));
    }
}

const ZoomedPictureView::Tile& ZoomedPictureView::TileAt(int column, int row) {
    const auto key = std::make_pair(column, row);
    auto found = tiles_.find(key);
    if (found != tiles_.end()) return found->second;
    // Tiles of places long scrolled past go all at once.
    if (tiles_.size() >= kMaxTiles) tiles_.clear();
    // Enlarged straight into the form the window paints from: a scroll or
    // a moved frame paints it again as it is.
    Tile tile;
    Part part;
    // The marker is left out so that moving it leaves the tiles valid. The part is widened to
    // whole picture pixels, so neighbouring tiles overlap a little and the origin may lie before
    // the square's own corner.
    if (PartOver(wxRect(column * kTileSize, row * kTileSize, kTileSize, kTileSize), false, part)) {
        tile.origin = part.origin;
        tile.picture = PaintedPicture(part.width, part.height);
        EnlargeIntoPainted(picture_.GetData(), static_cast<size_t>(picture_.GetWidth()) * 3, part.columns, part.rows,
                           tile.picture);
        for (const Part::Line& line : part.lines)
            tile.picture.Fill(line.rect.x, line.rect.y, line.rect.width, line.rect.height, line.colour.Red(),
                              line.colour.Green(), line.colour.Blue());
        tile.picture.Finish();
    }
    return tiles_.emplace(key, tile).first->second;
}

// The strips lie inside the rectangle. With y 30 and height 48 the bottom one starts at 77 + 1 - 2
// = 76 and covers 76 and 77. Corners are covered twice, in one colour.
std::vector<wxRect> ZoomedPictureView::FrameStrips(const wxRect& shown) {
    const int t = kMarkerThickness;
    return {wxRect(shown.x, shown.y, shown.width, t), wxRect(shown.x, shown.GetBottom() + 1 - t, shown.width, t),
            wxRect(shown.x, shown.y, t, shown.height), wxRect(shown.GetRight() + 1 - t, shown.y, t, shown.height)};
}

// The marker is included here, as no cache depends on it. `at` is left alone when the image is
// invalid.
wxImage ZoomedPictureView::Rendered(const wxRect& area, wxPoint& at) const {
    wxPoint origin;
    const wxImage part = RenderedPart(wxRect(CalcUnscrolledPosition(area.GetTopLeft()), area.GetSize()), true, origin);
    if (part.IsOk()) at = CalcScrolledPosition(origin);
    return part;
}

// Works out what to draw without drawing it, so tiles and images share one geometry. `part` is
// written only after the checks that can return false.
bool ZoomedPictureView::PartOver(const wxRect& area, bool withMarker, Part& part) const {
    if (!picture_.IsOk()) return false;
    // The part of the enlarged picture the area covers.
    const wxPoint origin = area.GetTopLeft();
    // Rounds outwards to whole picture pixels, with one more on the far side. At 3x a tile from
    // 256 to 512 takes pixels 85 up to, not including, 172, so it starts at 255 and is 516 - 255 =
    // 261 wide.
    const int left = std::clamp(static_cast<int>(std::floor(origin.x / zoom_)), 0, picture_.GetWidth());
    const int top = std::clamp(static_cast<int>(std::floor(origin.y / zoom_)), 0, picture_.GetHeight());
    const int right = std::clamp(static_cast<int>(std::ceil((origin.x + area.width) / zoom_)) + 1, 0,
                                 picture_.GetWidth());
    const int bottom = std::clamp(static_cast<int>(std::ceil((origin.y + area.height) / zoom_)) + 1,
                                  0, picture_.GetHeight());
    if (right <= left || bottom <= top) return false;
    const int width = ScaledEdge(right) - ScaledEdge(left);
    const int height = ScaledEdge(bottom) - ScaledEdge(top);
    // Below 1x a few picture pixels can shrink to nothing: at 1/64, ten of them end at edge 0.
    if (width <= 0 || height <= 0) return false;
    // Lines and frames go into the enlarged pixels themselves, exactly
    // where the picture's pixel edges land.
    part.origin = wxPoint(ScaledEdge(left), ScaledEdge(top));
    part.width = width;
    part.height = height;
    // Each enlarged pixel shows the picture pixel PictureAt names there
    // (wxImage::Rescale rounds its steps, so at 3x some blocks came out 2
    // or 4 pixels wide, off the grid lines and the hover text).
    part.columns = RunsAtZoom(part.origin.x, width, zoom_, picture_.GetWidth());
    part.rows = RunsAtZoom(part.origin.y, height, zoom_, picture_.GetHeight());
    part.lines.clear();
    // Moves a line from unscrolled pixels into the part's own and clips it, so callers may pass
    // lines that reach outside or miss the part.
    const auto line = [&](int x, int y, int w, int h, const wxColour& colour) {
        const wxRect r = wxRect(x - part.origin.x, y - part.origin.y, w, h).Intersect(wxRect(0, 0, width, height));
        if (!r.IsEmpty()) part.lines.push_back({r, colour});
    };
    // The check on the cell size also keeps the loops below from dividing by zero or standing
    // still.
    if (gridShown_ && cellWidth_ > 0 && cellHeight_ > 0) {
        // Every boundary between cells the part holds, one on its first
        // column too: parts side by side must agree where they meet.
        const auto first = [](int start, int cell) { return std::max(cell, (start + cell - 1) / cell * cell); };
        // Starts at the first multiple of the cell size at or after the part's start, but not at
        // the picture's own edge: with cells of 16, starts of 0, 16 and 17 give 16, 16 and 32.
        for (int x = first(left, cellWidth_); x < right; x += cellWidth_)
            line(ScaledEdge(x), part.origin.y, 1, height, kGridColour);
        for (int y = first(top, cellHeight_); y < bottom; y += cellHeight_)
            line(part.origin.x, ScaledEdge(y), width, 1, kGridColour);
    }
    // Added after the grid because lines are drawn in list order, so the frame covers grid lines.
    if (withMarker && !marker_.IsEmpty())
        for (const wxRect& strip : FrameStrips(ShownRect(marker_)))
            line(strip.x, strip.y, strip.width, strip.height, kMarkerColour);
    return true;
}

wxImage ZoomedPictureView::RenderedPart(const wxRect& area, bool withMarker, wxPoint& partOrigin) const {
    Part part;
    if (!PartOver(area, withMarker, part)) return wxImage();
    partOrigin = part.origin;
    // The image is not cleared first, since enlarging writes its pixels. Its rows are three bytes
    // a pixel without padding, hence the stride.
    wxImage image(part.width, part.height, false);
    EnlargeNearest<3>(picture_.GetData(), static_cast<size_t>(picture_.GetWidth()) * 3, part.columns, part.rows,
                      image.GetData(), static_cast<size_t>(part.width) * 3);
    for (const Part::Line& line : part.lines)
        image.SetRGB(line.rect, line.colour.Red(), line.colour.Green(), line.colour.Blue());
    return image;
}

void ZoomedPictureView::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    pressed_ = true;
    dragged_ = false;
    pressAt_ = event.GetPosition();
    viewAtPress_ = GetViewStart();
    // With the mouse captured, motion and the release still arrive when a drag leaves the window.
    if (!HasCapture()) CaptureMouse();
}

void ZoomedPictureView::EndDrag() {
    pressed_ = false;
    if (HasCapture()) ReleaseMouse();
}

void ZoomedPictureView::OnLeftUp(wxMouseEvent& event) {
    // Read before EndDrag clears pressed_. The capture is released before onClick runs, so the
    // callback may open another window.
    const bool click = pressed_ && !dragged_;
    EndDrag();
    wxPoint pixel;
    if (click && onClick && PictureAt(event.GetPosition(), pixel)) onClick(pixel);
}

void ZoomedPictureView::OnMotion(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (pressed_ && event.LeftIsDown()) {
        const wxPoint moved = at - pressAt_;
        // Once set, this holds until the next press, so dragging back to the start does not become
        // a click. A move of 3 pixels is still a click, 4 is a drag.
        if (std::abs(moved.x) > kDragThreshold || std::abs(moved.y) > kDragThreshold) dragged_ = true;
        // Measured from the view at the press, not from the last event, so rounding or skipped
        // events cannot add up. Moving right by 30 takes a view at 100 to 70.
        if (dragged_) Scroll(std::max(0, viewAtPress_.x - moved.x), std::max(0, viewAtPress_.y - moved.y));
    }
    ReportHover(at);
}

void ZoomedPictureView::ReportHover(const wxPoint& windowPoint) {
    if (!onHover) return;
    wxPoint pixel;
    if (PictureAt(windowPoint, pixel))
        onHover(&pixel);
    else
        onHover(nullptr);
}

void ZoomedPictureView::OnLeave(wxMouseEvent& event) {
    // During a drag the captured mouse keeps sending motion, which reports the hover itself.
    if (onHover && !pressed_) onHover(nullptr);
    event.Skip();
}

void ZoomedPictureView::OnWheel(wxMouseEvent& event) {
    if (event.GetWheelDelta() <= 0) return;
    int& rest = wheelRest_[event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 1 : 0];
    rest += event.GetWheelRotation();
    // Division truncates towards zero and the remainder keeps its sign. With a delta of 120, three
    // turns of 50 give one notch and leave 30 for later.
    const int notches = rest / event.GetWheelDelta();
    rest -= notches * event.GetWheelDelta();
    if (notches == 0) return;
    if (event.ControlDown()) {
        // The same steps as ZoomIn and ZoomOut, but anchored at the mouse instead of the window's
        // centre.
        const double zoom = notches > 0 ? std::min<double>(kMaxZoom, std::floor(zoom_ + 1e-9) + 1)
                                        : std::max<double>(kMinZoom, std::ceil(zoom_ - 1e-9) - 1);
        SetZoom(zoom, event.GetPosition());
        ReportHover(event.GetPosition());
        return;
    }
    const wxPoint view = GetViewStart();
    const bool across = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
    // Wheel up scrolls towards the top; a horizontal wheel's sign is the other way round.
    if (across)
        Scroll(std::max(0, view.x + (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 1 : -1) *
                                        notches * kWheelStep),
               view.y);
    else
        Scroll(view.x, std::max(0, view.y - notches * kWheelStep));
    // The mouse has not moved but the picture under it has, so the hover is reported again.
    ReportHover(event.GetPosition());
}

// The capture is already gone, so unlike EndDrag this must not release it.
void ZoomedPictureView::OnCaptureLost(wxMouseCaptureLostEvent&) { pressed_ = false; }

}  // namespace quillot

#pragma once
// Panels that show a finished off-screen bitmap, each of its pixels as a
// block of scale x scale panel pixels (1 unless the owner enlarges it).
// BackedPanel shows just the bitmap; BackedPanelWithGrid also frames the
// grid cell under the pointer and any markers its owner places. Everything
// they are told and tell is in the picture's own pixels. A panel may centre
// its picture in a client area larger than it (the room view in its box).

#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "document/CellMarker.h"

namespace quillot {

class BackedPanel : public wxPanel {
public:
    BackedPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, const wxString& name = "panel");

    // The owner hands over a finished picture; it is shown at once.
    void ShowBitmap(const wxBitmap& bitmap);
    // The same from an image, which an enlarged view enlarges directly.
    void ShowImage(const wxImage& image);
    // Only the parts of a picture that changed: `image` (the picture's
    // size) is copied over the one on show in those rectangles alone, and
    // only they are painted again. Another size shows it whole.
    void ShowImageParts(const wxImage& image, const std::vector<wxRect>& parts);
    // A small picture over the one on show, its top left at `at`.
    void ShowPart(const wxImage& part, const wxPoint& at);
    // The picture at 1x, whatever the scale.
    const wxBitmap& Bitmap() const { return bitmap_; }

    // Each picture pixel is shown as factor x factor pixels (nearest
    // neighbour); the owner gives the panel the room for it.
    void SetScale(int factor);
    int Scale() const { return scale_; }
    // The picture pixel under a point of the panel; the one place panel
    // points become picture points (negative left of and above the picture).
    wxPoint PicturePoint(const wxPoint& panelPoint) const;
    wxPoint PicturePoint(const wxMouseEvent& event) const { return PicturePoint(event.GetPosition()); }
    // The panel pixel where a picture pixel's block starts (its inverse).
    wxPoint PanelPoint(const wxPoint& picturePoint) const;

    // Draws the picture in the middle of the client area, the space around
    // it in the panel's background; off, it sits at the top left.
    void CentrePicture(bool on);
    // The panel pixel of the picture's top left corner.
    wxPoint Origin() const;

protected:
    virtual void OnPaint(wxPaintEvent& event);
    // The picture at its place, and around it the background when centred.
    void PaintPicture(wxDC& dc);

    wxBitmap bitmap_;  // the picture at 1x
    wxBitmap shown_;   // the picture at the scale
    int scale_ = 1;
    bool centred_ = false;
};

class BackedPanelWithGrid : public BackedPanel {
public:
    BackedPanelWithGrid(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = "panel");

    // A grid extent of -1 (either one) takes both from the client size.
    void SetGrid(int cellW, int cellH, int gridW, int gridH);
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int GridWidth() const { return gridWidth_; }
    int GridHeight() const { return gridHeight_; }

    // Frames the cell under the pointer (white, one pixel) while the
    // pointer is inside the grid.
    void TrackHover(bool on) { trackHover_ = on; }
    const CellMarker& HoverMarker() const { return hover_; }
    // Where the pointer is (a picture pixel) and which cell that is; -1
    // for both while it is outside.
    wxPoint Mouse() const { return {mouseX_, mouseY_}; }
    wxPoint HoverCell() const { return {hoverColumn_, hoverRow_}; }

    // The owner's markers, by the index AddMarker gave.
    size_t AddMarker(const CellMarker& marker);
    const CellMarker& Marker(size_t index) const { return markers_.at(index); }
    // Repaints the marker's old and new rectangles, then moves it.
    void MoveMarker(size_t index, const CellMarker& next);
    // The panel pixels a marker frame covers (at the scale).
    wxRect MarkerRect(const CellMarker& marker) const;
    // Frames the panel's edge while it has the keyboard focus, for a view
    // that takes keys, so a person sees where the arrow keys go.
    void MarkFocus();

protected:
    void OnPaint(wxPaintEvent& event) override;
    void OnMouse(wxMouseEvent& event);

private:
    void MoveCellMarker(CellMarker& current, const CellMarker& next);
    void UpdateHover(int x, int y, bool leaving);
    void HideHover();
    void DrawMarker(wxDC& dc, const CellMarker& marker) const;
    void DrawFocusMark(wxDC& dc) const;

    int cellWidth_ = 16, cellHeight_ = 16;
    int gridWidth_ = 0, gridHeight_ = 0;
    CellMarker hover_;  // white, one pixel, hidden
    std::vector<CellMarker> markers_;
    bool trackHover_ = false;
    int mouseX_ = -1, mouseY_ = -1;
    int hoverColumn_ = -1, hoverRow_ = -1;
    bool focusMarked_ = false;
};

}  // namespace quillot

#pragma once
// Panels that show a finished off-screen bitmap one pixel per pixel.
// BackedPanel shows just the bitmap; BackedPanelWithGrid also frames the
// grid cell under the pointer and any markers its owner places.

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "views/CellMarker.h"

namespace quillot {

class BackedPanel : public wxPanel {
public:
    BackedPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, const wxString& name = "panel");

    wxBitmap bitmap;  // assigned by the owner, which then calls Refresh()

protected:
    virtual void OnPaint(wxPaintEvent& event);
};

class BackedPanelWithGrid : public BackedPanel {
public:
    BackedPanelWithGrid(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = "panel");

    // A grid extent of -1 (either one) takes both from the client size.
    void SetGrid(int cellW, int cellH, int gridW, int gridH);
    // Repaints the rectangles of both states, then makes `current` = `next`.
    void MoveMarker(CellMarker& current, const CellMarker& next);
    // The panel pixels a marker frame covers.
    wxRect MarkerRect(const CellMarker& marker) const;
    // Frames the panel's edge while it has the keyboard focus, for a view
    // that takes keys, so a person sees where the arrow keys go.
    void MarkFocus();

    int cellWidth = 16, cellHeight = 16;
    int gridWidth = 0, gridHeight = 0;
    CellMarker hover;  // white, one pixel, hidden
    std::vector<CellMarker> markers;
    bool trackHover = false;
    int mouseX = -1, mouseY = -1;
    int hoverColumn = -1, hoverRow = -1;

protected:
    void OnPaint(wxPaintEvent& event) override;
    void OnMouse(wxMouseEvent& event);

private:
    void UpdateHover(int x, int y, bool leaving);
    void HideHover();
    void DrawMarker(wxDC& dc, const CellMarker& marker) const;
    void DrawFocusMark(wxDC& dc) const;

    bool focusMarked_ = false;
};

}  // namespace quillot

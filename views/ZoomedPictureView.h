#pragma once
// A picture shown enlarged by whole steps (1x to 8x) or fitted to the
// window, with scroll bars, panning by dragging, optional grid lines over
// fixed-size cells and one marked rectangle. It reports the picture pixel
// under the mouse and clicks (a press and release without dragging). The
// arrow keys pan by a block of 16 picture pixels, with Shift by a cell.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include "model/NearestEnlarging.h"
#include "views/PaintedPicture.h"

namespace quillot {

class ZoomedPictureView : public wxScrolledCanvas {
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 8;

    explicit ZoomedPictureView(wxWindow* parent);

    // The zoom and the scroll position stay as they are.
    void SetPicture(const wxImage& picture);
    const wxImage& Picture() const { return picture_; }

    double Zoom() const { return zoom_; }
    // Keeps the picture pixel at `anchor` (window coordinates) in place.
    void SetZoom(double zoom, const wxPoint& anchor);
    void SetZoom(double zoom);  // anchored at the window's centre
    void ZoomIn();
    void ZoomOut();
    // The largest zoom that shows the whole picture (at most kMaxZoom).
    void FitToWindow();
    // The picture's size on screen at the current zoom.
    wxSize ShownSize() const;

    void SetCells(int width, int height);
    void ShowGrid(bool show);
    bool GridShown() const { return gridShown_; }
    // A rectangle of picture pixels to frame; an empty one frames nothing.
    void SetMarker(const wxRect& pictureRect);
    const wxRect& Marker() const { return marker_; }

    // Scrolls so that a rectangle of picture pixels is in view (centred
    // when it was not).
    void ShowArea(const wxRect& pictureRect);
    // Scrolls by a distance in picture pixels at the current zoom (negative:
    // towards the top or the left), as far as the picture goes.
    void PanBy(int pictureDx, int pictureDy);

    // What the view draws over an area of the window: the enlarged picture
    // with its grid lines and frame, to be placed at `at` (window
    // coordinates); an invalid image where the area shows no picture.
    wxImage Rendered(const wxRect& area, wxPoint& at) const;

    // The picture pixel under a point of the window; false outside it.
    bool PictureAt(const wxPoint& windowPoint, wxPoint& pixel) const;
    // The window point at the centre of a picture pixel.
    wxPoint WindowPointOf(const wxPoint& pixel) const;

    // Called with the pixel under the mouse, or nullptr when there is none.
    std::function<void(const wxPoint* pixel)> onHover;
    std::function<void(const wxPoint& pixel)> onClick;
    // Called after every change of zoom.
    std::function<void(double zoom)> onZoom;

private:
    // A square of the enlarged picture (grid lines in, room frame out)
    // ready to draw; origin: where it goes, in unscrolled pixels.
    struct Tile {
        PaintedPicture picture;
        wxPoint origin;
    };
    // What an unscrolled area of the enlarged picture holds: where it goes,
    // its size, the picture pixels that fill it, and the lines over them
    // (grid lines, then the room frame) in the part's own pixels.
    struct Part {
        struct Line {
            wxRect rect;
            wxColour colour;
        };
        wxPoint origin;
        int width = 0, height = 0;
        NearestRuns columns, rows;
        std::vector<Line> lines;
    };
    static constexpr int kTileSize = 256;
    static constexpr size_t kMaxTiles = 64;  // a 1920 x 1200 window shows 54

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void UpdateVirtualSize();
    void ReportHover(const wxPoint& windowPoint);
    void EndDrag();
    int ScaledEdge(int pixel) const;  // where a picture pixel's edge lands
    wxRect ShownRect(const wxRect& pictureRect) const;  // enlarged, unscrolled
    void RefreshFrame(const wxRect& pictureRect);      // the marker's frame there
    // The frame's four sides around an enlarged rectangle.
    static std::vector<wxRect> FrameStrips(const wxRect& shown);
    // The enlarged picture over an unscrolled area, whole enlarged pixels,
    // placed at partOrigin (unscrolled).
    wxImage RenderedPart(const wxRect& area, bool withMarker, wxPoint& partOrigin) const;
    bool PartOver(const wxRect& area, bool withMarker, Part& part) const;
    const Tile& TileAt(int column, int row);

    wxImage picture_;
    // Tiles made at the current picture, zoom and grid, by column and row.
    std::map<std::pair<int, int>, Tile> tiles_;
    double zoom_ = 1.0;
    int cellWidth_ = 0, cellHeight_ = 0;
    bool gridShown_ = false;
    wxRect marker_;
    // Wheel rotation short of a whole notch, vertical and horizontal: fine
    // wheels and touchpads turn in small steps that add up.
    int wheelRest_[2] = {0, 0};
    bool pressed_ = false, dragged_ = false;
    wxPoint pressAt_, viewAtPress_;
};

}  // namespace quillot

#pragma once
// How large the main window draws the room view and the minimap: each by a
// whole factor (crisp pixels), as large as the room their window gives them.
// The room view either fits that room (the default) or is drawn at a factor
// the user chose, where the room allows it (smaller where not: it is never
// cut off); the minimap always takes what the room view leaves.

#include <wx/gdicmn.h>
#include <wx/window.h>

#include "views/BackedPanel.h"

namespace quillot {

// The room view's zoom setting: fit the window, or a chosen factor.
constexpr int kFitRoomZoom = 0;
constexpr int kMaxViewScale = 8;

class ScaledLayout {
public:
    // `panel` holds both views somewhere in its sizers; the sizes are the
    // views' sizes at 1x.
    ScaledLayout(wxWindow* panel, BackedPanel* roomView, wxSize roomSize, BackedPanel* minimap,
                 wxSize minimapSize);

    // kFitRoomZoom or a factor 1 .. kMaxViewScale (others are clamped).
    void SetRoomZoom(int zoom);
    int RoomZoom() const { return roomZoom_; }
    // The factors the views are drawn at now.
    int RoomScale() const { return roomScale_; }
    int MinimapScale() const { return minimapScale_; }

    // The panel size the layout needs with the views at these factors.
    wxSize Needs(int roomScale, int minimapScale);
    // Picks the factors for the panel's client size and gives them to the
    // views; true when they changed (the panel then needs a new layout).
    bool Apply();

private:
    void SetFactors(int roomScale, int minimapScale);
    bool Fits(int roomScale, int minimapScale, const wxSize& room);

    wxWindow* panel_;
    BackedPanel* roomView_;
    wxSize roomSize_;
    BackedPanel* minimap_;
    wxSize minimapSize_;
    int roomZoom_ = kFitRoomZoom;
    int roomScale_ = 1;
    int minimapScale_ = 1;
};

}  // namespace quillot

#include "views/ScaledLayout.h"

#include <algorithm>

#include <wx/sizer.h>

namespace quillot {

ScaledLayout::ScaledLayout(wxWindow* panel, BackedPanel* roomView, wxSize roomSize,
                           BackedPanel* minimap, wxSize minimapSize)
    : panel_(panel),
      roomView_(roomView),
      roomSize_(roomSize),
      minimap_(minimap),
      minimapSize_(minimapSize) {}

void ScaledLayout::SetRoomZoom(int zoom) {
    roomZoom_ = zoom == kFitRoomZoom ? kFitRoomZoom : std::clamp(zoom, 1, kMaxViewScale);
}

// The sizers ask the views for their minimum sizes: a view's size is its
// picture's size at its factor, and the views' parents learn of it.
void ScaledLayout::SetFactors(int roomScale, int minimapScale) {
    const struct {
        BackedPanel* view;
        wxSize size;
        int scale;
    } views[] = {{roomView_, roomSize_, roomScale}, {minimap_, minimapSize_, minimapScale}};
    for (const auto& v : views) {
        const wxSize size(v.size.x * v.scale, v.size.y * v.scale);
        if (v.view->GetMinSize() == size) continue;
        v.view->SetMinSize(size);
        v.view->InvalidateBestSize();
    }
}

wxSize ScaledLayout::Needs(int roomScale, int minimapScale) {
    wxSizer* sizer = panel_->GetSizer();
    if (!sizer) return wxSize();
    SetFactors(roomScale, minimapScale);
    const wxSize needs = sizer->GetMinSize();
    SetFactors(roomScale_, minimapScale_);
    return needs;
}

bool ScaledLayout::Fits(int roomScale, int minimapScale, const wxSize& room) {
    const wxSize needs = Needs(roomScale, minimapScale);
    return needs.x <= room.x && needs.y <= room.y;
}

namespace {

// Shown, with every parent up to `top`: a hidden column hides its views.
bool ShownWithin(const wxWindow* window, const wxWindow* top) {
    for (; window && window != top; window = window->GetParent())
        if (!window->IsShown()) return false;
    return true;
}

}  // namespace

// The room view first: the largest factor that fits beside a 1x minimap,
// no larger than the chosen one; then the minimap's largest in what is
// left. A hidden view stays at 1x: the sizers leave it out, so it would
// fit any factor.
bool ScaledLayout::Apply() {
    const wxSize room = panel_->GetClientSize();
    int roomScale = 1;
    if (ShownWithin(roomView_, panel_)) {
        const int most = roomZoom_ == kFitRoomZoom ? kMaxViewScale : roomZoom_;
        while (roomScale < most && Fits(roomScale + 1, 1, room)) ++roomScale;
    }
    int minimapScale = 1;
    if (ShownWithin(minimap_, panel_))
        while (minimapScale < kMaxViewScale && Fits(roomScale, minimapScale + 1, room))
            ++minimapScale;
    if (roomScale == roomScale_ && minimapScale == minimapScale_) return false;
    roomScale_ = roomScale;
    minimapScale_ = minimapScale;
    SetFactors(roomScale_, minimapScale_);
    roomView_->SetScale(roomScale_);
    minimap_->SetScale(minimapScale_);
    return true;
}

}  // namespace quillot

/*
 * Sizes the main window from its screen at first, then from its controls' needs.
 */
#include "app/WindowRoom.h"

#include <algorithm>

#include <wx/display.h>

namespace quillot {

wxSize FirstClientSize(const wxWindow& window, const wxSize& designed) {
    const int display = wxDisplay::GetFromWindow(&window);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    // A screen area of 1920 by 1080 gives 1280 by 720, unless the design is larger.
    return {std::max(designed.x, screen.width * 2 / 3), std::max(designed.y, screen.height * 2 / 3)};
}

void KeepRoomFor(wxTopLevelWindow& window, const wxSize& needs) {
    window.SetMinClientSize(needs);
    // Here only the minimum is set.
    if (window.IsMaximized() || window.IsFullScreen()) return;
    const wxSize have = window.GetClientSize();
    if (have.x < needs.x || have.y < needs.y)
        window.SetClientSize(wxSize(std::max(have.x, needs.x), std::max(have.y, needs.y)));
}

}  // namespace quillot

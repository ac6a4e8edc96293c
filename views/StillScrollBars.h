#pragma once
// Scroll bars that stay beside a view instead of over it. GTK's overlay
// scroll bars fade in after every scroll and out a second later, and each
// frame of the fade repaints the whole view under them; a view that pans by
// keys and drags step after step would repaint all the time.

#include <wx/window.h>

namespace quillot {

// For a window made with wxHSCROLL or wxVSCROLL; elsewhere nothing changes.
void KeepScrollBarsStill(wxWindow* scrolled);

}  // namespace quillot

#pragma once
// How much of the screen the main window takes: a first size that uses the
// screen, and never less than its controls need at their natural sizes.

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

namespace quillot {

// The client size a new window opens at: two thirds of the screen it is
// on, no less than the size its controls were designed for.
wxSize FirstClientSize(const wxWindow& window, const wxSize& designed);

// The window may not be made smaller than `needs` (client pixels), and an
// ordinary window smaller than that now grows to it: no control is cut.
void KeepRoomFor(wxTopLevelWindow& window, const wxSize& needs);

}  // namespace quillot

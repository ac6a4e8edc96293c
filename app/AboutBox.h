#pragma once
// Help > About: the program's name, version and purpose.

#include <wx/aboutdlg.h>
#include <wx/frame.h>

namespace quillot {

// What the About box says; the version comes from the build.
wxAboutDialogInfo AboutInfo();

// Shows the About box over `parent`: modal where the platform's boxes are,
// a window of its own beside the frame on GTK.
void ShowAboutBox(wxWindow* parent);

// Appends a "&Help" menu with "&About" to the frame's menu bar (call before
// the bar is installed) and binds the item to the About box.
void AddHelpMenu(wxFrame* frame, wxMenuBar* menuBar);

}  // namespace quillot

#pragma once
// The program's own pictures.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace quillot {

// Menu icons, 16 x 15 with a transparent background.
wxBitmap OpenIcon();  // open folder with a green arrow
wxBitmap ExitIcon();  // door with a green arrow

// The program icon at 48, 32 and 16 pixels.
wxIconBundle ProgramIcons();

}  // namespace quillot

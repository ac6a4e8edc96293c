#include "resources/Icons.h"

#include <wx/icon.h>

#include "resources/exit.xpm"
#include "resources/open.xpm"
#ifndef __WXMSW__
#include "resources/quillot16.xpm"
#include "resources/quillot32.xpm"
#include "resources/quillot48.xpm"
#endif

namespace quillot {

wxBitmap OpenIcon() { return wxBitmap(open_xpm); }
wxBitmap ExitIcon() { return wxBitmap(exit_xpm); }

wxIconBundle ProgramIcons() {
#ifdef __WXMSW__
    // The icon resource of the program file holds the same three sizes
    // (resources/windows/quillot.rc).
    return wxIconBundle("amain", 0);
#else
    wxIconBundle icons;
    icons.AddIcon(wxIcon(quillot48_xpm));
    icons.AddIcon(wxIcon(quillot32_xpm));
    icons.AddIcon(wxIcon(quillot16_xpm));
    return icons;
#endif
}

}  // namespace quillot

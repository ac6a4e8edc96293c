#pragma once
// A status bar text that is never cut off: where the whole text is wider
// than the field, the field shows its short form (ShortStatus) and the
// status bar's tooltip the whole text.

#include <wx/statusbr.h>

namespace quillot {

void ShowFittingStatus(wxStatusBar& bar, const wxString& text, int field = 0);

}  // namespace quillot

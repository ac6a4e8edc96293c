#include "views/FittingStatus.h"

#include <string>

#include "document/ShortStatus.h"

namespace quillot {

void ShowFittingStatus(wxStatusBar& bar, const wxString& text, int field) {
    wxRect rect;
    // The toolkit keeps a few pixels of each field for its margins.
    const int room = bar.GetFieldRect(field, rect) ? rect.width - 2 * bar.GetCharWidth() : 0;
    const auto fits = [&](const std::string& candidate) {
        return room <= 0 || bar.GetTextExtent(wxString::FromUTF8(candidate.c_str())).x <= room;
    };
    const wxString shown = wxString::FromUTF8(ShortStatus(std::string(text.utf8_str()), fits).c_str());
    bar.SetStatusText(shown, field);
    if (shown == text)
        bar.UnsetToolTip();
    else
        bar.SetToolTip(text);
}

}  // namespace quillot

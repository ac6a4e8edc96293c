#include "views/SteadyControls.h"

#include <wx/tooltip.h>

namespace quillot {

void ShowValue(wxSpinCtrl* spin, int value) {
    if (spin->GetValue() != value) spin->SetValue(value);
}

void ShowLabel(wxStaticText* label, const wxString& text) {
    if (label->GetLabel() != text) label->SetLabel(text);
}

void ShowText(wxTextCtrl* text, const wxString& value) {
    const wxString shown = text->GetValue();
    if (shown == value) return;
#ifdef __WXGTK__
    // Only the lines that differ are replaced: GTK lays out and draws again
    // just those (a whole new text is every line shaped anew, the dearest
    // part of a room step). Positions count characters here, a line's end
    // one; elsewhere a line end may count two, so the text goes whole.
    const wxArrayString before = wxSplit(shown, '\n', '\0'), after = wxSplit(value, '\n', '\0');
    size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    size_t sameEnd = 0;
    while (sameEnd + same < before.size() && sameEnd + same < after.size() &&
           before[before.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd])
        ++sameEnd;
    if (same + sameEnd > 0 && same < before.size() && same < after.size()) {
        long from = 0;
        for (size_t line = 0; line < same; ++line) from += long(before[line].length()) + 1;
        long to = from;
        for (size_t line = same; line < before.size() - sameEnd; ++line) to += long(before[line].length()) + 1;
        wxString middle;
        for (size_t line = same; line < after.size() - sameEnd; ++line) middle += after[line] + '\n';
        // The last line has no line end of its own.
        if (sameEnd == 0) {
            to -= 1;
            middle.RemoveLast();
        }
        text->Replace(from, to, middle);
        if (text->GetValue() == value) return;
    }
#endif
    text->ChangeValue(value);
}

void ShowToolTip(wxWindow* window, const wxString& tip) {
    if (window->GetToolTipText() != tip) window->SetToolTip(tip);
}

}  // namespace quillot

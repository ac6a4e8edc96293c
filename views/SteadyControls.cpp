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
    if (text->GetValue() != value) text->ChangeValue(value);
}

void ShowToolTip(wxWindow* window, const wxString& tip) {
    if (window->GetToolTipText() != tip) window->SetToolTip(tip);
}

}  // namespace quillot

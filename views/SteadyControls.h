#pragma once
// Values given to controls only when they differ from what the control
// shows. Under GTK even setting a control to the value it has costs: a spin
// button looks its icons up again, a label or a text asks the whole window
// to lay itself out again. A room step gives every control its value, and
// most of them keep it.

#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace quillot {

void ShowValue(wxSpinCtrl* spin, int value);
void ShowLabel(wxStaticText* label, const wxString& text);
// A read-only text replaced as a whole, without the text-changed event.
void ShowText(wxTextCtrl* text, const wxString& value);
void ShowToolTip(wxWindow* window, const wxString& tip);

}  // namespace quillot

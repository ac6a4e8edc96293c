#pragma once
// Small builders shared by the generated layouts of the editing panel and
// the screen viewer: the controls are all made the same way.

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace quillot {

// A flexible grid that flexes both ways and grows only what it is told to.
wxFlexGridSizer* FlexGrid(int rows, int cols, int vgap, int hgap,
                          wxFlexSizerGrowMode mode = wxFLEX_GROWMODE_SPECIFIED);

// A static box sizer whose box, named "groupBox", belongs to `owner`.
wxStaticBoxSizer* GroupBox(wxWindow* owner, const wxString& label, int orient);

// The designed width of a spin control where the platform can draw one
// that narrow; -1 (the control's own width) elsewhere.
int SpinWidth();

// A spin control of SpinWidth() pixels with an empty text and the given range.
wxSpinCtrl* NumberSpin(wxWindow* parent, wxWindowID id, int min, int max, int initial,
                       long style = wxSP_ARROW_KEYS);

// A sunken panel that holds one picture view.
wxPanel* ViewFrame(wxWindow* parent);

// Gives a picture view the workspace colour as its background and makes it
// the only item of its frame panel's vertical box sizer.
void FillFrame(wxPanel* frame, wxWindow* view, int flags, int border);

// A picture view of class View (a drawing panel) inside `frame`.
template <class View>
View* FramedView(wxPanel* frame, wxWindowID id, const wxSize& size, long style, int flags,
                 int border) {
    auto* view = new View(frame, id, wxDefaultPosition, size, style, "panel");
    FillFrame(frame, view, flags, border);
    return view;
}

// Gives `window` its sizer, lays it out and fits it to the sizer.
void Adopt(wxWindow* window, wxSizer* sizer);

}  // namespace quillot

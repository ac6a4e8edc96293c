/*
 * Builds the sizers and controls that panel layouts are put together from. A layout fills a sizer
 * first and hands it to its window through Adopt last, as FillFrame does for a single view.
 */
#include "views/LayoutHelpers.h"

#include <wx/settings.h>

namespace quillot {

int SpinWidth() {
#ifdef __WXGTK__
    // GTK puts both step buttons beside the entry; 56 pixels cannot hold
    // them, so the control takes the width it asks for.
    return -1;
#else
    return 56;
#endif
}

wxFlexGridSizer* FlexGrid(int rows, int cols, int vgap, int hgap, wxFlexSizerGrowMode mode) {
    auto* grid = new wxFlexGridSizer(rows, cols, vgap, hgap);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(mode);
    return grid;
}

// The box is a child of `owner`, and the returned sizer still has to be added to a parent sizer.
wxStaticBoxSizer* GroupBox(wxWindow* owner, const wxString& label, int orient) {
    auto* box = new wxStaticBox(owner, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                "groupBox");
    return new wxStaticBoxSizer(box, orient);
}

wxSpinCtrl* NumberSpin(wxWindow* parent, wxWindowID id, int min, int max, int initial,
                       long style) {
    return new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(SpinWidth(), -1),
                          style, min, max, initial, "wxSpinCtrl");
}

wxPanel* ViewFrame(wxWindow* parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel");
}

void FillFrame(wxPanel* frame, wxWindow* view, int flags, int border) {
    view->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the view the frame's full height; it follows the width only when `flags`
    // holds wxEXPAND.
    sizer->Add(view, 1, flags, border);
    Adopt(frame, sizer);
}

// Call this once the sizer has its items, as Fit sizes the window to their minimum. The window
// owns the sizer afterwards.
void Adopt(wxWindow* window, wxSizer* sizer) {
    window->SetSizer(sizer);
    window->Layout();
    sizer->Fit(window);
}

}  // namespace quillot

#include "views/ScreenViewDialog.h"

#include <wx/sizer.h>

namespace quillot {

ScreenViewDialog::ScreenViewDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    viewPanel = new ScreenView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    sizer->Add(viewPanel, 1, wxEXPAND, 5);
    SetSizer(sizer);
    Layout();
    // Esc closes the viewer wherever the focus is: the window sees the key
    // before any of its controls.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            Close();
            return;
        }
        event.Skip();
    });
}

}  // namespace quillot

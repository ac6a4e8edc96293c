#pragma once
// The modal screen viewer: one drawing panel that fills the dialog.

#include <wx/dialog.h>

#include "views/ScreenView.h"

namespace quillot {

class ScreenViewDialog : public wxDialog {
public:
    ScreenViewDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxString& title = "Screen Viewer",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(869, 494),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    ScreenView* viewPanel;
};

}  // namespace quillot

#pragma once
// Layout of the screen viewer: a palette swatch, the video RAM tile sheet and
// the two background maps, with their number controls. ScreenView
// binds their events and gives them their behaviour.

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include "views/BackedPanel.h"

namespace quillot {

class ScreenViewLayout : public wxPanel {
public:
    ScreenViewLayout(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL);

    wxPanel* paletteFrame;
    BackedPanel* paletteView;
    wxSpinCtrl* paletteSpin;
    wxPanel* vramFrame;
    BackedPanel* vramView;
    wxSpinCtrl* vramSpin;
    wxPanel* tileMap0Frame;
    BackedPanel* tileMap0View;
    wxPanel* tileMap1Frame;
    BackedPanel* tileMap1View;
    wxSpinCtrl* mapsVramSpin;
    wxCheckBox* sameAsVramCheck;
};

}  // namespace quillot

#pragma once
// The screen viewer's behaviour: its own model over the editing panel's
// cartridge, showing a palette set, a graphics set's tiles and the two video
// RAM background maps of a (possibly different) graphics set.

#include "model/GameData.h"
#include "views/ScreenViewPanel.h"

namespace quillot {

class QuillotScreenViewPanel : public ScreenViewPanel {
public:
    QuillotScreenViewPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void RefreshAll();

    GameData model;
    int vramNumber = 0;
    int mapsVramNumber = 0;
    int paletteNumber = 0;
    int shownVramNumber = -1;
    int shownMaps[3] = {-1, -1, -1};
    int shownPaletteNumber = -1;

protected:
    void OnPaletteChanged(wxSpinEvent& event) override;
    void OnVramChanged(wxSpinEvent& event) override;
    void OnMapsVramChanged(wxSpinEvent& event) override;
    void OnSameAsVram(wxCommandEvent& event) override;

private:
    void RefreshPalette();
    void RefreshVram();
    void RefreshMaps();
};

}  // namespace quillot

#pragma once
// The screen viewer's behaviour: models of its own over the editing panel's
// cartridge, showing a palette set, a graphics set's tiles and the two video
// RAM background maps of a (possibly different) graphics set.

#include <vector>

#include "model/GameData.h"
#include "views/ScreenViewLayout.h"

namespace quillot {

class ScreenView : public ScreenViewLayout {
public:
    ScreenView(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ScreenView() override;

    // Both models read `image`, which must outlive the panel.
    void Attach(const Bytes& image);
    void RefreshAll();
    // View > Animate Tiles at the moment the viewer opened: `tiles` of
    // `vram` (the tiles the animation writes) go over every graphics set
    // shown, as the game's transfers go over whatever is loaded.
    void ShowAnimationMoment(const Bytes& vram, const std::vector<int>& tiles);
    // The model whose tiles and palette are on show.
    const GameData& Model() const { return model_; }
    // The graphics set of the tiles, that of the maps, and the palette set
    // on show (-1 before the first drawing).
    int VramNumber() const { return vramNumber_; }
    int MapsVramNumber() const { return mapsVramNumber_; }
    int ShownPaletteNumber() const { return shownPaletteNumber_; }

private:
    void OnPaletteChanged(wxSpinEvent& event);
    void OnVramChanged(wxSpinEvent& event);
    void OnMapsVramChanged(wxSpinEvent& event);
    void OnSameAsVram(wxCommandEvent& event);

    void RefreshPalette();
    void RefreshVram();
    void RefreshMaps();

    // Tiles and palette come from `model_`; the maps' tile numbers and
    // attributes from `mapsModel_`, loaded with the maps' own graphics set.
    GameData model_;
    GameData mapsModel_;
    int vramNumber_ = 0;
    int mapsVramNumber_ = 0;
    int paletteNumber_ = 0;
    // What each view was last drawn with (-1: never).
    int shownVramNumber_ = -1;
    int shownMaps_[3] = {-1, -1, -1};
    int shownPaletteNumber_ = -1;
    Bytes momentVram_;
    std::vector<int> momentTiles_;
};

}  // namespace quillot

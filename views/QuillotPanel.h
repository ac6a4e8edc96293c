#pragma once
// The editing panel: owns the cartridge image and the live model, shows the
// model's current room in five views and the information text, and moves
// from room to room. It never changes the cartridge image.

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

#include "model/GameData.h"
#include "views/MainPanel.h"

namespace quillot {

class QuillotPanel : public MainPanel {
public:
    explicit QuillotPanel(wxWindow* parent);

    bool HasImage() const { return !cartridgeImage.empty(); }
    // Loads a cartridge and shows room (0, 0) of plane 0; false, with
    // nothing changed, when the file cannot be read in full.
    bool LoadRomFile(const wxString& path);
    void GoToMap(int x, int y, int plane, bool addTwo, int seasonOverride);

    void FillPlaneList(int gameId);
    void RefreshInfoText();

    Bytes cartridgeImage;
    GameData model;
    std::vector<wxBitmap> minimapBitmaps;
    int currentX = 0, currentY = 0;
    int currentPlane = 0;
    int seasonOverride = -1;
    bool addTwo = false;
    int vramViewKey = -1;
    uint64_t tilesetViewKey = GameData::kStaleKey;
    int paletteViewKey = -1;

protected:
    void OnAreaClassChanged(wxSpinEvent& event) override;
    void OnAddTwoToPlane(wxCommandEvent& event) override;
    void OnSeasonChanged(wxSpinEvent& event) override;
    void OnPaletteChanged(wxSpinEvent& event) override;
    void OnPrimaryGfxChanged(wxSpinEvent& event) override;
    void OnSecondaryGfxChanged(wxSpinEvent& event) override;
    void OnAnimationGfxChanged(wxSpinEvent& event) override;
    void OnTilesetChanged(wxSpinEvent& event) override;
    void OnMapKeyDown(wxKeyEvent& event) override;
    void OnMinimapKeyDown(wxKeyEvent& event) override;
    void OnMinimapMouse(wxMouseEvent& event) override;
    void OnPlaneSelected(wxCommandEvent& event) override;

private:
    void BuildMinimaps();
    void RefreshVramView();
    void RefreshPaletteView();
    void RefreshTilesetView();
    void RefreshMapView();
    void RefreshMinimapView();
    // True when the key is one of the navigation keys.
    bool StepByKey(int keyCode);
    void AfterGraphicsChange();
};

}  // namespace quillot

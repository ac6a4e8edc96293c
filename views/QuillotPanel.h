#pragma once
// The editing panel: owns the cartridge image and the live model, shows the
// model's current room in five views and the information text, and moves
// from room to room. It never changes the cartridge image.

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

#include "model/GameData.h"
#include "views/MainPanel.h"

namespace quillot {

class QuillotPanel : public MainPanel {
public:
    explicit QuillotPanel(wxWindow* parent);
    ~QuillotPanel() override;

    bool HasImage() const { return !cartridgeImage_.empty(); }
    const Bytes& Image() const { return cartridgeImage_; }
    const GameData& Model() const { return model_; }
    // The room on show, as it was asked for (the grid position unwrapped).
    const RoomSelection& Current() const { return current_; }
    // The add-2 check box: every later step follows it, even where the room
    // on show was selected without it (after a load).
    bool AddTwoChecked() const { return addTwo_; }

    // Loads a cartridge and shows room (0, 0) of plane 0; on failure nothing
    // changes and the result says why. A file that cannot be a cartridge
    // image (empty, smaller than a header, a picture or an archive) fails.
    FileResult LoadRomFile(const wxString& path);
    // How many cartridges have been loaded: tells a window that keeps its
    // own picture of the image that the image changed.
    size_t LoadCount() const { return loads_; }
    void GoToMap(const RoomSelection& room);
    // Another room of the plane on show, as a minimap click chooses it.
    void GoToRoomAt(int x, int y);
    // The plane list's text for a plane ("Plane 40" beyond the list).
    wxString PlaneText(int plane) const;

    // Told after every room shown (and so after every load).
    std::function<void()> onRoomShown;
    // Told what lies under the mouse in the map, tileset, video RAM and
    // palette views; an empty text when the mouse left them.
    std::function<void(const wxString&)> onHoverText;

    void FillPlaneList(GameId gameId);
    void RefreshInfoText();

    std::vector<wxBitmap> minimapBitmaps;

private:
    void BindEvents();
    void OnAreaClassChanged(wxSpinEvent& event);
    void OnAddTwoToPlane(wxCommandEvent& event);
    void OnSeasonChanged(wxSpinEvent& event);
    void OnPaletteChanged(wxSpinEvent& event);
    void OnPrimaryGfxChanged(wxSpinEvent& event);
    void OnSecondaryGfxChanged(wxSpinEvent& event);
    void OnAnimationGfxChanged(wxSpinEvent& event);
    void OnTilesetChanged(wxSpinEvent& event);
    void OnMapKeyDown(wxKeyEvent& event);
    void OnMinimapKeyDown(wxKeyEvent& event);
    void OnMinimapMouse(wxMouseEvent& event);
    void OnPlaneSelected(wxCommandEvent& event);

    void BuildMinimaps();
    void ShowLoadedNumbers();
    void RefreshVramView();
    void RefreshPaletteView();
    void RefreshTilesetView();
    void RefreshMapView();
    void RefreshMinimapView();
    // True when the key is one of the navigation keys.
    bool StepByKey(int keyCode);
    void AfterGraphicsChange();
    // The current room again, with the check box's add-2 rule.
    RoomSelection Next() const;

    void BindHover(BackedPanelWithGrid* view,
                   std::string (*describe)(const GameData&, int x, int y));

    Bytes cartridgeImage_;
    size_t loads_ = 0;
    GameData model_;
    RoomSelection current_;
    bool addTwo_ = false;
    // The model's generations each view was last drawn at (0: never).
    uint64_t vramDrawnAt_ = 0;
    uint64_t tilesetDrawnAt_ = 0;
    uint64_t paletteDrawnAt_ = 0;
};

}  // namespace quillot

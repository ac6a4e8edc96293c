#pragma once
// The editing panel: shows the document's room in five views and the
// information text, and turns the user's controls into document steps. It
// redraws what changed when the document says so.

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

#include "document/CartridgeDocument.h"
#include "document/ContentsView.h"
#include "document/SpritesView.h"
#include "views/EditingPanelLayout.h"

namespace quillot {

class EditingPanel : public EditingPanelLayout {
public:
    EditingPanel(wxWindow* parent, CartridgeDocument& document);
    ~EditingPanel() override;

    // Told what lies under the mouse in the map, tileset, video RAM and
    // palette views; an empty text when the mouse left them.
    std::function<void(const wxString&)> onHoverText;

    // The map view takes the keyboard, so the arrow keys walk the rooms.
    void FocusMap();

    // View > Room Contents: markers over the room view, their names on
    // hover, the room information's list of what has no marker, and clicks
    // on warps.
    void ShowContents(bool show);
    bool ContentsShown() const { return contentsShown_; }
    // View > Object Sprites: the room's objects and chest treasures drawn
    // with their sprites (markers stay for the rest while the contents are
    // shown), named on hover.
    void ShowSprites(bool show);
    bool SpritesShown() const { return spritesShown_; }

private:
    friend class PanelTestAccess;

    void BindEvents();
    void OnDocumentChange(DocumentChange change);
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

    void FillPlaneList();
    void BuildMinimaps();
    // Every number control shows what the model has loaded.
    void ShowLoadedNumbers(DocumentChange change);
    void RefreshVramView();
    void RefreshPaletteView();
    void RefreshTilesetView();
    // `parts`: only those rectangles changed (an animation step).
    void RefreshMapView(const std::vector<wxRect>* parts = nullptr);
    void ShowMapImage(const wxImage& image, const std::vector<wxRect>* parts);
    // An animation step: the changed tiles drawn again where each view shows them.
    void ShowAnimationStep(const std::vector<int>& tiles);
    void RefreshMinimapView();
    void RefreshInfoText();
    void MarkCurrentRoom();
    void ShowOptions();
    // True when the key is one of the navigation keys.
    bool StepByKey(int keyCode);

    void BindHover(BackedPanelWithGrid* view, std::function<std::string(const GameData&, int x, int y)> describe);
    // The contents of the room on show, when they are shown.
    void ReadShownContents();
    void OnMapClick(wxMouseEvent& event);

    CartridgeDocument& document_;
    CartridgeDocument::Subscription subscription_;
    std::vector<wxBitmap> minimapBitmaps_;
    bool contentsShown_ = false;
    RoomContentsView contents_;
    bool spritesShown_ = false;
    RoomSpritesView sprites_;
    // The model's generations each view was last drawn at (0: never).
    uint64_t vramDrawnAt_ = 0;
    uint64_t tilesetDrawnAt_ = 0;
    uint64_t paletteDrawnAt_ = 0;
};

}  // namespace quillot

#pragma once
// Layout of the editing panel: every control of the main window's client
// area and its sizers. EditingPanel binds the controls' events and gives
// them their behaviour.

#include <optional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "views/BackedPanel.h"
#include "views/ScaledLayout.h"
#include "views/WrappedLinesView.h"

namespace quillot {

class EditingPanelLayout : public wxPanel {
public:
    EditingPanelLayout(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(1018, 482), long style = wxTAB_TRAVERSAL);

    // The columns the View menu shows and hides, in its order.
    enum class Column { AreaClass, VramAndPalette, Tileset, Map, Minimap };
    void ShowColumn(Column column, bool show);
    // The room contents' list under the plane list.
    void ShowContentsBox(bool show);

    // The factors of the room view and the minimap, which follow the
    // panel's size; after changing the room view's zoom, Layout().
    ScaledLayout& Scales() { return *scales_; }
    const ScaledLayout& Scales() const { return *scales_; }
    bool Layout() override;

    enum {
        ID_AREA_CLASS = 1001,
        ID_PALETTE = 1002,
        ID_PRIMARY_GFX = 1003,
        ID_SECONDARY_GFX = 1004,
        ID_TILESET = 1005,
        ID_MAP_VIEW = 1006,
    };

protected:
    // Tests read the controls and press them as a person would.
    friend class PanelTestAccess;

    wxSpinCtrl* areaClassSpin;
    wxCheckBox* addTwoCheck;
    wxStaticText* seasonLabel;
    // The override in words beside its number: "none", "spring", ...
    wxStaticText* seasonWord;
    wxSpinCtrl* seasonSpin;
    wxPanel* paletteFrame;
    BackedPanelWithGrid* paletteView;
    wxSpinCtrl* paletteSpin;
    wxPanel* vramFrame;
    BackedPanelWithGrid* vramView;
    wxSpinCtrl* primaryGfxSpin;
    wxSpinCtrl* secondaryGfxSpin;
    wxSpinCtrl* animationGfxSpin;
    wxPanel* tilesetFrame;
    BackedPanelWithGrid* tilesetView;
    wxSpinCtrl* tilesetSpin;
    wxPanel* mapFrame;
    BackedPanelWithGrid* mapView;
    wxTextCtrl* infoText;
    wxPanel* minimapFrame;
    BackedPanelWithGrid* minimapView;
    wxChoice* planeChoice;
    wxStaticBoxSizer* contentsBox;
    WrappedLinesView* contentsLines;
    wxPanel* areaClassColumn;
    wxPanel* vramPaletteColumn;
    wxPanel* tilesetColumn;
    wxPanel* mapColumn;
    wxPanel* minimapColumn;

    // Every control says what it does when the pointer rests on it
    // (EditingPanelTips.cpp).
    void GiveToolTips();

private:
    void BuildAreaClassColumn();
    void BuildVramPaletteColumn();
    void BuildTilesetColumn();
    void BuildMapColumn();
    void BuildMinimapColumn();

    std::optional<ScaledLayout> scales_;
};

}  // namespace quillot

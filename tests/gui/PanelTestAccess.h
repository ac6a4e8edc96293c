#pragma once
// The tests read the main window's controls and press them as a person
// would; the controls are the windows' own, so the tests reach them here.

#include <utility>

#include "app/MainWindow.h"
#include "document/RoomTarget.h"
#include "views/EditingPanel.h"

namespace quillot {

// The editing panel's controls, as the tests use them.
struct PanelControls {
    wxSpinCtrl* areaClassSpin;
    wxCheckBox* addTwoCheck;
    wxStaticText* seasonLabel;
    wxSpinCtrl* seasonSpin;
    BackedPanelWithGrid* paletteView;
    wxSpinCtrl* paletteSpin;
    BackedPanelWithGrid* vramView;
    wxSpinCtrl* primaryGfxSpin;
    wxSpinCtrl* secondaryGfxSpin;
    wxSpinCtrl* animationGfxSpin;
    BackedPanelWithGrid* tilesetView;
    wxSpinCtrl* tilesetSpin;
    BackedPanelWithGrid* mapView;
    wxTextCtrl* infoText;
    BackedPanelWithGrid* minimapView;
    wxChoice* planeChoice;
    wxPanel* areaClassColumn;
    wxPanel* vramPaletteColumn;
    wxPanel* tilesetColumn;
    wxPanel* mapColumn;
    wxPanel* minimapColumn;
    WrappedLinesView* contentsLines;
    wxStaticText* seasonWord;
};

class PanelTestAccess {
public:
    static EditingPanel* Panel(MainWindow* frame) { return frame->panel_; }
    static QuillotDropTarget* DropTarget(MainWindow* frame) { return frame->dropTarget_; }
    static SettingsStore& Config(MainWindow* frame) { return frame->config_; }
    // Steps the document directly, as a benchmark does.
    static CartridgeDocument& Document(MainWindow* frame) { return frame->document_; }
    static const CartridgeDocument& Document(const EditingPanel* panel) { return panel->document_; }
    static const std::vector<wxBitmap>& MinimapBitmaps(const EditingPanel* panel) {
        return panel->minimapBitmaps_;
    }
    // Every view drawn again whole from the model, as a still picture is.
    static void RedrawWhole(EditingPanel* p) {
        p->vramDrawnAt_ = p->tilesetDrawnAt_ = 0;
        p->RefreshVramView();
        p->RefreshTilesetView();
        p->RefreshMapView();
    }
    static PanelControls Controls(EditingPanel* p) {
        return {p->areaClassSpin,   p->addTwoCheck,      p->seasonLabel,     p->seasonSpin,
                p->paletteView,     p->paletteSpin,      p->vramView,        p->primaryGfxSpin,
                p->secondaryGfxSpin, p->animationGfxSpin, p->tilesetView,    p->tilesetSpin,
                p->mapView,         p->infoText,         p->minimapView,     p->planeChoice,
                p->areaClassColumn, p->vramPaletteColumn, p->tilesetColumn,  p->mapColumn,
                p->minimapColumn,   p->contentsLines,    p->seasonWord};
    }
};

namespace gui {

inline EditingPanel* PanelOf(MainWindow* frame) { return PanelTestAccess::Panel(frame); }
inline PanelControls Controls(EditingPanel* panel) { return PanelTestAccess::Controls(panel); }
inline PanelControls Controls(MainWindow* frame) { return Controls(PanelOf(frame)); }
inline const CartridgeDocument& DocumentOf(const EditingPanel* panel) {
    return PanelTestAccess::Document(panel);
}

// The room a document shows: its group and number, on a plane or alone.
inline std::pair<int, int> ShownRoom(const CartridgeDocument& document) {
    const RoomAddress shown = ShownRoomAddress(document);
    return {shown.group, shown.room};
}

}  // namespace gui
}  // namespace quillot

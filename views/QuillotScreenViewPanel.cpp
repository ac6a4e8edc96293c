/*
 * Turns changes of three number boxes and a check box into redrawn pictures. Each handler stores
 * the new number, keeps the two graphics numbers equal while the box is ticked, and calls
 * RefreshAll, whose steps skip what is already drawn with the current numbers. One model holds the
 * colours and tile pictures and the other supplies the map data, so the maps can pair one set's
 * arrangement with another set's tiles.
 */
#include "views/QuillotScreenViewPanel.h"

#include "views/PictureBitmaps.h"

namespace quillot {

QuillotScreenViewPanel::QuillotScreenViewPanel(wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size,
                                               long style)
    : ScreenViewPanel(parent, id, pos, size, style) {
    paletteSpin->Bind(wxEVT_SPINCTRL, &QuillotScreenViewPanel::OnPaletteChanged, this);
    vramSpin->Bind(wxEVT_SPINCTRL, &QuillotScreenViewPanel::OnVramChanged, this);
    mapsVramSpin->Bind(wxEVT_SPINCTRL, &QuillotScreenViewPanel::OnMapsVramChanged, this);
    sameAsVramCheck->Bind(wxEVT_CHECKBOX, &QuillotScreenViewPanel::OnSameAsVram, this);
}

// The controls are children: destroy them while this panel can still take
// the events they send on their way out.
QuillotScreenViewPanel::~QuillotScreenViewPanel() { DestroyChildren(); }

// Both models need the image: RefreshMaps takes tiles from one and maps from the other, yet the
// refresh steps ask only model_ whether it has one.
void QuillotScreenViewPanel::Attach(const Bytes& image) {
    model_.Attach(image);
    mapsModel_.Attach(image);
}

void QuillotScreenViewPanel::RefreshAll() {
    RefreshPalette();
    RefreshVram();
    RefreshMaps();
}

void QuillotScreenViewPanel::OnPaletteChanged(wxSpinEvent& event) {
    paletteNumber_ = event.GetInt();
    RefreshAll();
}

void QuillotScreenViewPanel::OnVramChanged(wxSpinEvent& event) {
    vramNumber_ = event.GetInt();
    if (sameAsVramCheck->GetValue()) {
        mapsVramNumber_ = vramNumber_;
        // Setting the box from code sends no spin event, so the number is assigned by hand as well
        // and OnMapsVramChanged does not run in turn.
        mapsVramSpin->SetValue(vramNumber_);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::OnMapsVramChanged(wxSpinEvent& event) {
    mapsVramNumber_ = event.GetInt();
    if (sameAsVramCheck->GetValue()) {
        vramNumber_ = mapsVramNumber_;
        vramSpin->SetValue(mapsVramNumber_);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::OnSameAsVram(wxCommandEvent& event) {
    // On ticking, the tiles' number wins: with tiles at 5 and maps at 9, both become 5. Unticking
    // changes neither number.
    if (event.GetInt() != 0) {
        mapsVramNumber_ = vramNumber_;
        mapsVramSpin->SetValue(vramNumber_);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::RefreshPalette() {
    if (!model_.HasImage() || paletteNumber_ == shownPaletteNumber_) return;
    shownPaletteNumber_ = paletteNumber_;
    // This set alone, without the shared sets a normal load puts underneath.
    model_.LoadPaletteAlone(paletteNumber_);
    paletteView->ShowBitmap(ToBitmap(RenderPaletteSwatch(model_.Colours())));
}

void QuillotScreenViewPanel::RefreshVram() {
    if (!model_.HasImage() || vramNumber_ == shownVramNumber_) return;
    shownVramNumber_ = vramNumber_;
    model_.LoadGraphics(vramNumber_, 0, 255);
    vramView->ShowBitmap(ToBitmap(RenderTileSheet(model_.Tiles()), GreyPalette()));
}

void QuillotScreenViewPanel::RefreshMaps() {
    if (!model_.HasImage()) return;
    // The maps depend on all three numbers: from {5, 5, 0}, a palette change to 1 redraws them,
    // while RefreshVram below returns at once.
    if (shownMaps_[0] == vramNumber_ && shownMaps_[1] == mapsVramNumber_ &&
        shownMaps_[2] == paletteNumber_)
        return;
    shownMaps_[0] = vramNumber_;
    shownMaps_[1] = mapsVramNumber_;
    shownMaps_[2] = paletteNumber_;
    RefreshPalette();
    RefreshVram();
    // The maps' tile numbers and attributes come from their own set; the
    // tile pictures are those of vramNumber_.
    mapsModel_.LoadGraphics(mapsVramNumber_, 0, 255);
    const TileCache& tiles = model_.Tiles();
    const RgbPalette& colours = model_.Colours();
    tileMap0View->ShowBitmap(ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9800)), colours));
    tileMap1View->ShowBitmap(ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9C00)), colours));
}

}  // namespace quillot

/*
 * Keeps the pictures in step with the chosen set numbers and, if one was given, with a moment of
 * the tile animation. The handlers record a number and call RefreshAll; each refresh step compares
 * the numbers with those it last drew and loads and draws only on a difference. The animation's
 * tiles are kept as a copy and laid over the tile set after each load, so both the tile sheet and
 * the maps show them.
 */
#include "views/ScreenView.h"

#include <algorithm>

#include "views/PictureBitmaps.h"

namespace quillot {

ScreenView::ScreenView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : ScreenViewLayout(parent, id, pos, size, style) {
    paletteSpin->Bind(wxEVT_SPINCTRL, &ScreenView::OnPaletteChanged, this);
    vramSpin->Bind(wxEVT_SPINCTRL, &ScreenView::OnVramChanged, this);
    mapsVramSpin->Bind(wxEVT_SPINCTRL, &ScreenView::OnMapsVramChanged, this);
    sameAsVramCheck->Bind(wxEVT_CHECKBOX, &ScreenView::OnSameAsVram, this);
}

// The controls are children: destroy them while this panel can still take
// the events they send on their way out.
ScreenView::~ScreenView() { DestroyChildren(); }

void ScreenView::Attach(const Bytes& image) {
    model_.Attach(image);
    mapsModel_.Attach(image);
}

void ScreenView::RefreshAll() {
    RefreshPalette();
    RefreshVram();
    RefreshMaps();
}

// Draws nothing itself: -1 matches no set number, so the next RefreshAll redraws the tile sheet
// and the maps. The palette's shown number stays, since the moment brings no colours.
void ScreenView::ShowAnimationMoment(const Bytes& vram, const std::vector<int>& tiles) {
    momentVram_ = vram;
    momentTiles_ = tiles;
    shownVramNumber_ = -1;
    shownMaps_[0] = -1;
}

void ScreenView::OnPaletteChanged(wxSpinEvent& event) {
    paletteNumber_ = event.GetInt();
    RefreshAll();
}

void ScreenView::OnVramChanged(wxSpinEvent& event) {
    vramNumber_ = event.GetInt();
    if (sameAsVramCheck->GetValue()) {
        mapsVramNumber_ = vramNumber_;
        mapsVramSpin->SetValue(vramNumber_);
    }
    RefreshAll();
}

void ScreenView::OnMapsVramChanged(wxSpinEvent& event) {
    mapsVramNumber_ = event.GetInt();
    // The link works both ways: with the box ticked, choosing 7 here moves the tiles to 7 too.
    if (sameAsVramCheck->GetValue()) {
        vramNumber_ = mapsVramNumber_;
        vramSpin->SetValue(mapsVramNumber_);
    }
    RefreshAll();
}

void ScreenView::OnSameAsVram(wxCommandEvent& event) {
    if (event.GetInt() != 0) {
        mapsVramNumber_ = vramNumber_;
        mapsVramSpin->SetValue(vramNumber_);
    }
    RefreshAll();
}

void ScreenView::RefreshPalette() {
    if (!model_.HasImage() || paletteNumber_ == shownPaletteNumber_) return;
    shownPaletteNumber_ = paletteNumber_;
    // This set alone, without the shared sets a normal load puts underneath.
    model_.LoadPaletteAlone(paletteNumber_);
    paletteView->ShowBitmap(ToBitmap(RenderPaletteSwatch(model_.Colours())));
}

void ScreenView::RefreshVram() {
    if (!model_.HasImage() || vramNumber_ == shownVramNumber_) return;
    shownVramNumber_ = vramNumber_;
    model_.LoadGraphics(vramNumber_, 0, 255);
    if (!momentTiles_.empty()) {
        Bytes vram = model_.Memory().vram;
        for (const int t : momentTiles_)
            if (t >= 0 && 16 * size_t(t) + 16 <= std::min(vram.size(), momentVram_.size()))
                std::copy_n(momentVram_.begin() + 16 * t, 16, vram.begin() + 16 * t);
        model_.ShowAnimationVideoRam(vram);
    }
    // Drawn in greys, so a palette change needs no new tile sheet.
    vramView->ShowBitmap(ToBitmap(RenderTileSheet(model_.Tiles()), GreyPalette()));
}

void ScreenView::RefreshMaps() {
    if (!model_.HasImage()) return;
    if (shownMaps_[0] == vramNumber_ && shownMaps_[1] == mapsVramNumber_ &&
        shownMaps_[2] == paletteNumber_)
        return;
    shownMaps_[0] = vramNumber_;
    shownMaps_[1] = mapsVramNumber_;
    shownMaps_[2] = paletteNumber_;
    // Both return at once when RefreshAll has just run them; calling them here makes sure model_
    // holds the recorded numbers' tiles and colours before the maps use them.
    RefreshPalette();
    RefreshVram();
    // The maps' tile numbers and attributes come from their own set; the
    // tile pictures are those of vramNumber_.
    mapsModel_.LoadGraphics(mapsVramNumber_, 0, 255);
    // Loading the maps' set into the second model leaves these tile pictures as they were.
    const TileCache& tiles = model_.Tiles();
    const RgbPalette& colours = model_.Colours();
    tileMap0View->ShowBitmap(ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9800)), colours));
    tileMap1View->ShowBitmap(ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9C00)), colours));
}

}  // namespace quillot

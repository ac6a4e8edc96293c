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
    paletteNumber = event.GetInt();
    RefreshAll();
}

void QuillotScreenViewPanel::OnVramChanged(wxSpinEvent& event) {
    vramNumber = event.GetInt();
    if (sameAsVramCheck->GetValue()) {
        mapsVramNumber = vramNumber;
        mapsVramSpin->SetValue(vramNumber);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::OnMapsVramChanged(wxSpinEvent& event) {
    mapsVramNumber = event.GetInt();
    if (sameAsVramCheck->GetValue()) {
        vramNumber = mapsVramNumber;
        vramSpin->SetValue(mapsVramNumber);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::OnSameAsVram(wxCommandEvent& event) {
    if (event.GetInt() != 0) {
        mapsVramNumber = vramNumber;
        mapsVramSpin->SetValue(vramNumber);
    }
    RefreshAll();
}

void QuillotScreenViewPanel::RefreshPalette() {
    if (!model_.HasImage() || paletteNumber == shownPaletteNumber) return;
    shownPaletteNumber = paletteNumber;
    // This set alone, without the shared sets a normal load puts underneath.
    model_.LoadPaletteAlone(paletteNumber);
    paletteView->bitmap = ToBitmap(RenderPaletteSwatch(model_.Colours()));
    paletteView->Refresh();
}

void QuillotScreenViewPanel::RefreshVram() {
    if (!model_.HasImage() || vramNumber == shownVramNumber) return;
    shownVramNumber = vramNumber;
    model_.LoadGraphics(vramNumber, 0, 255);
    vramView->bitmap = ToBitmap(RenderTileSheet(model_.Tiles()), GreyPalette());
    vramView->Refresh();
}

void QuillotScreenViewPanel::RefreshMaps() {
    if (!model_.HasImage()) return;
    if (shownMaps[0] == vramNumber && shownMaps[1] == mapsVramNumber &&
        shownMaps[2] == paletteNumber)
        return;
    shownMaps[0] = vramNumber;
    shownMaps[1] = mapsVramNumber;
    shownMaps[2] = paletteNumber;
    RefreshPalette();
    RefreshVram();
    // The maps' tile numbers and attributes come from their own set; the
    // tile pictures are those of vramNumber.
    mapsModel_.LoadGraphics(mapsVramNumber, 0, 255);
    const TileCache& tiles = model_.Tiles();
    const RgbPalette& colours = model_.Colours();
    tileMap0View->bitmap = ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9800)), colours);
    tileMap1View->bitmap = ToBitmap(RenderBgMap(tiles, mapsModel_.At(0, 0x9C00)), colours);
    tileMap0View->Refresh();
    tileMap1View->Refresh();
}

}  // namespace quillot

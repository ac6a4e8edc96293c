#include "views/QuillotScreenViewPanel.h"

#include "views/PictureBitmaps.h"

namespace quillot {

QuillotScreenViewPanel::QuillotScreenViewPanel(wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size,
                                               long style)
    : ScreenViewPanel(parent, id, pos, size, style) {}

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
    if (!model.HasImage() || paletteNumber == shownPaletteNumber) return;
    shownPaletteNumber = paletteNumber;
    // This set alone, without the shared sets a normal load puts underneath.
    model.ResetPalettes();
    model.LoadPalette(paletteNumber, true);
    model.paletteId = paletteNumber;
    model.rgbKey = -1;
    model.ConvertPalette();
    paletteView->bitmap = ToBitmap(RenderPaletteSwatch(model.rgbPalette));
    paletteView->Refresh();
}

void QuillotScreenViewPanel::RefreshVram() {
    if (!model.HasImage() || vramNumber == shownVramNumber) return;
    shownVramNumber = vramNumber;
    model.LoadGraphics(vramNumber, 0, 255);
    model.DecodeTiles();
    vramView->bitmap = ToBitmap(RenderTileSheet(model.tiles), GreyPalette());
    vramView->Refresh();
}

void QuillotScreenViewPanel::RefreshMaps() {
    if (!model.HasImage()) return;
    if (shownMaps[0] == vramNumber && shownMaps[1] == mapsVramNumber &&
        shownMaps[2] == paletteNumber)
        return;
    shownMaps[0] = vramNumber;
    shownMaps[1] = mapsVramNumber;
    shownMaps[2] = paletteNumber;
    RefreshPalette();
    RefreshVram();
    // The maps' tile numbers and attributes come from their own set; the
    // tile pictures stay those decoded for vramNumber.
    if (mapsVramNumber != vramNumber) model.LoadGraphics(mapsVramNumber, 0, 255);
    const MemoryCursor map0 = model.RamAt(0, 0x9800);
    const MemoryCursor map1 = model.RamAt(0, 0x9C00);
    tileMap0View->bitmap = ToBitmap(RenderBgMap(model.tiles, map0), model.rgbPalette);
    tileMap1View->bitmap = ToBitmap(RenderBgMap(model.tiles, map1), model.rgbPalette);
    tileMap0View->Refresh();
    tileMap1View->Refresh();
    // Video RAM goes back to the set the tile cache and its key describe.
    if (mapsVramNumber != vramNumber) model.LoadGraphics(vramNumber, 0, 255);
}

}  // namespace quillot

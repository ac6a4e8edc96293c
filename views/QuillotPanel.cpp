#include "views/QuillotPanel.h"

#include "views/PictureBitmaps.h"
#include "views/RoomInfo.h"

namespace quillot {

QuillotPanel::QuillotPanel(wxWindow* parent)
    : MainPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(1018, 482), wxTAB_TRAVERSAL) {
    const struct {
        BackedPanelWithGrid* view;
        int cellW, cellH;
    } grids[] = {{tilesetView, 16, 16}, {paletteView, 16, 16}, {vramView, 8, 8},
                 {mapView, 16, 16},     {minimapView, 10, 8}};
    for (const auto& g : grids) {
        g.view->SetGrid(g.cellW, g.cellH, -1, -1);
        g.view->trackHover = true;
    }
    CellMarker current;
    current.thickness = 2;
    current.green = current.blue = 0;  // red
    minimapView->markers.push_back(current);
    FillPlaneList(Ages);
}

bool QuillotPanel::LoadRomFile(const wxString& path) {
    // Read into a fresh buffer: a file that fails part-way must not disturb
    // the image the models are attached to.
    Bytes loaded;
    if (!LoadImageFile(std::string(path.utf8_str()), loaded)) return false;
    cartridgeImage.swap(loaded);
    model.Attach(cartridgeImage);
    vramViewKey = -1;
    paletteViewKey = -1;
    tilesetViewKey = GameData::kStaleKey;
    FillPlaneList(model.gameId);
    BuildMinimaps();
    GoToMap(0, 0, 0, false, -1);
    return true;
}

void QuillotPanel::BuildMinimaps() {
    minimapBitmaps.clear();
    std::vector<RgbImage> pictures;
    model.BuildPlaneMinimaps(pictures);
    minimapBitmaps.resize(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) minimapBitmaps[i] = ToBitmap(pictures[i]);
}

void QuillotPanel::GoToMap(int x, int y, int plane, bool addTwoRule, int season) {
    currentX = x;
    currentY = y;
    currentPlane = plane;
    seasonOverride = season;
    model.SelectRoom(x & 15, y & 15, plane, addTwoRule, season, true);

    areaClassSpin->SetValue(model.areaKey & 0x7F);
    primaryGfxSpin->SetValue(model.primaryGfx);
    secondaryGfxSpin->SetValue(model.secondaryGfx);
    paletteSpin->SetValue(model.paletteId);

    RefreshVramView();
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
    RefreshMinimapView();
    RefreshInfoText();

    CellMarker next = minimapView->markers[0];
    next.column = (x & 15) & (model.PlaneGridWidth(plane) - 1);
    next.row = (y & 15) & (model.PlaneGridHeight(plane) - 1);
    next.visible = plane >= 0 && size_t(plane) < minimapBitmaps.size();
    minimapView->MoveMarker(minimapView->markers[0], next);

    if (plane >= 0 && unsigned(plane) < planeChoice->GetCount()) planeChoice->SetSelection(plane);
}

void QuillotPanel::RefreshVramView() {
    if (!HasImage()) return;
    model.DecodeTiles();
    const int key = (model.primaryGfx & 0xFF) + 256 * (model.secondaryGfx & 0xFF) +
                    65536 * (model.animationGfx & 0xFF);
    if (key == vramViewKey) return;
    vramViewKey = key;
    primaryGfxSpin->SetValue(model.primaryGfx);
    secondaryGfxSpin->SetValue(model.secondaryGfx);
    animationGfxSpin->SetValue(model.animationGfx);
    vramView->bitmap = ToBitmap(RenderTileSheet(model.tiles), GreyPalette());
    vramView->Refresh();
}

void QuillotPanel::RefreshPaletteView() {
    if (!HasImage()) return;
    model.ConvertPalette();
    if (model.paletteId == paletteViewKey) return;
    paletteViewKey = model.paletteId;
    paletteSpin->SetValue(model.paletteId);
    paletteView->bitmap = ToBitmap(RenderPaletteSwatch(model.rgbPalette));
    paletteView->Refresh();
}

void QuillotPanel::RefreshTilesetView() {
    if (!HasImage()) return;
    model.BuildMetatiles();
    const uint64_t key = model.GraphicsStateKey();
    if (key == tilesetViewKey) return;
    tilesetViewKey = key;
    tilesetSpin->SetValue(model.tilesetKey);
    tilesetView->bitmap = ToBitmap(RenderMetatileSheet(model.metatiles), model.rgbPalette);
    tilesetView->Refresh();
}

void QuillotPanel::RefreshMapView() {
    if (!HasImage()) return;
    model.BuildMetatiles();
    IndexedImage picture(256, 176);
    const IndexedImage& layout = model.roomLayout;
    for (int r = 0; r < layout.Height(); ++r)
        for (int c = 0; c < layout.Width(); ++c) {
            const uint8_t m = layout.At(c, r);
            if (m < model.metatiles.size())
                BlitWhole(picture, model.metatiles[m], 16 * c, 16 * r, uint8_t(255));
        }
    mapView->bitmap = ToBitmap(picture, model.rgbPalette);
    mapView->Refresh();
    mapView->SetGrid(16, 16, 16 * layout.Width(), 16 * layout.Height());
}

void QuillotPanel::RefreshMinimapView() {
    const int p = currentPlane;
    if (p < 0 || size_t(p) >= minimapBitmaps.size()) return;
    minimapView->bitmap = minimapBitmaps[p];
    minimapView->Refresh();
    const int cw = model.PlaneRoomWidth(p);
    const int ch = model.PlaneRoomHeight(p);
    minimapView->SetGrid(cw, ch, cw * model.PlaneGridWidth(p), ch * model.PlaneGridHeight(p));
}

void QuillotPanel::FillPlaneList(int gameId) {
    if (gameId != Ages && gameId != Seasons) return;
    const std::vector<std::string>& names = PlaneNames(GameId(gameId));
    const int selected = planeChoice->GetSelection();
    planeChoice->Clear();
    for (const std::string& name : names) planeChoice->Append(wxString::FromUTF8(name.c_str()));
    if (selected != wxNOT_FOUND && unsigned(selected) < planeChoice->GetCount())
        planeChoice->SetSelection(selected);
}

void QuillotPanel::RefreshInfoText() {
    RoomInfo info;
    info.x = currentX;
    info.y = currentY;
    info.layoutGroup = model.layoutGroup;
    info.roomIndex = model.roomIndex;
    info.roomGroup = model.PlaneRoomGroup(addTwo ? currentPlane + 2 : currentPlane);
    info.floor = model.PlaneFloor(currentPlane);
    info.flags1 = model.flags1;
    info.flags2 = model.flags2;
    info.gameId = model.gameId;
    infoText->ChangeValue(wxString::FromUTF8(FormatRoomInfo(info).c_str()));
}

void QuillotPanel::OnAreaClassChanged(wxSpinEvent&) {
    if (!HasImage()) return;
    model.LoadArea(areaClassSpin->GetValue(), model.SeasonFor(currentPlane, seasonOverride));
    paletteSpin->SetValue(model.paletteId);
    primaryGfxSpin->SetValue(model.primaryGfx);
    secondaryGfxSpin->SetValue(model.secondaryGfx);
    tilesetSpin->SetValue(model.tilesetKey);
    RefreshVramView();
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
}

void QuillotPanel::OnAddTwoToPlane(wxCommandEvent& event) {
    addTwo = event.GetInt() != 0;
    GoToMap(currentX, currentY, currentPlane, addTwo, seasonOverride);
}

void QuillotPanel::OnSeasonChanged(wxSpinEvent& event) {
    GoToMap(currentX, currentY, currentPlane, addTwo, event.GetInt());
}

void QuillotPanel::OnPaletteChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    model.LoadPalette(event.GetInt(), false);
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
}

void QuillotPanel::AfterGraphicsChange() {
    RefreshVramView();
    RefreshTilesetView();
    RefreshMapView();
}

void QuillotPanel::OnPrimaryGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    model.areaKey = -1;
    model.LoadGraphics(event.GetInt(), model.secondaryGfx, model.animationGfx);
    AfterGraphicsChange();
}

void QuillotPanel::OnSecondaryGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    model.areaKey = -1;
    model.LoadGraphics(model.primaryGfx, event.GetInt(), model.animationGfx);
    AfterGraphicsChange();
}

void QuillotPanel::OnAnimationGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    model.areaKey = -1;
    model.LoadGraphics(model.primaryGfx, model.secondaryGfx, event.GetInt());
    AfterGraphicsChange();
}

void QuillotPanel::OnTilesetChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    model.areaKey = -1;
    model.LoadTileset(event.GetInt());
    RefreshTilesetView();
    RefreshMapView();
}

bool QuillotPanel::StepByKey(int keyCode) {
    int x = currentX, y = currentY, plane = currentPlane;
    switch (keyCode) {
        case WXK_LEFT: --x; break;
        case WXK_RIGHT: ++x; break;
        case WXK_UP: --y; break;
        case WXK_DOWN: ++y; break;
        case WXK_PAGEUP:
            if (plane <= 0) return true;
            --plane;
            break;
        case WXK_PAGEDOWN: ++plane; break;
        default: return false;
    }
    GoToMap(x, y, plane, addTwo, seasonOverride);
    return true;
}

// The map view keeps the navigation keys to itself. Other keys go on: under
// GTK a window sees a key before the menu accelerators do, so swallowing
// them all would disable Ctrl+O and Ctrl+Q while the map has the focus.
void QuillotPanel::OnMapKeyDown(wxKeyEvent& event) {
    if (!StepByKey(event.GetKeyCode())) event.Skip();
}

void QuillotPanel::OnMinimapKeyDown(wxKeyEvent& event) {
    StepByKey(event.GetKeyCode());
    event.Skip();
}

void QuillotPanel::OnMinimapMouse(wxMouseEvent& event) {
    event.Skip();
    if (event.GetEventType() != wxEVT_LEFT_DOWN) return;
    const BackedPanelWithGrid& v = *minimapView;
    const int columns = v.cellWidth > 0 ? v.gridWidth / v.cellWidth : 0;
    const int rows = v.cellHeight > 0 ? v.gridHeight / v.cellHeight : 0;
    const int column = v.hoverColumn >= 0 && v.hoverColumn < columns ? v.hoverColumn : -1;
    const int row = v.hoverRow >= 0 && v.hoverRow < rows ? v.hoverRow : -1;
    if (column != -1 && row != -1 && (column != currentX || row != currentY))
        GoToMap(column, row, currentPlane, addTwo, seasonOverride);
}

void QuillotPanel::OnPlaneSelected(wxCommandEvent& event) {
    GoToMap(currentX, currentY, event.GetInt(), addTwo, seasonOverride);
}

}  // namespace quillot

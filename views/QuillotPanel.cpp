/*
 * Shows one room of the cartridge image together with its tiles, palette, metatiles and plane
 * minimap, and lets the loaded numbers be changed by hand. Keys, minimap clicks, the plane list,
 * the season and the add-two box build a RoomSelection from Next() and pass it to GoToMap, which
 * loads the room into model_ and brings the views up to date. The other spin controls call one
 * loader on model_ and refresh the views that depend on it. The tile, palette and metatile views
 * remember the model generation they were drawn at and skip work when it has not moved.
 */
#include "views/QuillotPanel.h"

#include "export/PictureAssembly.h"
#include "model/ImageKind.h"
#include "views/HoverText.h"
#include "views/PictureBitmaps.h"
#include "views/RoomInfo.h"

namespace quillot {

namespace {

// The map view's canvas: the largest room, 16 x 11 metatiles.
constexpr int kMapViewWidth = 256;
constexpr int kMapViewHeight = 176;

}  // namespace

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
    // This becomes markers[0], the marker GoToMap moves to the current room, so it must be there
    // before the first room is shown.
    minimapView->markers.push_back(current);
    // Gives the plane list names before a cartridge is loaded; LoadRomFile fills it again for the
    // game it finds.
    FillPlaneList(Ages);
    BindEvents();
}

// The controls are children: destroy them while this panel can still take
// the events they send on their way out.
QuillotPanel::~QuillotPanel() { DestroyChildren(); }

void QuillotPanel::BindEvents() {
    areaClassSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnAreaClassChanged, this);
    addTwoCheck->Bind(wxEVT_CHECKBOX, &QuillotPanel::OnAddTwoToPlane, this);
    seasonSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnSeasonChanged, this);
    paletteSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnPaletteChanged, this);
    primaryGfxSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnPrimaryGfxChanged, this);
    secondaryGfxSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnSecondaryGfxChanged, this);
    animationGfxSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnAnimationGfxChanged, this);
    tilesetSpin->Bind(wxEVT_SPINCTRL, &QuillotPanel::OnTilesetChanged, this);
    mapView->Bind(wxEVT_KEY_DOWN, &QuillotPanel::OnMapKeyDown, this);
    mapView->MarkFocus();
    minimapView->MarkFocus();
    minimapView->Bind(wxEVT_KEY_DOWN, &QuillotPanel::OnMinimapKeyDown, this);
    // Bound after the view's own mouse handling, so this runs first.
    minimapView->Bind(wxEVT_LEFT_DOWN, &QuillotPanel::OnMinimapMouse, this);
    planeChoice->Bind(wxEVT_CHOICE, &QuillotPanel::OnPlaneSelected, this);
    BindHover(mapView, MapHoverText);
    BindHover(tilesetView, TilesetHoverText);
    BindHover(vramView, VramHoverText);
    BindHover(paletteView, PaletteHoverText);
}

void QuillotPanel::BindHover(BackedPanelWithGrid* view,
                             std::string (*describe)(const GameData&, int x, int y)) {
    view->Bind(wxEVT_MOTION, [this, describe](wxMouseEvent& event) {
        // Skipped first, so that the view's own mouse handling still sees the event.
        event.Skip();
        if (!onHoverText) return;
        const std::string text =
            HasImage() ? describe(model_, event.GetX(), event.GetY()) : std::string();
        onHoverText(wxString::FromUTF8(text.c_str()));
    });
    view->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        event.Skip();
        if (onHoverText) onHoverText(wxString());
    });
}

// A failure returns before the swap and leaves the panel as it was. After it the order matters:
// the model is attached to the new bytes, the minimaps are built from the model, and GoToMap needs
// both.
FileResult QuillotPanel::LoadRomFile(const wxString& path) {
    // Read into a fresh buffer: a file that fails part-way must not disturb
    // the image the models are attached to.
    Bytes loaded;
    const FileResult read = LoadImageFile(std::string(path.utf8_str()), loaded);
    if (!read) return read;
    // A file that is plainly no cartridge is refused before anything changes.
    if (const std::string notCartridge = DescribeNonCartridge(loaded); !notCartridge.empty())
        return FileResult::Failure(notCartridge);
    // loaded now holds the old bytes and frees them on return, so the model has to be attached to
    // the new ones before then.
    cartridgeImage_.swap(loaded);
    ++loads_;
    model_.Attach(cartridgeImage_);
    FillPlaneList(model_.Game());
    BuildMinimaps();
    GoToMap(RoomSelection{});
    return read;
}

// A bitmap's position in the vector is its plane number; RefreshMinimapView looks it up that way.
void QuillotPanel::BuildMinimaps() {
    minimapBitmaps.clear();
    for (const RgbImage& picture : BuildPlaneMinimaps(model_))
        minimapBitmaps.push_back(ToBitmap(picture));
}

// current_ keeps the position as asked for, while the model gets it wrapped to 0..15: stepping
// left from x = 0 asks for -1 and selects 15, and 16 selects 0. The refreshes come after
// SelectRoom because they read what it loaded.
void QuillotPanel::GoToMap(const RoomSelection& room) {
    current_ = room;
    RoomSelection wrapped = room;
    wrapped.x &= 15;
    wrapped.y &= 15;
    model_.SelectRoom(wrapped);

    // Drops the key's top bit: 0x85 shows as 5.
    areaClassSpin->SetValue(model_.Loaded().areaKey & 0x7F);
    primaryGfxSpin->SetValue(model_.Loaded().primaryGfx);
    secondaryGfxSpin->SetValue(model_.Loaded().secondaryGfx);
    paletteSpin->SetValue(model_.Loaded().paletteId);

    RefreshVramView();
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
    RefreshMinimapView();
    RefreshInfoText();

    const int plane = room.plane;
    CellMarker next = minimapView->markers[0];
    // Some planes have fewer than 16 rooms a side, so the position is wrapped again: 9 in a grid 8
    // wide marks column 1. This needs grid sizes that are powers of two.
    next.column = wrapped.x & (model_.PlaneGridWidth(plane) - 1);
    next.row = wrapped.y & (model_.PlaneGridHeight(plane) - 1);
    // A plane without a minimap hides the marker.
    next.visible = plane >= 0 && size_t(plane) < minimapBitmaps.size();
    minimapView->MoveMarker(minimapView->markers[0], next);

    // SetSelection sends no choice event, so this does not come back through OnPlaneSelected.
    if (plane >= 0 && unsigned(plane) < planeChoice->GetCount()) planeChoice->SetSelection(plane);
    if (onRoomShown) onRoomShown();
}

void QuillotPanel::GoToRoomAt(int x, int y) {
    RoomSelection room = Next();
    room.x = x;
    room.y = y;
    GoToMap(room);
}

// A plane past the end of the list, which Page Down can ask for, is named by its number.
wxString QuillotPanel::PlaneText(int plane) const {
    if (plane >= 0 && unsigned(plane) < planeChoice->GetCount()) return planeChoice->GetString(plane);
    return wxString::Format("Plane %d", plane);
}

// The starting point for navigation: the room on show, season choice included, with add-two taken
// from the check box and not from the last selection.
RoomSelection QuillotPanel::Next() const {
    RoomSelection room = current_;
    room.addTwo = addTwo_;
    return room;
}

// Loading an area can change these numbers without moving a generation, and then the refreshes
// return before they set their controls. So the controls are set here directly.
void QuillotPanel::ShowLoadedNumbers() {
    const LoadedNumbers& loaded = model_.Loaded();
    paletteSpin->SetValue(loaded.paletteId);
    primaryGfxSpin->SetValue(loaded.primaryGfx);
    secondaryGfxSpin->SetValue(loaded.secondaryGfx);
    tilesetSpin->SetValue(loaded.tilesetKey);
}

void QuillotPanel::RefreshVramView() {
    if (!HasImage()) return;
    const LoadedNumbers& loaded = model_.Loaded();
    // Unchanged since the last drawing: the sheet and its spin controls are left alone.
    if (vramDrawnAt_ == model_.Generations().videoRam) return;
    vramDrawnAt_ = model_.Generations().videoRam;
    primaryGfxSpin->SetValue(loaded.primaryGfx);
    secondaryGfxSpin->SetValue(loaded.secondaryGfx);
    animationGfxSpin->SetValue(loaded.animationGfx);
    // Drawn in greys and not in the room's colours, so a palette change needs no new sheet.
    vramView->bitmap = ToBitmap(RenderTileSheet(model_.Tiles()), GreyPalette());
    vramView->Refresh();
}

void QuillotPanel::RefreshPaletteView() {
    if (!HasImage()) return;
    const int paletteId = model_.Loaded().paletteId;
    if (paletteDrawnAt_ == model_.Generations().paletteRam) return;
    paletteDrawnAt_ = model_.Generations().paletteRam;
    paletteSpin->SetValue(paletteId);
    paletteView->bitmap = ToBitmap(RenderPaletteSwatch(model_.Colours()));
    paletteView->Refresh();
}

void QuillotPanel::RefreshTilesetView() {
    if (!HasImage()) return;
    // The sheet is drawn from metatiles and colours, so it is checked against Graphics() and not
    // against the video or palette generation alone.
    if (tilesetDrawnAt_ == model_.Generations().Graphics()) return;
    tilesetDrawnAt_ = model_.Generations().Graphics();
    tilesetSpin->SetValue(model_.Loaded().tilesetKey);
    tilesetView->bitmap = ToBitmap(RenderMetatileSheet(model_.Metatiles()), model_.Colours());
    tilesetView->Refresh();
}

// Redrawn on every call: the layout may change without any key changing.
void QuillotPanel::RefreshMapView() {
    if (!HasImage()) return;
    const IndexedImage& layout = model_.RoomLayout();
    // The whole layout, a large room's 16th column included, on a canvas of
    // the largest room's size; the rest shows colour 0.
    IndexedImage picture(kMapViewWidth, kMapViewHeight);
    BlitWhole(picture, RenderRoom(model_.Metatiles(), layout, RoomColumns::All), 0, 0, uint8_t(255));
    mapView->bitmap = ToBitmap(picture, model_.Colours());
    mapView->Refresh();
    // The grid covers just the layout, not the whole canvas: a 10 x 8 room gets 160 x 128 pixels
    // of the 256 x 176.
    mapView->SetGrid(16, 16, 16 * layout.Width(), 16 * layout.Height());
}

void QuillotPanel::RefreshMinimapView() {
    const int p = current_.plane;
    // Without a picture for this plane the previous minimap stays; GoToMap hides its marker.
    if (p < 0 || size_t(p) >= minimapBitmaps.size()) return;
    minimapView->bitmap = minimapBitmaps[p];
    minimapView->Refresh();
    const int cw = model_.PlaneRoomWidth(p);
    const int ch = model_.PlaneRoomHeight(p);
    // One cell is one room: 16 rooms of 10 pixels make a grid 160 wide. OnMinimapMouse divides
    // these sizes again to get the room counts.
    minimapView->SetGrid(cw, ch, cw * model_.PlaneGridWidth(p), ch * model_.PlaneGridHeight(p));
}

// A game that is neither of the two leaves the list as it is. Clear drops the selection, so it is
// put back by position if the new list is long enough.
void QuillotPanel::FillPlaneList(GameId gameId) {
    if (gameId != Ages && gameId != Seasons) return;
    const std::vector<std::string>& names = PlaneNames(gameId);
    const int selected = planeChoice->GetSelection();
    planeChoice->Clear();
    for (const std::string& name : names) planeChoice->Append(wxString::FromUTF8(name.c_str()));
    if (selected != wxNOT_FOUND && unsigned(selected) < planeChoice->GetCount())
        planeChoice->SetSelection(selected);
}

// Mixes two sources: the numbers come from what the model has loaded, while x, y, room group and
// floor come from current_, whose position is not wrapped.
void QuillotPanel::RefreshInfoText() {
    const LoadedNumbers& loaded = model_.Loaded();
    // The room group and floor of the room on show, as the model loaded it.
    const ResolvedRoom place = model_.ResolveRoom(current_);
    RoomInfo info;
    info.x = current_.x;
    info.y = current_.y;
    info.layoutGroup = loaded.layoutGroup;
    info.roomIndex = loaded.roomIndex;
    info.roomGroup = place.roomGroup;
    info.floor = place.floor;
    info.flags1 = loaded.flags1;
    info.flags2 = loaded.flags2;
    info.gameId = model_.Game();
    // ChangeValue, unlike SetValue, sends no text event.
    infoText->ChangeValue(wxString::FromUTF8(FormatRoomInfo(info).c_str()));
}

void QuillotPanel::OnAreaClassChanged(wxSpinEvent&) {
    if (!HasImage()) return;
    // Takes the season the plane resolves to, as the area may differ by season. The new area
    // brings its own graphics, palette and tileset, so the other controls and views follow.
    model_.LoadArea(areaClassSpin->GetValue(), model_.SeasonFor(current_.plane, current_.season));
    ShowLoadedNumbers();
    RefreshVramView();
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
}

void QuillotPanel::OnAddTwoToPlane(wxCommandEvent& event) {
    // Stored before Next() is called, which reads it.
    addTwo_ = event.GetInt() != 0;
    GoToMap(Next());
}

void QuillotPanel::OnSeasonChanged(wxSpinEvent& event) {
    RoomSelection room = Next();
    // The choice ends up in current_, so Next() carries it on to the rooms visited afterwards.
    room.season = SeasonOverrideFrom(event.GetInt());
    GoToMap(room);
}

void QuillotPanel::OnPaletteChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    // The tile sheet is left out here, as it does not use the colours.
    model_.LoadPalette(event.GetInt());
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
}

// Shared by the three graphics controls. The map and the metatile sheet are built from these
// tiles; the palette view does not depend on them.
void QuillotPanel::AfterGraphicsChange() {
    RefreshVramView();
    RefreshTilesetView();
    RefreshMapView();
}

void QuillotPanel::OnPrimaryGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    const LoadedNumbers& loaded = model_.Loaded();
    // The loader takes all three numbers at once, so the two that stay are passed back as loaded.
    model_.LoadGraphics(event.GetInt(), loaded.secondaryGfx, loaded.animationGfx);
    AfterGraphicsChange();
}

void QuillotPanel::OnSecondaryGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    const LoadedNumbers& loaded = model_.Loaded();
    model_.LoadGraphics(loaded.primaryGfx, event.GetInt(), loaded.animationGfx);
    AfterGraphicsChange();
}

void QuillotPanel::OnAnimationGfxChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    const LoadedNumbers& loaded = model_.Loaded();
    model_.LoadGraphics(loaded.primaryGfx, loaded.secondaryGfx, event.GetInt());
    AfterGraphicsChange();
}

void QuillotPanel::OnTilesetChanged(wxSpinEvent& event) {
    if (!HasImage()) return;
    // Changes the metatiles but neither tiles nor colours, so two views are enough.
    model_.LoadTileset(event.GetInt());
    RefreshTilesetView();
    RefreshMapView();
}

// Tells whether the key was a navigation key. Positions may step outside the grid, since GoToMap
// wraps them for the model.
bool QuillotPanel::StepByKey(int keyCode) {
    RoomSelection room = Next();
    switch (keyCode) {
        case WXK_LEFT: --room.x; break;
        case WXK_RIGHT: ++room.x; break;
        case WXK_UP: --room.y; break;
        case WXK_DOWN: ++room.y; break;
        case WXK_PAGEUP:
            // There is no plane before the first, but the key still counts as used.
            if (room.plane <= 0) return true;
            --room.plane;
            break;
        case WXK_PAGEDOWN: ++room.plane; break;
        default: return false;
    }
    GoToMap(room);
    return true;
}

// The map view keeps the navigation keys to itself. Other keys go on: under
// GTK a window sees a key before the menu accelerators do, so swallowing
// them all would disable Ctrl+O and Ctrl+Q while the map has the focus.
void QuillotPanel::OnMapKeyDown(wxKeyEvent& event) {
    if (!StepByKey(event.GetKeyCode())) event.Skip();
}

void QuillotPanel::OnMinimapKeyDown(wxKeyEvent& event) {
    // Unlike the map view, this passes the key on even when it moved the room.
    StepByKey(event.GetKeyCode());
    event.Skip();
}

void QuillotPanel::OnMinimapMouse(wxMouseEvent& event) {
    event.Skip();
    const BackedPanelWithGrid& v = *minimapView;
    // The view keeps pixel sizes, so the room counts are worked out: 160 / 10 gives 16 columns. A
    // cell size of 0 gives no rooms instead of a division by zero.
    const int columns = v.cellWidth > 0 ? v.gridWidth / v.cellWidth : 0;
    const int rows = v.cellHeight > 0 ? v.gridHeight / v.cellHeight : 0;
    const int column = v.hoverColumn >= 0 && v.hoverColumn < columns ? v.hoverColumn : -1;
    const int row = v.hoverRow >= 0 && v.hoverRow < rows ? v.hoverRow : -1;
    // Clicking the room already on show does nothing, which saves a full reload.
    if (column != -1 && row != -1 && (column != current_.x || row != current_.y))
        GoToRoomAt(column, row);
}

void QuillotPanel::OnPlaneSelected(wxCommandEvent& event) {
    RoomSelection room = Next();
    // The names are listed in plane order, so the list position is the plane number.
    room.plane = event.GetInt();
    GoToMap(room);
}

}  // namespace quillot

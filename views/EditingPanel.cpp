/*
 * Shows the document's current room as map, minimap, tile sheets, palette and text, and turns
 * edits, keys and clicks into calls on that document. The edit handlers do not redraw: the
 * document announces the change, and OnDocumentChange brings the controls and views up to date
 * from the model. Two overlays, one for sprites and one for contents, are read from the document
 * before the map is drawn, and also answer hovering and clicks on it. The memory views keep the
 * generation they were drawn from and skip a redraw while it is unchanged.
 */
#include "views/EditingPanel.h"

#include <algorithm>

#include "document/ContentWords.h"
#include "document/RoomStateWords.h"
#include "document/HoverText.h"
#include "document/PlaceHover.h"
#include "document/RoomInfo.h"
#include "document/RoomTarget.h"
#include "document/ShownPictures.h"
#include "export/contents/PlaceNameWords.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "views/PictureBitmaps.h"
#include "views/SteadyControls.h"

namespace quillot {

namespace {

// The map view's canvas: the largest room, 16 x 11 metatiles.
constexpr int kMapViewWidth = 256;
constexpr int kMapViewHeight = 176;

}  // namespace

EditingPanel::EditingPanel(wxWindow* parent, CartridgeDocument& document)
    : EditingPanelLayout(parent, wxID_ANY, wxDefaultPosition, wxSize(1018, 482), wxTAB_TRAVERSAL),
      document_(document) {
    const struct {
        BackedPanelWithGrid* view;
        int cellW, cellH;
    } grids[] = {{tilesetView, 16, 16}, {paletteView, 16, 16}, {vramView, 8, 8},
                 {mapView, 16, 16},     {minimapView, 10, 8}};
    for (const auto& g : grids) {
        g.view->SetGrid(g.cellW, g.cellH, -1, -1);
        g.view->TrackHover(true);
    }
    CellMarker current;
    current.thickness = 2;
    current.green = current.blue = 0;  // red
    minimapView->AddMarker(current);
    FillPlaneList();
    BindEvents();
    subscription_ =
        document_.Subscribe([this](DocumentChange change) { OnDocumentChange(change); });
}

// The controls are children: destroy them while this panel can still take
// the events they send on their way out.
EditingPanel::~EditingPanel() { DestroyChildren(); }

void EditingPanel::BindEvents() {
    areaClassSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnAreaClassChanged, this);
    addTwoCheck->Bind(wxEVT_CHECKBOX, &EditingPanel::OnAddTwoToPlane, this);
    seasonSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnSeasonChanged, this);
    paletteSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnPaletteChanged, this);
    primaryGfxSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnPrimaryGfxChanged, this);
    secondaryGfxSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnSecondaryGfxChanged, this);
    animationGfxSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnAnimationGfxChanged, this);
    tilesetSpin->Bind(wxEVT_SPINCTRL, &EditingPanel::OnTilesetChanged, this);
    mapView->Bind(wxEVT_KEY_DOWN, &EditingPanel::OnMapKeyDown, this);
    mapView->MarkFocus();
    minimapView->MarkFocus();
    minimapView->Bind(wxEVT_KEY_DOWN, &EditingPanel::OnMinimapKeyDown, this);
    // Bound after the view's own mouse handling, so this runs first.
    minimapView->Bind(wxEVT_LEFT_DOWN, &EditingPanel::OnMinimapMouse, this);
    planeChoice->Bind(wxEVT_CHOICE, &EditingPanel::OnPlaneSelected, this);
    // Built in layers: the map text, then the place text where there is any map text, then what
    // the shown overlay has at that point. Sprites answer in place of the contents while they are
    // shown.
    BindHover(mapView, [this](const GameData& model, int x, int y) {
        std::string rest = MapHoverText(model, x, y);
        if (!rest.empty()) {
            const RoomAddress shown = ShownRoomAddress(document_);
            rest = WithPlaceText(document_.Places(), shown.group, shown.room, x / kMetatilePixels,
                                 y / kMetatilePixels, rest);
        }
        return WithContentsText(sprites_.Shown() ? sprites_.HoverText(x, y) : contents_.HoverText(x, y), rest);
    });
    mapView->Bind(wxEVT_LEFT_DOWN, &EditingPanel::OnMapClick, this);
    BindHover(tilesetView, TilesetHoverText);
    BindHover(vramView, VramHoverText);
    BindHover(paletteView, PaletteHoverText);
}

// Each motion asks describe for the text at the picture pixel under the pointer; without an image
// describe is not called and the text is empty. Skip lets the view's own hover tracking see the
// same events.
void EditingPanel::BindHover(BackedPanelWithGrid* view,
                             std::function<std::string(const GameData&, int x, int y)> describe) {
    view->Bind(wxEVT_MOTION, [this, view, describe](wxMouseEvent& event) {
        event.Skip();
        if (!onHoverText) return;
        const wxPoint at = view->PicturePoint(event);
        const std::string text =
            document_.HasImage() ? describe(document_.Model(), at.x, at.y) : std::string();
        onHoverText(wxString::FromUTF8(text.c_str()));
    });
    view->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        event.Skip();
        if (onHoverText) onHoverText(wxString());
    });
}

void EditingPanel::FocusMap() { mapView->SetFocus(); }

void EditingPanel::ShowContents(bool show) {
    contentsShown_ = show;
    ShowContentsBox(show);
    // Read even without an image, when it clears the overlays; with one, it must come before the
    // map and the text, which both show the contents.
    ReadShownContents();
    if (!document_.HasImage()) return;
    RefreshMapView();
    RefreshInfoText();
}

void EditingPanel::ShowSprites(bool show) {
    spritesShown_ = show;
    ReadShownContents();
    if (document_.HasImage()) RefreshMapView();
}

// Rebuilds both overlays for the room on show. Sprites are emptied first, so that switching them
// off or losing the image leaves none behind. They are told whether contents are shown too, since
// the map draws them in place of contents_.
void EditingPanel::ReadShownContents() {
    sprites_.Clear();
    if (spritesShown_ && document_.HasImage()) {
        const ShownRoomFacts shown = ShownRoomOf(document_);
        sprites_.Show(document_.SpriteBook(), document_.Model(), shown.group, shown.room, shown.state,
                      shown.largeRoom, contentsShown_);
    }
    if (!contentsShown_ || !document_.HasImage()) {
        contents_.Clear();
        return;
    }
    const GameData& model = document_.Model();
    const bool large = model.RoomLayout().Width() > 10;
    // A room shown alone carries its own group, number and season, so it is not resolved from a
    // place on a plane.
    if (const auto& alone = document_.Alone()) {
        contents_.Show(model, alone->group, alone->room, alone->season, large);
        return;
    }
    RoomSelection room = document_.Current();
    // Wraps the copy into 0 to 15, 17 becoming 1; the document's own selection is not touched.
    room.x &= 15;
    room.y &= 15;
    const ResolvedRoom place = model.ResolveRoom(room);
    contents_.Show(model, place.roomGroup, place.room & 0xFF, place.season, large);
}

// A click on a warp's marker goes where the warp leads.
void EditingPanel::OnMapClick(wxMouseEvent& event) {
    event.Skip();
    const wxPoint at = mapView->PicturePoint(event);
    const Warp* warp = sprites_.Shown() ? sprites_.WarpAt(at.x, at.y) : contents_.WarpAt(at.x, at.y);
    if (!warp) return;
    const RoomAddress to{warp->to.group, warp->to.room};
    // Deferred: the step redraws the view whose click this is.
    CallAfter([this, to] { ShowRoom(document_, to); });
}

void EditingPanel::OnDocumentChange(DocumentChange change) {
    // An animation step goes no further: just the changed tiles are handed on, and the lists,
    // numbers and text stay as they are.
    if (const std::vector<int>* tiles = document_.AnimationChanges()) {
        ShowAnimationStep(*tiles);
        return;
    }
    // Names and minimaps belong to the cartridge, so they are rebuilt for a new image alone. This
    // comes first, as the minimap and the plane selection below index into them.
    if (change == DocumentChange::Image) {
        FillPlaneList();
        BuildMinimaps();
    }
    ShowLoadedNumbers(change);
    // Comes before RefreshMapView and RefreshInfoText, which use what it reads. A Loads change
    // keeps the overlays, text, marker and plane choice as they are.
    if (change != DocumentChange::Loads) ReadShownContents();
    RefreshVramView();
    RefreshPaletteView();
    RefreshTilesetView();
    RefreshMapView();
    RefreshMinimapView();  // the still one again after an animation
    if (change == DocumentChange::Loads) return;
    RefreshInfoText();
    MarkCurrentRoom();
    const int plane = document_.Current().plane;
    // Selecting from code sends no choice event, so this does not come back as GoToPlane. A plane
    // the list lacks leaves the selection alone.
    if (plane >= 0 && unsigned(plane) < planeChoice->GetCount()) planeChoice->SetSelection(plane);
    ShowOptions();
}

// The plane's whole name (the list may be narrower than it), the add-2 rule
// only where the game has it, the season override in words.
void EditingPanel::ShowOptions() {
    const RoomSelection& room = document_.Current();
    ShowToolTip(planeChoice, wxString::FromUTF8(document_.PlaneName(room.plane).c_str()));
    const bool ages = document_.Model().Game() == Ages;
    addTwoCheck->Enable(ages);
    ShowToolTip(addTwoCheck, ages ? "Ages: show the plane's rooms from the room group two above (the "
                                    "past dungeons' second groups)"
                                  : "Only Ages has a second room group for its planes: this "
                                    "cartridge is not Ages");
    ShowLabel(seasonWord, SeasonOverrideWord(room.season));
}

// One bitmap for each picture, in plane order, so that the plane number is the index and a change
// of plane shows a ready bitmap.
void EditingPanel::BuildMinimaps() {
    minimapBitmaps_.clear();
    for (const RgbImage& picture : BuildPlaneMinimaps(document_.Model()))
        minimapBitmaps_.push_back(ToBitmap(picture));
}

void EditingPanel::MarkCurrentRoom() {
    const GameData& model = document_.Model();
    const RoomSelection& room = document_.Current();
    const int plane = room.plane;
    CellMarker next = minimapView->Marker(0);
    // The mask acts as a remainder for sizes that are powers of two: on a grid 8 wide, column 11
    // becomes 3; on one 16 wide it stays 11.
    next.column = (room.x & 15) & (model.PlaneGridWidth(plane) - 1);
    next.row = (room.y & 15) & (model.PlaneGridHeight(plane) - 1);
    // Hidden when the plane has no minimap, or when the room is shown alone and so has no cell to
    // mark here.
    next.visible = plane >= 0 && size_t(plane) < minimapBitmaps_.size() && !document_.Alone();
    minimapView->MoveMarker(0, next);
}

// Brings the boxes into line with what the model has loaded, whichever control or step caused it.
// The area number leaves out bit 7 of areaKey: 0x85 shows as 5.
void EditingPanel::ShowLoadedNumbers(DocumentChange change) {
    const LoadedNumbers& loaded = document_.Model().Loaded();
    // The area class box keeps the number the user gave it; a room shown
    // puts its own area there.
    if (change != DocumentChange::Loads) ShowValue(areaClassSpin, loaded.areaKey & 0x7F);
    ShowValue(paletteSpin, loaded.paletteId);
    ShowValue(primaryGfxSpin, loaded.primaryGfx);
    ShowValue(secondaryGfxSpin, loaded.secondaryGfx);
    ShowValue(animationGfxSpin, loaded.animationGfx);
    ShowValue(tilesetSpin, loaded.tilesetKey);
}

// Redraws when video RAM has a new generation. The sheet is drawn in greys from the tiles alone,
// so a palette change needs no redraw.
void EditingPanel::RefreshVramView() {
    const GameData& model = document_.Model();
    if (!document_.HasImage() || vramDrawnAt_ == model.Generations().videoRam) return;
    vramDrawnAt_ = model.Generations().videoRam;
    vramView->ShowBitmap(ToBitmap(RenderTileSheet(model.Tiles()), GreyPalette()));
}

void EditingPanel::RefreshPaletteView() {
    const GameData& model = document_.Model();
    if (!document_.HasImage() || paletteDrawnAt_ == model.Generations().paletteRam) return;
    paletteDrawnAt_ = model.Generations().paletteRam;
    paletteView->ShowBitmap(ToBitmap(RenderPaletteSwatch(model.Colours())));
}

void EditingPanel::RefreshTilesetView() {
    const GameData& model = document_.Model();
    if (!document_.HasImage() || tilesetDrawnAt_ == model.Generations().Graphics()) return;
    tilesetDrawnAt_ = model.Generations().Graphics();
    tilesetView->ShowBitmap(ToBitmap(RenderMetatileSheet(model.Metatiles()), model.Colours()));
}

// Redrawn on every call: the layout may change without any memory changing.
void EditingPanel::RefreshMapView(const std::vector<wxRect>* parts) {
    if (!document_.HasImage()) return;
    const GameData& model = document_.Model();
    const IndexedImage& layout = model.RoomLayout();
    // The whole layout, a large room's 16th column included, on a canvas of
    // the largest room's size; the rest shows colour 0.
    IndexedImage picture(kMapViewWidth, kMapViewHeight);
    BlitWhole(picture, RenderRoom(model.Metatiles(), layout, RoomColumns::All), 0, 0, uint8_t(255));
    // Sprites win over the contents markers, and the plain room is the last case. The sprite
    // picture is shown whole each time; in the other two cases parts can limit what is repainted.
    // The contents are marked after the colours are applied, as they are drawn in RGB.
    if (sprites_.Shown()) {
        mapView->ShowImage(ToImage(sprites_.Draw(picture, model.Colours(), model.Loaded().paletteId)));
    } else if (contents_.Shown()) {
        // The markers go straight into the rows the toolkit takes.
        std::vector<uint8_t> rgb = ToRgb24(picture, model.Colours());
        contents_.Mark(rgb, picture.Width(), picture.Height());
        ShowMapImage(ToImage(rgb, picture.Width(), picture.Height()), parts);
    } else {
        ShowMapImage(ToImage(picture, model.Colours()), parts);
    }
    // The grid ends with the layout, not the canvas: at 10 metatiles wide it spans 160 of the 256
    // pixels, so hovering past that frames no cell.
    mapView->SetGrid(16, 16, 16 * layout.Width(), 16 * layout.Height());
}

void EditingPanel::RefreshMinimapView() {
    const GameData& model = document_.Model();
    const int p = document_.Current().plane;
    if (p < 0 || size_t(p) >= minimapBitmaps_.size()) return;
    minimapView->ShowBitmap(minimapBitmaps_[size_t(p)]);
    // A cell is one room, and the extents are in pixels: rooms 10 wide on a plane of 16 columns
    // give 160. OnMinimapMouse divides them back into columns and rows.
    const int cw = model.PlaneRoomWidth(p);
    const int ch = model.PlaneRoomHeight(p);
    minimapView->SetGrid(cw, ch, cw * model.PlaneGridWidth(p), ch * model.PlaneGridHeight(p));
}

// The room shown next selects its plane in the list.
void EditingPanel::FillPlaneList() {
    planeChoice->Clear();
    for (const std::string& name : document_.PlaneNameList())
        planeChoice->Append(wxString::FromUTF8(name.c_str()));
    // Wide enough for the longest name, so that none is cut.
    planeChoice->InvalidateBestSize();
    // At least 160 pixels, more if a name needs it. The column's cached best size is dropped next,
    // so that Layout works with the new width.
    planeChoice->SetMinSize(wxSize(std::max(160, planeChoice->GetBestSize().x), -1));
    minimapColumn->InvalidateBestSize();
    Layout();
}

void EditingPanel::RefreshInfoText() {
    const GameData& model = document_.Model();
    const RoomSelection& room = document_.Current();
    const LoadedNumbers& loaded = model.Loaded();
    // The room group and floor of the room on show, as the model loaded it.
    const ResolvedRoom place = model.ResolveRoom(room);
    RoomInfo info;
    info.x = room.x;
    info.y = room.y;
    info.layoutGroup = loaded.layoutGroup;
    info.roomIndex = loaded.roomIndex;
    info.roomGroup = place.roomGroup;
    info.floor = place.floor;
    info.flags1 = loaded.flags1;
    info.flags2 = loaded.flags2;
    info.gameId = model.Game();
    std::string text;
    int group = place.roomGroup, number = place.room;
    if (const auto& alone = document_.Alone()) {
        info.roomGroup = group = alone->group;
        number = alone->room;
        text = AloneRoomStatus({alone->group, alone->room}) + "\n";
    }
    // The place the game names, as the cartridge spells it, above the numbers.
    if (const RoomName& name = document_.Places().Of(group, number); name.Has()) text += RoomNameWords(name) + "\n";
    text += RoomStateInfo(model, group, number, place.season);
    text += FormatRoomInfo(info);
    text += RoomVariantsOnOffer(model, group, number);
    ShowText(infoText, wxString::FromUTF8(text.c_str()));
    // The contents have a list of their own: the box above shows 14 lines
    // without a scroll bar, and a room can hold more entries than that.
    contentsLines->SetText(contents_.InfoText());
}

void EditingPanel::OnAreaClassChanged(wxSpinEvent&) {
    document_.LoadArea(areaClassSpin->GetValue());
}

void EditingPanel::OnAddTwoToPlane(wxCommandEvent& event) {
    document_.SetAddTwoRule(event.GetInt() != 0);
}

void EditingPanel::OnSeasonChanged(wxSpinEvent& event) {
    document_.OverrideSeason(SeasonOverrideFrom(event.GetInt()));
}

void EditingPanel::OnPaletteChanged(wxSpinEvent& event) { document_.LoadPalette(event.GetInt()); }

// LoadGraphics takes the three numbers together, so this handler and the next two change their own
// and pass on the two already loaded.
void EditingPanel::OnPrimaryGfxChanged(wxSpinEvent& event) {
    const LoadedNumbers& loaded = document_.Model().Loaded();
    document_.LoadGraphics(event.GetInt(), loaded.secondaryGfx, loaded.animationGfx);
}

void EditingPanel::OnSecondaryGfxChanged(wxSpinEvent& event) {
    const LoadedNumbers& loaded = document_.Model().Loaded();
    document_.LoadGraphics(loaded.primaryGfx, event.GetInt(), loaded.animationGfx);
}

void EditingPanel::OnAnimationGfxChanged(wxSpinEvent& event) {
    const LoadedNumbers& loaded = document_.Model().Loaded();
    document_.LoadGraphics(loaded.primaryGfx, loaded.secondaryGfx, event.GetInt());
}

void EditingPanel::OnTilesetChanged(wxSpinEvent& event) { document_.LoadTileset(event.GetInt()); }

// Returns whether the key is one of the six it handles, also when nothing moves, as with Page Up
// on plane 0. Arrows change a copy of Next() by one and hand it to StepTo without checking the
// edges here.
bool EditingPanel::StepByKey(int keyCode) {
    RoomSelection room = document_.Next();
    switch (keyCode) {
        case WXK_LEFT: --room.x; break;
        case WXK_RIGHT: ++room.x; break;
        case WXK_UP: --room.y; break;
        case WXK_DOWN: ++room.y; break;
        case WXK_PAGEUP:
            if (room.plane > 0) document_.GoToPlane(room.plane - 1);
            return true;
        case WXK_PAGEDOWN: document_.GoToPlane(room.plane + 1); return true;
        default: return false;
    }
    document_.StepTo(room);
    return true;
}

// The map view keeps the navigation keys to itself. Other keys go on: under
// GTK a window sees a key before the menu accelerators do, so swallowing
// them all would disable Ctrl+O and Ctrl+Q while the map has the focus.
// Keys with Alt or Ctrl are the menus' (Alt+Left is Go > Back).
void EditingPanel::OnMapKeyDown(wxKeyEvent& event) {
    // With a modifier, Shift included, StepByKey is not even tried; Skip passes on what was not
    // handled.
    if (event.HasAnyModifiers() || !StepByKey(event.GetKeyCode())) event.Skip();
}

void EditingPanel::OnMinimapKeyDown(wxKeyEvent& event) {
    if (!event.HasAnyModifiers()) StepByKey(event.GetKeyCode());
    // Unlike the map view, this one also passes on the keys it has used.
    event.Skip();
}

void EditingPanel::OnMinimapMouse(wxMouseEvent& event) {
    event.Skip();
    const BackedPanelWithGrid& v = *minimapView;
    // The pixel extent divided by the cell size: 160 / 10 gives 16 columns. A cell size of 0 gives
    // none, so no click counts.
    const int columns = v.CellWidth() > 0 ? v.GridWidth() / v.CellWidth() : 0;
    const int rows = v.CellHeight() > 0 ? v.GridHeight() / v.CellHeight() : 0;
    const wxPoint cell = v.HoverCell();
    const int column = cell.x >= 0 && cell.x < columns ? cell.x : -1;
    const int row = cell.y >= 0 && cell.y < rows ? cell.y : -1;
    const RoomSelection& current = document_.Current();
    if (column != -1 && row != -1 && (column != current.x || row != current.y))
        document_.GoToRoomAt(column, row);
}

// The list index serves as the plane number, as FillPlaneList adds the names in the document's
// order.
void EditingPanel::OnPlaneSelected(wxCommandEvent& event) { document_.GoToPlane(event.GetInt()); }

}  // namespace quillot

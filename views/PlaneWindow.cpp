/*
 * Composes the whole plane of the document's room into one picture and shows it in a zoomable
 * view; hover texts, clicks and copying all work from that picture's 1x pixels. Document changes
 * lead to Follow, which composes again when the PictureKey differs from shownKey_ and otherwise
 * just updates the title and moves the room frame. Resetting shownKey_ is how other methods ask
 * for a new picture. walker_ is a separate GameData on the same image, used for geometry and
 * look-ups, and has to be attached again whenever the image changes.
 */
#include "views/PlaneWindow.h"

#include <cmath>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "document/HoverText.h"
#include "document/PlaceHover.h"
#include "document/RoomTarget.h"
#include "views/PictureBitmaps.h"

namespace quillot {

PlaneWindow::PlaneWindow(wxWindow* parent, CartridgeDocument& document)
    : wxFrame(parent, wxID_ANY, "Plane Map", wxDefaultPosition, wxSize(900, 700)),
      document_(document) {
    // What is under the mouse, and the zoom.
    CreateStatusBar(2);
    const int widths[] = {-1, 110};
    SetStatusWidths(2, widths);
    view_ = new ZoomedPictureView(this);
    BuildMenus();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    SetSizer(sizer);
    view_->onHover = [this](const wxPoint* pixel) { OnHover(pixel); };
    view_->onClick = [this](const wxPoint& pixel) { OnClick(pixel); };
    view_->onZoom = [this](double zoom) { ShowZoom(zoom); };
    ShowZoom(view_->Zoom());
    Bind(wxEVT_CLOSE_WINDOW, &PlaneWindow::OnClose, this);
    // A plain letter is not a menu accelerator everywhere: the view takes G
    // itself (and then the menu does not see it).
    view_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Key-down events carry letters in upper case, so this matches a plain g; with Ctrl, Alt
        // or Shift held the key goes on.
        if (event.GetKeyCode() == 'G' && !event.HasAnyModifiers()) {
            ShowGrid(!gridItem_->IsChecked());
            return;
        }
        event.Skip();
    });
    // Attached before Follow, which asks walker_ for the season and the geometry. Follow is called
    // directly because the window is not shown yet and OnDocumentChange would pass it over.
    walker_.Attach(document_.Image());
    subscription_ =
        document_.Subscribe([this](DocumentChange change) { OnDocumentChange(change); });
    Follow();
}

// A hidden window only notes that its picture is stale; it catches up when
// shown again.
void PlaneWindow::OnDocumentChange(DocumentChange change) {
    if (change == DocumentChange::Image) {
        walker_.Attach(document_.Image());
        // The key does not name the image: the same plane and season in another cartridge would
        // otherwise count as already drawn.
        shownKey_.reset();
    }
    if (change != DocumentChange::Loads && IsShown()) Follow();
}

void PlaneWindow::BuildMenus() {
    auto* viewMenu = new wxMenu();
    viewMenu->Append(ID_ZOOM_IN, "Zoom &In\tCtrl+=");
    viewMenu->Append(ID_ZOOM_OUT, "Zoom &Out\tCtrl+-");
    viewMenu->Append(ID_FIT, "&Fit to Window\tCtrl+0");
    viewMenu->AppendSeparator();
    gridItem_ = viewMenu->AppendCheckItem(ID_GRID, "Room &Grid Lines\tG");
    auto* fileMenu = new wxMenu();
    fileMenu->Append(wxID_CLOSE, "&Close\tCtrl+W");
    auto* editMenu = new wxMenu();
    editMenu->Append(wxID_COPY, "&Copy Plane Picture\tCtrl+C");
    auto* bar = new wxMenuBar();
    bar->Append(fileMenu, "&File");
    bar->Append(editMenu, "&Edit");
    bar->Append(viewMenu, "&View");
    SetMenuBar(bar);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->ZoomIn(); }, ID_ZOOM_IN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->ZoomOut(); }, ID_ZOOM_OUT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->FitToWindow(); }, ID_FIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { view_->ShowGrid(event.IsChecked()); }, ID_GRID);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyPicture(); }, wxID_COPY);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    // The keypad's plus and minus zoom as well; Esc closes, as in a dialog.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN},
                                 {wxACCEL_CTRL, '+', ID_ZOOM_IN},
                                 {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT},
                                 {wxACCEL_CTRL, WXK_NUMPAD0, ID_FIT},
                                 {wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE}};
    // These keys send the menu items' own ids, so the handlers bound above serve both.
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

// Ticking the item by code sends no menu event, so the view is told here too. When the user picks
// the item, the toolkit has already ticked it and the menu handler need only tell the view.
void PlaneWindow::ShowGrid(bool show) {
    gridItem_->Check(show);
    view_->ShowGrid(show);
}

PlaneVariant PlaneWindow::Variant() const {
    PlaneVariant variant;
    variant.addTwo = document_.Current().addTwo;
    variant.season = document_.Current().season;
    return variant;
}

// In 1x picture pixels, for the plane in plane_; Follow therefore sets plane_ before it asks for
// the frame.
wxRect PlaneWindow::RoomRect(int x, int y) const {
    const PixelRect rect = walker_.PlaneGeometryOf(plane_).RoomRect(x, y);
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

void PlaneWindow::Follow() {
    if (!document_.HasImage()) return;
    const RoomSelection& room = document_.Current();
    plane_ = room.plane;
    // The key holds the season SeasonFor gives and not the raw choice, so two choices that come to
    // the same season share one picture.
    const PictureKey key{room.plane, room.addTwo, walker_.SeasonFor(room.plane, room.season),
                         document_.Model().RoomStateChoice()};
    if (!shownKey_ || !(*shownKey_ == key)) {
        shownKey_ = key;
        picture_ = ComposePlane(document_.Model(), room.plane, Variant());
        // Cleared even when the markers are off, so that hovering and clicking do not find those
        // of the previous picture.
        contents_.Clear();
        if (contentsShown_) {
            // The exporter's own markers, over the exporter's own picture.
            contents_.Show(document_.Model(), room.plane, Variant());
            contents_.Mark(picture_);
        }
        view_->SetPicture(ToImage(picture_));
        const PlaneGeometry geometry = walker_.PlaneGeometryOf(plane_);
        view_->SetCells(geometry.RoomWidth(), geometry.RoomHeight());
        // The text described a pixel of the old picture.
        SetStatusText(wxEmptyString);
    }
    // Outside the key test, since the title shows the raw season choice and can change while the
    // picture stays. It is set just when it differs.
    if (const wxString title = Title(room); title != GetTitle()) SetTitle(title);
    // The mask wraps the position into the grid and needs a size that is a power of two: in a grid
    // 8 rooms wide, x = 9 gives column 1 and x = -1 gives column 7.
    const int column = room.x & (walker_.PlaneGridWidth(plane_) - 1);
    const int row = room.y & (walker_.PlaneGridHeight(plane_) - 1);
    const wxRect marked = RoomRect(column, row);
    view_->SetMarker(marked);
    view_->ShowArea(marked);
}

// The plane as it is drawn: its name, the add-2 rule where the game has it,
// and a season chosen over the plane's own.
wxString PlaneWindow::Title(const RoomSelection& room) const {
    static const char* const kSeasonNames[] = {"Spring", "Summer", "Fall", "Winter"};
    wxString title = "Plane Map - " + wxString::FromUTF8(document_.PlaneName(room.plane).c_str());
    wxString shownAs;
    if (room.addTwo && document_.Model().Game() == Ages) shownAs = "Add 2";
    // The range test guards the name table. With both parts present the title ends in, say, "[Add
    // 2, Winter Season]".
    if (room.season && *room.season >= 0 && *room.season < 4) {
        if (!shownAs.empty()) shownAs += ", ";
        shownAs += wxString(kSeasonNames[*room.season]) + " Season";
    }
    return shownAs.empty() ? title : title + " [" + shownAs + "]";
}

void PlaneWindow::ShowZoom(double zoom) {
    // The small tolerance lets a zoom that is whole but for rounding count as whole: 2.0 shows
    // "Zoom 2x", 1.5 shows "Zoom 150%".
    const bool whole = std::abs(zoom - std::round(zoom)) < 1e-9;
    SetStatusText(whole ? wxString::Format("Zoom %dx", int(std::lround(zoom)))
                        : wxString::Format("Zoom %d%%", int(std::lround(zoom * 100))),
                  1);
}

wxString PlaneWindow::DescribePixel(const wxPoint& pixel) {
    PlanePoint point;
    if (!shownKey_ || !LocatePlanePoint(walker_, plane_, Variant(), pixel.x, pixel.y, point))
        return wxEmptyString;
    // What the mouse points at first, then the place and the numbers.
    const std::string text =
        WithContentsText(contents_.HoverText(pixel.x, pixel.y),
                         WithPlaceText(document_.Places(), point.group, point.room & 0xFF, point.column,
                                       point.row, PlaneHoverText(point)));
    return wxString::FromUTF8(text.c_str());
}

void PlaneWindow::ShowContents(bool show) {
    if (show == contentsShown_) return;
    contentsShown_ = show;
    shownKey_.reset();  // composed again, with or without the markers
    if (IsShown()) Follow();
}

void PlaneWindow::OnHover(const wxPoint* pixel) {
    SetStatusText(pixel ? DescribePixel(*pixel) : wxString());
}

void PlaneWindow::OnClick(const wxPoint& pixel) {
    PlanePoint point;
    // The pixel must lie in a room that can be located before a marker is looked up. A warp marker
    // then wins over the room it is drawn in.
    if (!shownKey_ || !LocatePlanePoint(walker_, plane_, Variant(), pixel.x, pixel.y, point)) return;
    if (const Warp* warp = contents_.WarpAt(pixel.x, pixel.y)) {
        ShowRoom(document_, {warp->to.group, warp->to.room});
        return;
    }
    document_.GoToRoomAt(point.roomX, point.roomY);
}

bool PlaneWindow::CopyPicture() {
    const wxImage image = ToImage(picture_);
    if (!image.IsOk()) return false;
    // The locker opens the clipboard and closes it again on every way out. SetData takes over the
    // data object, so it is not deleted here.
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

// Closing only hides the window: opening it again keeps its zoom and place.
void PlaneWindow::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed is forced, as when the program shuts down, and then the window
    // really has to go.
    if (event.CanVeto()) {
        Hide();
        event.Veto();
        return;
    }
    Destroy();
}

}  // namespace quillot

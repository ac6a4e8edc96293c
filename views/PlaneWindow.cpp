#include "views/PlaneWindow.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "views/HoverText.h"
#include "views/PictureBitmaps.h"
#include "views/QuillotPanel.h"

namespace quillot {

PlaneWindow::PlaneWindow(wxWindow* parent, QuillotPanel& panel)
    : wxFrame(parent, wxID_ANY, "Plane Map", wxDefaultPosition, wxSize(900, 700)),
      panel_(panel) {
    CreateStatusBar(1);
    BuildMenus();
    view_ = new ZoomedPictureView(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    SetSizer(sizer);
    view_->onHover = [this](const wxPoint* pixel) { OnHover(pixel); };
    view_->onClick = [this](const wxPoint& pixel) { OnClick(pixel); };
    Bind(wxEVT_CLOSE_WINDOW, &PlaneWindow::OnClose, this);
    // A plain letter is not a menu accelerator everywhere: the view takes G
    // itself (and then the menu does not see it).
    view_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == 'G' && !event.HasAnyModifiers()) {
            gridItem_->Check(!gridItem_->IsChecked());
            view_->ShowGrid(gridItem_->IsChecked());
            return;
        }
        event.Skip();
    });
    Follow();
}

void PlaneWindow::BuildMenus() {
    auto* viewMenu = new wxMenu();
    viewMenu->Append(ID_ZOOM_IN, "Zoom &In\tCtrl+=");
    viewMenu->Append(ID_ZOOM_OUT, "Zoom &Out\tCtrl+-");
    viewMenu->Append(ID_FIT, "&Fit to Window\tCtrl+0");
    viewMenu->AppendSeparator();
    gridItem_ = viewMenu->AppendCheckItem(ID_GRID, "Room &Grid Lines\tG");
    auto* editMenu = new wxMenu();
    editMenu->Append(wxID_COPY, "&Copy Plane Picture\tCtrl+C");
    auto* bar = new wxMenuBar();
    bar->Append(editMenu, "&Edit");
    bar->Append(viewMenu, "&View");
    SetMenuBar(bar);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->ZoomIn(); }, ID_ZOOM_IN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->ZoomOut(); }, ID_ZOOM_OUT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->FitToWindow(); }, ID_FIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { view_->ShowGrid(event.IsChecked()); }, ID_GRID);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyPicture(); }, wxID_COPY);
    // The keypad's plus and minus zoom as well.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN},
                                 {wxACCEL_CTRL, '+', ID_ZOOM_IN},
                                 {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT},
                                 {wxACCEL_CTRL, WXK_NUMPAD0, ID_FIT}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

PlaneVariant PlaneWindow::Variant() const {
    PlaneVariant variant;
    variant.addTwo = panel_.Current().addTwo;
    variant.season = panel_.Current().season;
    return variant;
}

wxRect PlaneWindow::RoomRect(int x, int y) const {
    const PixelRect rect = walker_.PlaneGeometryOf(plane_).RoomRect(x, y);
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

void PlaneWindow::Follow() {
    if (!panel_.HasImage()) return;
    const RoomSelection& room = panel_.Current();
    if (!shownKey_ || shownKey_->loads != panel_.LoadCount()) walker_.Attach(panel_.Image());
    plane_ = room.plane;
    const PictureKey key{panel_.LoadCount(), room.plane, room.addTwo,
                         walker_.SeasonFor(room.plane, room.season)};
    if (!shownKey_ || !(*shownKey_ == key)) {
        shownKey_ = key;
        picture_ = ComposePlane(panel_.Model(), room.plane, Variant());
        view_->SetPicture(ToImage(picture_));
        const PlaneGeometry geometry = walker_.PlaneGeometryOf(plane_);
        view_->SetCells(geometry.RoomWidth(), geometry.RoomHeight());
        SetTitle("Plane Map - " + panel_.PlaneText(room.plane));
        SetStatusText(wxEmptyString);
    }
    const int column = room.x & (walker_.PlaneGridWidth(plane_) - 1);
    const int row = room.y & (walker_.PlaneGridHeight(plane_) - 1);
    const wxRect marked = RoomRect(column, row);
    view_->SetMarker(marked);
    view_->ShowArea(marked);
}

wxString PlaneWindow::DescribePixel(const wxPoint& pixel) {
    PlanePoint point;
    if (!shownKey_ || !LocatePlanePoint(walker_, plane_, Variant(), pixel.x, pixel.y, point))
        return wxEmptyString;
    return wxString::FromUTF8(PlaneHoverText(point).c_str());
}

void PlaneWindow::OnHover(const wxPoint* pixel) {
    SetStatusText(pixel ? DescribePixel(*pixel) : wxString());
}

void PlaneWindow::OnClick(const wxPoint& pixel) {
    PlanePoint point;
    if (!shownKey_ || !LocatePlanePoint(walker_, plane_, Variant(), pixel.x, pixel.y, point)) return;
    panel_.GoToRoomAt(point.roomX, point.roomY);
}

bool PlaneWindow::CopyPicture() {
    const wxImage image = ToImage(picture_);
    if (!image.IsOk()) return false;
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

// Closing only hides the window: opening it again keeps its zoom and place.
void PlaneWindow::OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        Hide();
        event.Veto();
        return;
    }
    Destroy();
}

}  // namespace quillot

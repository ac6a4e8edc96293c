// The main window grown: the room view and the minimap enlarged by whole
// factors, read back from the screen and compared with the 1x pictures
// enlarged; hover texts, clicks and markers at those factors; View > Zoom
// and the zoom remembered between runs.

#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/gui/WindowManager.h"
#include "document/RoomTarget.h"
#include "views/PictureBitmaps.h"

namespace quillot::gui {
namespace {

// The window system answers a new size in steps: until the screen shows it.
void SettleLong() {
    for (int i = 0; i < 10; ++i) Settle();
}

ScaledLayout& ScalesOf(MainWindow* frame) { return PanelOf(frame)->Scales(); }

// The whole status text: a text wider than the bar shows there in its
// short form, whole in the bar's tooltip.
std::string StatusOf(wxFrame* frame) {
    const wxString whole = frame->GetStatusBar()->GetToolTipText();
    return std::string((whole.empty() ? frame->GetStatusBar()->GetStatusText() : whole).utf8_str());
}

// The room view holds the room at `factor`: as tall, and at least as wide
// (the columns share what the top row needs beyond them).
void ExpectRoomViewAt(BackedPanel* view, int factor) {
    const wxSize client = view->GetClientSize();
    EXPECT_EQ(client.y, 176 * factor);
    EXPECT_GE(client.x, 256 * factor);
}

// The window made just large enough for the views at these factors.
void SizeFor(MainWindow* frame, int room, int minimap, wxSize less = wxSize()) {
    frame->SetClientSize(ScalesOf(frame).Needs(room, minimap) - less);
    SettleLong();
}

// View > Show VRAM and Palette and Show Tileset off: room for 3x on the
// test display.
void HideTheSheetColumns(MainWindow* frame) {
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Show &VRAM and Palette")));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Show &Tileset")));
}

// The first `size` pixels of a view's picture on the screen, from the
// picture's top left corner (the view centres it in its box).
wxImage ScreenPart(BackedPanel* view, const wxSize& size) {
    const wxImage whole = ScreenByImport(view, view->GetClientSize());
    const wxRect part(view->Origin(), size);
    if (!whole.IsOk() || !wxRect(whole.GetSize()).Contains(part)) return wxImage();
    return whole.GetSubImage(part);
}

// The theme rounds the corners of the sunken frame around a view over its
// outermost few pixels, at the screen's scale: the blocks of the 1x
// picture those cover are left out, `factor` times 4 pixels square.
wxImage WithoutCorners(wxImage image, int factor) {
    const int kCorner = 4 * factor;
    if (!image.IsOk()) return image;
    const int w = image.GetWidth(), h = image.GetHeight();
    for (const wxPoint& at : {wxPoint(0, 0), wxPoint(w - kCorner, 0), wxPoint(0, h - kCorner),
                              wxPoint(w - kCorner, h - kCorner)})
        image.SetRGB(wxRect(at, wxSize(kCorner, kCorner)), 0, 0, 0);
    return image;
}

const wxSize kRoom(256, 176);
const wxSize kMinimap(160, 128);

wxSize Times(const wxSize& size, int factor) { return wxSize(size.x * factor, size.y * factor); }

// The test screen is 1280 pixels wide: at the first size, two thirds of
// it, the room view has no room for 2x beside the other columns.
TEST(RoomZoom, AtTheFirstSizeBothViewsStayAt1x) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), kFitRoomZoom);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 1);
    EXPECT_EQ(ScalesOf(frame).MinimapScale(), 1);
    EXPECT_GE(Controls(frame).mapView->GetClientSize().x, kRoom.x);
    EXPECT_GE(Controls(frame).mapView->GetClientSize().y, kRoom.y);
    EXPECT_EQ(Controls(frame).mapView->Scale(), 1);
    EXPECT_EQ(Controls(frame).minimapView->Scale(), 1);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MenuId(frame, "View", "Fit to Window")));
    CloseProgram(frame);
}

// Each size of window gives the factors it has room for, no larger: one
// pixel less and the last step is not taken.
TEST(RoomZoom, TheWindowsRoomDecidesTheFactors) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    const struct {
        int room, minimap;
    } cases[] = {{2, 1}, {2, 2}, {3, 1}, {3, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << "x, minimap " << c.minimap << "x");
        SizeFor(frame, c.room, c.minimap);
        EXPECT_EQ(ScalesOf(frame).RoomScale(), c.room);
        EXPECT_EQ(ScalesOf(frame).MinimapScale(), c.minimap);
        ExpectRoomViewAt(Controls(frame).mapView, c.room);
        EXPECT_EQ(Controls(frame).minimapView->GetClientSize().y, kMinimap.y * c.minimap);
        SizeFor(frame, c.room, c.minimap, wxSize(1, 0));
        if (c.minimap > 1) {
            EXPECT_EQ(ScalesOf(frame).MinimapScale(), c.minimap - 1);
        } else if (c.room > 1) {
            EXPECT_EQ(ScalesOf(frame).RoomScale(), c.room - 1);
        }
    }
    CloseProgram(frame);
}

// The window enlarged from outside, as a person (through the window
// manager) does it: xdotool resizes it at the X server.
TEST(RoomZoom, AWindowEnlargedFromOutsideEnlargesTheViews) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    SizeFor(frame, 1, 1);
    ASSERT_EQ(ScalesOf(frame).RoomScale(), 1);
    const wxSize outer = ScalesOf(frame).Needs(2, 2) + frame->GetSize() - frame->GetClientSize();
    const std::string command = "xdotool search --name '^Quillot - quillot-demo' windowsize " +
                                std::to_string(outer.x) + " " + std::to_string(outer.y);
    ASSERT_EQ(std::system(command.c_str()), 0);
    SettleUntil([&] { return ScalesOf(frame).MinimapScale() == 2; });
    EXPECT_EQ(frame->GetSize(), outer);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 2);
    EXPECT_EQ(ScalesOf(frame).MinimapScale(), 2);
    ExpectRoomViewAt(Controls(frame).mapView, 2);
    CloseProgram(frame);
}

// The enlarged views show the 1x screen enlarged, pixel for pixel: the
// room with its content markers, the hover frame, the focus frame, the
// minimap with its red marker.
TEST(RoomZoom, EnlargedViewsShowThe1xPicturesEnlarged) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    ShowRoom(PanelTestAccess::Document(frame), {0, 0x12});
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    Controls(frame).mapView->SetFocus();
    SizeFor(frame, 1, 1);
    ASSERT_EQ(ScalesOf(frame).RoomScale(), 1);
    ASSERT_EQ(ScalesOf(frame).MinimapScale(), 1);
    SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, 5 * 16 + 3, 2 * 16 + 9);
    Settle();
    const wxImage room1 = ScreenPart(Controls(frame).mapView, kRoom);
    const wxImage minimap1 = ScreenPart(Controls(frame).minimapView, kMinimap);
    ASSERT_TRUE(room1.IsOk());
    ASSERT_TRUE(minimap1.IsOk());
    const wxImage bitmap1 = Shown(Controls(frame).mapView);
    const struct {
        int room, minimap;
    } cases[] = {{2, 1}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << "x, minimap " << c.minimap << "x");
        SizeFor(frame, c.room, c.minimap);
        ASSERT_EQ(ScalesOf(frame).RoomScale(), c.room);
        ASSERT_EQ(ScalesOf(frame).MinimapScale(), c.minimap);
        // The same cell under the pointer, at the enlarged picture.
        SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, 5 * 16 + 3, 2 * 16 + 9);
        Settle();
        const wxImage room = ScreenPart(Controls(frame).mapView, Times(kRoom, c.room));
        EXPECT_EQ(DifferingPixels(WithoutCorners(room, c.room), WithoutCorners(EnlargeImage(room1, c.room), c.room)), 0);
        const wxImage minimap = ScreenPart(Controls(frame).minimapView, Times(kMinimap, c.minimap));
        EXPECT_EQ(DifferingPixels(WithoutCorners(minimap, c.minimap),
                                  WithoutCorners(EnlargeImage(minimap1, c.minimap), c.minimap)),
                  0);
        // The picture the view keeps (and copies) stays at 1x.
        EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), bitmap1));
    }
    CloseProgram(frame);
}

// Every pixel of a 2x view names what the matching 1x pixel names, and a
// 3x view the same; both pixels of a block say the same.
TEST(RoomZoom, HoverTextsNameWhatThe1xPixelNames) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    ShowRoom(PanelTestAccess::Document(frame), {0, 0x12});
    Settle();
    BackedPanelWithGrid* view = Controls(frame).mapView;
    const int width = 16 * frame->Document().Model().RoomLayout().Width();
    const int height = 16 * frame->Document().Model().RoomLayout().Height();
    // Corners, a warp's marker (metatile 3, 3), block edges, the middle,
    // and one pixel past the room's edge.
    const std::vector<wxPoint> pixels = {{0, 0},   {width - 1, height - 1}, {3 * 16 + 1, 3 * 16 + 1},
                                         {15, 16}, {16, 15},                {width / 2 + 3, height / 2 - 5},
                                         {width, 5}};
    std::vector<std::string> at1;
    for (const wxPoint& p : pixels) {
        SendMouse(view, wxEVT_MOTION, view->Origin().x + p.x, view->Origin().y + p.y);
        at1.push_back(StatusOf(frame));
    }
    // The texts differ from pixel to pixel, so a wrong pixel shows.
    EXPECT_GE(std::set<std::string>(at1.begin(), at1.end()).size(), pixels.size() - 1);
    for (int factor : {2, 3}) {
        SizeFor(frame, factor, 1);
        ASSERT_EQ(view->Scale(), factor);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const wxPoint& p = pixels[i];
            SCOPED_TRACE(testing::Message() << factor << "x at " << p.x << "," << p.y);
            for (int inside : {0, factor - 1}) {
                // Panel pixels from the picture's corner, where the view centres it.
                SendMouse(view, wxEVT_MOTION, view->Origin().x + p.x * factor + inside,
                          view->Origin().y + p.y * factor + inside);
                EXPECT_EQ(StatusOf(frame), at1[i]);
                EXPECT_EQ(view->Mouse(), p);
                EXPECT_EQ(view->HoverCell(), wxPoint(p.x / 16, p.y / 16));
            }
        }
    }
    CloseProgram(frame);
}

// Clicks land on the room or the warp under the pointer: a minimap cell at
// 2x goes to its room, a warp's marker at 2x where it leads at 1x.
TEST(RoomZoom, ClicksAt2xGoWhereThe1xPixelsGo) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    // Where room 0:12's warp tile (metatile 3, 3) leads, clicked at 1x.
    ShowRoom(document, {0, 0x12});
    Settle();
    ClickPicture(Controls(frame).mapView, 3 * 16 + 1, 3 * 16 + 1);
    Settle();
    const std::pair<int, int> to = ShownRoom(document);
    ASSERT_NE(to, std::make_pair(0, 0x12));

    SizeFor(frame, 2, 2);
    ASSERT_EQ(ScalesOf(frame).RoomScale(), 2);
    ASSERT_EQ(ScalesOf(frame).MinimapScale(), 2);
    ShowRoom(document, {0, 0x12});
    Settle();
    const wxPoint origin = Controls(frame).mapView->Origin();
    Click(Controls(frame).mapView, origin.x + 6 * 32 + 16, origin.y + 5 * 32 + 16);  // off the marker: nothing
    Settle();
    EXPECT_EQ(ShownRoom(document), std::make_pair(0, 0x12));
    Click(Controls(frame).mapView, origin.x + (3 * 16 + 1) * 2, origin.y + (3 * 16 + 1) * 2);
    Settle();
    EXPECT_EQ(ShownRoom(document), to);

    // The minimap: plane 0's cells, clicked near their far corner at 2x.
    document.GoTo(RoomSelection{});
    Settle();
    BackedPanelWithGrid* minimap = Controls(frame).minimapView;
    const int cellW = minimap->CellWidth(), cellH = minimap->CellHeight();
    const int columns = minimap->GridWidth() / cellW, rows = minimap->GridHeight() / cellH;
    ASSERT_GT(columns, 2);
    ASSERT_GT(rows, 2);
    const std::pair<int, int> cells[] = {{columns - 1, rows - 1}, {1, 2}, {2, 0}, {0, 1}};
    for (const auto& [column, row] : cells) {
        SCOPED_TRACE(testing::Message() << column << "," << row);
        const wxPoint corner = minimap->Origin();
        Click(minimap, corner.x + ((column + 1) * cellW - 1) * 2 + 1, corner.y + ((row + 1) * cellH - 1) * 2 + 1);
        EXPECT_EQ(document.Current().x, column);
        EXPECT_EQ(document.Current().y, row);
        // The red marker frames that cell, at 2x.
        EXPECT_EQ(minimap->MarkerRect(minimap->Marker(0)),
                  wxRect(corner.x + (column * cellW - 1) * 2, corner.y + (row * cellH - 1) * 2, (cellW + 2) * 2,
                         (cellH + 2) * 2));
    }
    // Past the grid's last cell, nothing.
    const RoomSelection before = document.Current();
    Click(minimap, minimap->Origin().x + columns * cellW * 2 + 1, minimap->Origin().y + 1);
    EXPECT_EQ(document.Current().x, before.x);
    CloseProgram(frame);
}

// View > Zoom In grows the window to hold the next factor, Zoom Out and
// Actual Size keep the window and give the room to the minimap, Fit to
// Window fits again; a factor the screen cannot hold is not taken.
TEST(RoomZoom, TheViewMenuZoomsTheRoomView) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    const int zoomIn = MenuId(frame, "View", "Zoom In");
    const int zoomOut = MenuId(frame, "View", "Zoom Out");
    const int actual = MenuId(frame, "View", "Actual Size");
    const int fit = MenuId(frame, "View", "Fit to Window");
    ASSERT_NE(zoomIn, wxNOT_FOUND);
    ASSERT_NE(zoomOut, wxNOT_FOUND);
    ASSERT_NE(actual, wxNOT_FOUND);
    ASSERT_NE(fit, wxNOT_FOUND);
    wxMenuBar* bar = frame->GetMenuBar();

    ASSERT_TRUE(ChooseMenu(frame, zoomIn));
    Settle();
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), 2);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 2);
    ExpectRoomViewAt(Controls(frame).mapView, 2);
    EXPECT_FALSE(bar->IsChecked(fit));
    ASSERT_TRUE(ChooseMenu(frame, zoomIn));
    Settle();
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 3);
    const wxSize at3 = frame->GetSize();
    // The window is on the screen, whole.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(frame->GetScreenRect())) << frame->GetScreenRect().x;

    // Out and Actual Size: the room view shrinks, the window stays, the
    // minimap takes the room.
    ASSERT_TRUE(ChooseMenu(frame, zoomOut));
    Settle();
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 2);
    EXPECT_EQ(frame->GetSize(), at3);
    ASSERT_TRUE(ChooseMenu(frame, actual));
    Settle();
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), 1);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 1);
    EXPECT_GT(ScalesOf(frame).MinimapScale(), 1);
    EXPECT_EQ(frame->GetSize(), at3);
    ASSERT_TRUE(ChooseMenu(frame, zoomOut));  // no less than 1x
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 1);
    // Fit: as large as the window allows again.
    ASSERT_TRUE(ChooseMenu(frame, fit));
    Settle();
    EXPECT_TRUE(bar->IsChecked(fit));
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), kFitRoomZoom);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 3);
    // Unchecked, the factor shown becomes the chosen one.
    ASSERT_TRUE(ChooseMenu(frame, fit));
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), 3);

    // Zooming in until the screen is full stops there and says so.
    for (int i = 0; i < kMaxViewScale; ++i) ASSERT_TRUE(ChooseMenu(frame, zoomIn));
    Settle();
    const int largest = ScalesOf(frame).RoomScale();
    EXPECT_LT(largest, kMaxViewScale);
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), largest);
    EXPECT_NE(StatusOf(frame).find("No room on the screen"), std::string::npos) << StatusOf(frame);
    EXPECT_TRUE(screen.Contains(frame->GetScreenRect()));
    ExpectRoomViewAt(Controls(frame).mapView, largest);
    CloseProgram(frame);
}

// Types a key through the X server and lets the program answer until `done` holds.
bool Typed(int key, int modifiers, const std::function<bool()>& done) {
    wxUIActionSimulator user;
    user.Char(key, modifiers);
    SettleUntil(done);
    return done();
}

TEST(RoomZoom, KeysZoomAsTheMenuDoes) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    EXPECT_TRUE(FocusOn(Controls(frame).mapView));
    EXPECT_TRUE(Typed('=', wxMOD_CONTROL, [&] { return ScalesOf(frame).RoomScale() == 2; }));
    EXPECT_TRUE(Typed('-', wxMOD_CONTROL, [&] { return ScalesOf(frame).RoomZoom() == 1; }));
    EXPECT_TRUE(Typed('=', wxMOD_CONTROL, [&] { return ScalesOf(frame).RoomZoom() == 2; }));
    EXPECT_TRUE(Typed('0', wxMOD_CONTROL, [&] { return ScalesOf(frame).RoomZoom() == 1; }));
    EXPECT_TRUE(Typed(WXK_NUMPAD_ADD, wxMOD_CONTROL, [&] { return ScalesOf(frame).RoomZoom() == 2; }));
    // The map view still walks the rooms by the arrow keys.
    const int x = frame->Document().Current().x;
    EXPECT_TRUE(Typed(WXK_RIGHT, wxMOD_NONE, [&] { return frame->Document().Current().x != x; }));
    CloseProgram(frame);
}

// The chosen zoom comes back in the next run, shown as large as the
// window allows; and so does fitting.
TEST(RoomZoom, TheZoomIsRemembered) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Zoom In")));
    ASSERT_EQ(ScalesOf(frame).RoomZoom(), 2);
    CloseProgram(frame);

    // The window as it was left, with every column shown: no room for 2x
    // on the test display until the sheets are hidden again.
    frame = StartProgram({"quillot", DemoRom()});
    SettleLong();
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), 2);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(MenuId(frame, "View", "Fit to Window")));
    if (ScalesOf(frame).Needs(2, 1).x > frame->GetClientSize().x) {
        EXPECT_EQ(ScalesOf(frame).RoomScale(), 1);
        HideTheSheetColumns(frame);
        SettleLong();
    }
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 2);
    ExpectRoomViewAt(Controls(frame).mapView, 2);
    // A chosen zoom is not exceeded in a larger window; fitting is.
    frame->SetClientSize(ScalesOf(frame).Needs(3, 1));
    SettleLong();
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 2);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Fit to Window")));
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 3);
    CloseProgram(frame);

    frame = StartProgram({"quillot", DemoRom()});
    SettleLong();
    EXPECT_EQ(ScalesOf(frame).RoomZoom(), kFitRoomZoom);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MenuId(frame, "View", "Fit to Window")));
    CloseProgram(frame);
}

// Copy still serves the room at 1x.
TEST(RoomZoom, CopyServesTheRoomAt1x) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    SizeFor(frame, 2, 1);
    ASSERT_EQ(ScalesOf(frame).RoomScale(), 2);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Edit", "Copy Room Picture")));
    const wxImage copied = ClipboardImage();
    ASSERT_TRUE(copied.IsOk());
    const GameData& model = frame->Document().Model();
    EXPECT_EQ(copied.GetWidth(), 16 * model.RoomLayout().Width());
    EXPECT_EQ(copied.GetHeight(), 16 * model.RoomLayout().Height());
    EXPECT_TRUE(SameImage(copied, Shown(Controls(frame).mapView).GetSubImage(
                                      wxRect(0, 0, copied.GetWidth(), copied.GetHeight()))));
    CloseProgram(frame);
}

bool WaitForMaximized(MainWindow* frame, bool maximized) {
    SettleUntil([&] { return frame->IsMaximized() == maximized; });
    SettleLong();
    return frame->IsMaximized() == maximized;
}

// The largest room view factor the panel's room holds with the minimap at 1x.
int LargestFit(MainWindow* frame) {
    const wxSize room = PanelOf(frame)->GetClientSize();
    int factor = 1;
    while (factor < kMaxViewScale) {
        const wxSize needs = ScalesOf(frame).Needs(factor + 1, 1);
        if (needs.x > room.x || needs.y > room.y) break;
        ++factor;
    }
    return factor;
}

// Maximised through the window manager, the room view takes the largest
// factor the screen holds and shows the 1x picture enlarged; the next run
// starts maximised; made ordinary again, the window is back at 1x.
TEST(RoomZoom, AMaximisedWindowEnlargesTheRoomView) {
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "no window manager: tools/install-deps.sh installs openbox";
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    HideTheSheetColumns(frame);
    SettleLong();
    ASSERT_FALSE(frame->IsMaximized());
    ASSERT_EQ(ScalesOf(frame).RoomScale(), 1);
    const wxSize ordinary = frame->GetSize();
    // The real pointer may rest over the view: its hover frame is not the room.
    SendMouse(Controls(frame).mapView, wxEVT_LEAVE_WINDOW, -1, -1);
    const wxImage room1 = ScreenPart(Controls(frame).mapView, kRoom);
    ASSERT_TRUE(room1.IsOk());

    frame->Maximize();
    ASSERT_TRUE(WaitForMaximized(frame, true));
    const int factor = ScalesOf(frame).RoomScale();
    EXPECT_GE(factor, 2);
    EXPECT_EQ(factor, LargestFit(frame));
    // The view takes its box; the room is drawn in its middle.
    BackedPanelWithGrid* view = Controls(frame).mapView;
    const wxSize box = view->GetClientSize();
    EXPECT_GE(box.x, kRoom.x * factor);
    EXPECT_GE(box.y, kRoom.y * factor);
    const wxPoint origin = view->Origin();
    EXPECT_EQ(origin, wxPoint((box.x - view->Bitmap().GetWidth() * factor) / 2,
                              (box.y - view->Bitmap().GetHeight() * factor) / 2));
    SendMouse(view, wxEVT_LEAVE_WINDOW, -1, -1);
    const wxImage room = ScreenPart(view, Times(kRoom, factor));
    EXPECT_EQ(DifferingPixels(WithoutCorners(room, factor), WithoutCorners(EnlargeImage(room1, factor), factor)), 0);
    CloseProgram(frame);

    frame = StartProgram({"quillot", DemoRom()});
    EXPECT_TRUE(WaitForMaximized(frame, true));
    if (ScalesOf(frame).Needs(2, 1).x > PanelOf(frame)->GetClientSize().x) {
        HideTheSheetColumns(frame);
        SettleLong();
    }
    EXPECT_EQ(ScalesOf(frame).RoomScale(), factor);
    frame->Maximize(false);
    EXPECT_TRUE(WaitForMaximized(frame, false));
    EXPECT_EQ(frame->GetSize(), ordinary);
    EXPECT_EQ(ScalesOf(frame).RoomScale(), 1);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

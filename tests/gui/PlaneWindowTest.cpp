// The plane window through the real windows: the picture is the plane
// export's, zoom changes what is shown, clicks and hovering name rooms, the
// picture goes to the clipboard, and the window follows the main window.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "export/Exports.h"
#include "export/FileNaming.h"
#include "export/PictureAssembly.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/ExpectedPlane.h"
#include "tools/demo/DemoCartridge.h"
#include "views/PictureBitmaps.h"

// Points and rectangles in failure messages.
inline void PrintTo(const wxPoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
inline void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << " x " << size.y; }
inline void PrintTo(const wxRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace quillot::gui {
namespace {

PlaneWindow* OpenPlaneWindow(MainWindow* frame) {
    const int id = MenuId(frame, "View", "Plane Map");
    EXPECT_NE(id, wxNOT_FOUND);
    EXPECT_TRUE(ChooseMenu(frame, id));
    PlaneWindow* window = frame->PlaneMap();
    if (window) {
        window->Raise();
        Settle();
    }
    return window;
}

// The plane export of the panel's plane, read back from its file.
wxImage ExportedPlane(const MainWindow* frame, int plane) {
    const std::string path = ScratchDir() + "/plane.png";
    EXPECT_TRUE(ExportPlane(frame->Document().Model(), plane, path));
    return wxImage(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

std::string Hex2(int value) { return "0x" + HexDigits(static_cast<uint32_t>(value), 2); }

// The room size in pixels of a plane, from the model's table of planes.
wxSize RoomPixels(const GameData& game, int plane) {
    const PlaneSize size = game.PlaneDimensions(plane);
    return wxSize(16 * size.metatilesAcross, 16 * size.metatilesDown);
}

TEST(PlaneWindow, ShowsThePlaneExportPixelsWithTheTitleOfThePlane) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(frame->Document().HasImage());
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), "Plane Map - " + Controls(frame).planeChoice->GetString(0));

    const wxImage exported = ExportedPlane(frame, 0);
    ASSERT_TRUE(exported.IsOk());
    EXPECT_TRUE(SameImage(window->View()->Picture(), exported));
    EXPECT_EQ(window->View()->Zoom(), 1.0);
    EXPECT_EQ(window->View()->ShownSize(), exported.GetSize());

    // What the screen shows at 1x, top left, is the same picture.
    const wxImage screen = ScreenOf(window->View());
    const wxSize client = window->View()->GetClientSize();
    // The overlay scroll bars cover the right and bottom edges.
    const wxRect corner(0, 0, std::min(client.x, exported.GetWidth()) - 16,
                        std::min(client.y, exported.GetHeight()) - 16);
    // The room frame of the main window's room is drawn over the picture.
    const wxRect room(wxPoint(0, 0), RoomPixels(frame->Document().Model(), 0));
    int differing = 0;
    for (int y = 0; y < corner.height; ++y)
        for (int x = 0; x < corner.width; ++x) {
            if (x <= room.width && y <= room.height) continue;
            if (screen.GetRed(x, y) != exported.GetRed(x, y) ||
                screen.GetGreen(x, y) != exported.GetGreen(x, y) ||
                screen.GetBlue(x, y) != exported.GetBlue(x, y))
                ++differing;
        }
    EXPECT_EQ(differing, 0);

    if (const char* out = std::getenv("QUILLOT_PLANE_SCREENSHOT")) {
        const wxImage shot = ScreenOf(window);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(shot.SaveFile(out, wxBITMAP_TYPE_PNG));
    }
    CloseProgram(frame);
}

// Points of the view whose drawn colour is not the picture's pixel there,
// at the view's zoom and scroll position (the room frame left out).
int PointsOffThePicture(ZoomedPictureView* view) {
    const wxSize client = view->GetClientSize();
    wxPoint at;
    const wxImage drawn = view->Rendered(wxRect(wxPoint(0, 0), client), at);
    const wxImage& picture = view->Picture();
    const wxPoint start = view->GetViewStart();  // in pixels: the scroll rate is 1
    wxRect frame = view->Marker();
    frame.Inflate(1);
    int off = 0, seen = 0;
    for (int y = 0; y < client.y; y += 13)
        for (int x = 0; x < client.x; x += 17) {
            const wxPoint pixel(static_cast<int>((start.x + x) / view->Zoom()),
                                static_cast<int>((start.y + y) / view->Zoom()));
            const wxPoint in(x - at.x, y - at.y);  // the point in the drawn part
            const bool shown = start.x + x < view->ShownSize().x && start.y + y < view->ShownSize().y;
            if (!shown || frame.Contains(pixel)) continue;
            ++seen;
            if (in.x < 0 || in.y < 0 || in.x >= drawn.GetWidth() || in.y >= drawn.GetHeight() ||
                drawn.GetRed(in.x, in.y) != picture.GetRed(pixel.x, pixel.y) ||
                drawn.GetGreen(in.x, in.y) != picture.GetGreen(pixel.x, pixel.y) ||
                drawn.GetBlue(in.x, in.y) != picture.GetBlue(pixel.x, pixel.y))
                ++off;
        }
    EXPECT_GT(seen, 100);
    return off;
}

TEST(PlaneWindow, ZoomStepsAndFitChangeTheShownSize) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    const wxSize picture = view->Picture().GetSize();

    const struct {
        int command;
        double zoom;
    } steps[] = {{PlaneWindow::ID_ZOOM_IN, 2},  {PlaneWindow::ID_ZOOM_IN, 3},
                 {PlaneWindow::ID_ZOOM_OUT, 2}, {PlaneWindow::ID_ZOOM_OUT, 1},
                 {PlaneWindow::ID_ZOOM_OUT, 1}};
    for (const auto& step : steps) {
        EXPECT_TRUE(ChooseMenu(window, step.command));
        EXPECT_EQ(view->Zoom(), step.zoom);
        EXPECT_EQ(view->ShownSize(), wxSize(int(picture.x * step.zoom), int(picture.y * step.zoom)));
        EXPECT_EQ(view->GetVirtualSize(), view->ShownSize());
        // The view draws the picture at that zoom where it is scrolled to.
        EXPECT_EQ(PointsOffThePicture(view), 0) << "zoom " << step.zoom;
    }
    for (int i = 0; i < 10; ++i) ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);
    EXPECT_EQ(view->Zoom(), 8.0);

    // Fit: the whole picture in the window, touching one of its sides.
    EXPECT_TRUE(ChooseMenu(window, PlaneWindow::ID_FIT));
    const wxSize area = view->GetSize();
    const wxSize shown = view->ShownSize();
    EXPECT_LE(shown.x, area.x);
    EXPECT_LE(shown.y, area.y);
    EXPECT_TRUE(shown.x >= area.x - 1 || shown.y >= area.y - 1);
    EXPECT_EQ(PointsOffThePicture(view), 0) << "fitted, zoom " << view->Zoom();

    // Ctrl with the wheel zooms a whole step; the wheel alone does not.
    ChooseMenu(window, PlaneWindow::ID_ZOOM_OUT);
    const double before = view->Zoom();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(view);
    view->ProcessWindowEvent(wheel);
    EXPECT_EQ(view->Zoom(), before);
    wheel.m_controlDown = true;
    view->ProcessWindowEvent(wheel);
    EXPECT_EQ(view->Zoom(), before + 1);
    CloseProgram(frame);
}

TEST(PlaneWindow, AClickSendsTheMainWindowToThatRoomAndMarksIt) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);  // clicks map through the zoom
    const wxSize room = RoomPixels(frame->Document().Model(), 0);
    const wxPoint pixel(2 * room.x + 5, 1 * room.y + 7);
    window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
    Settle();
    const wxPoint at = window->View()->WindowPointOf(pixel);
    Click(window->View(), at.x, at.y);
    EXPECT_EQ(frame->Document().Current().x, 2);
    EXPECT_EQ(frame->Document().Current().y, 1);
    EXPECT_TRUE(Controls(frame).infoText->GetValue().StartsWith("X=2, Y=1, "));
    EXPECT_EQ(window->View()->Marker(), wxRect(wxPoint(2 * room.x, room.y), room));
    CloseProgram(frame);
}

// The status bar names what the cartridge's description has at the pixel
// under the mouse: room, number, area and metatile, for the main window's
// plane and its "Add 2 To Plane" choice.
TEST(PlaneWindow, HoverNamesTheRoomAreaAndMetatileUnderTheMouse) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    cart::RoomOracle oracle(desc);
    const struct {
        int plane;
        bool addTwo;
        int roomX, roomY, metatileX, metatileY;
    } cases[] = {{0, false, 0, 0, 0, 0}, {0, false, 1, 0, 3, 2}, {0, false, 3, 2, 9, 7},
                 {0, true, 0, 0, 0, 0},  {0, true, 3, 2, 9, 7},  {1, true, 2, 1, 5, 4},
                 {1, false, 2, 1, 5, 4}, {4, false, 1, 1, 14, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.plane) + (c.addTwo ? " add 2" : "") + " room " + std::to_string(c.roomX) +
                     ", " + std::to_string(c.roomY));
        if (Controls(frame).planeChoice->GetSelection() != c.plane) ChooseEntry(Controls(frame).planeChoice, c.plane);
        if (Controls(frame).addTwoCheck->GetValue() != c.addTwo) ClickCheck(Controls(frame).addTwoCheck, c.addTwo);
        ASSERT_EQ(frame->Document().Current().addTwo, c.addTwo);

        const cart::ExpectedRoom room = oracle.Expect(c.roomX, c.roomY, c.plane, c.addTwo, -1);
        // Add 2 names other rooms here, so the cases tell the two apart.
        if (c.addTwo) {
            ASSERT_NE(room.area, oracle.Expect(c.roomX, c.roomY, c.plane, false, -1).area);
        }
        const wxSize size = RoomPixels(frame->Document().Model(), c.plane);
        const wxPoint pixel(c.roomX * size.x + 16 * c.metatileX + 4, c.roomY * size.y + 16 * c.metatileY + 9);
        window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
        Settle();
        const wxPoint at = window->View()->WindowPointOf(pixel);
        SendMouse(window->View(), wxEVT_MOTION, at.x, at.y);

        const int metatile = room.cells[static_cast<size_t>(c.metatileY * (room.large ? 16 : 10) + c.metatileX)];
        const std::string expected = "Room " + std::to_string(c.roomX) + ", " + std::to_string(c.roomY) + " (" +
                                     Hex2(room.room) + ")  Area " + Hex2(room.area) + "  Metatile " +
                                     Hex2(metatile) + "  Pixel " + std::to_string(pixel.x) + ", " +
                                     std::to_string(pixel.y);
        EXPECT_EQ(std::string(window->GetStatusBar()->GetStatusText().utf8_str()), expected);
    }
    // Off the picture: nothing.
    SendMouse(window->View(), wxEVT_LEAVE_WINDOW, -1, -1);
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(), "");
    CloseProgram(frame);
}

// A wheel turn over the picture moves the view its way: the wheel up and
// down, Shift with the wheel and a sideways wheel across, and Ctrl with
// the wheel zooms a step keeping the pixel under the mouse in place.
TEST(PlaneWindow, EachWheelTurnMovesTheViewItsWay) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);  // larger than the window both ways
    const wxSize client = view->GetClientSize();
    const wxPoint pointer(client.x / 3, client.y / 4);  // away from the centre, where a zoom anchors itself
    const wxPoint middle((view->ShownSize().x - client.x) / 2, (view->ShownSize().y - client.y) / 2);
    ASSERT_GT(middle.x, 200);
    ASSERT_GT(middle.y, 200);

    auto turn = [&](int rotation, wxMouseWheelAxis axis, bool shift, bool control) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_wheelAxis = axis;
        wheel.m_shiftDown = shift;
        wheel.m_controlDown = control;
        wheel.m_x = pointer.x;
        wheel.m_y = pointer.y;
        wheel.SetEventObject(view);
        view->ProcessWindowEvent(wheel);
        Settle();
    };
    const struct {
        const char* what;
        int rotation;
        wxMouseWheelAxis axis;
        bool shift;
        int turns;          // events of that rotation
        int across, down;  // notches the view moves: right and down positive
    } cases[] = {
        {"wheel down", -120, wxMOUSE_WHEEL_VERTICAL, false, 1, 0, 1},
        {"wheel up", 120, wxMOUSE_WHEEL_VERTICAL, false, 1, 0, -1},
        {"wheel up two notches", 240, wxMOUSE_WHEEL_VERTICAL, false, 1, 0, -2},
        {"Shift, wheel down", -120, wxMOUSE_WHEEL_VERTICAL, true, 1, 1, 0},
        {"Shift, wheel up", 120, wxMOUSE_WHEEL_VERTICAL, true, 1, -1, 0},
        {"sideways wheel right", 120, wxMOUSE_WHEEL_HORIZONTAL, false, 1, 1, 0},
        {"sideways wheel left", -120, wxMOUSE_WHEEL_HORIZONTAL, false, 1, -1, 0},
        // A touchpad or a fine wheel: small turns that add up to notches.
        {"touchpad, up in small turns", 40, wxMOUSE_WHEEL_VERTICAL, false, 6, 0, -2},
        {"touchpad, right in small turns", 30, wxMOUSE_WHEEL_HORIZONTAL, false, 4, 1, 0},
    };
    int notch = 0;  // pixels one notch moves, from the first case
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->Scroll(middle);
        Settle();
        ASSERT_EQ(view->GetViewStart(), middle);
        for (int i = 0; i < c.turns; ++i) turn(c.rotation, c.axis, c.shift, false);
        const wxPoint moved = view->GetViewStart() - middle;
        if (notch == 0) notch = moved.y;
        ASSERT_GT(notch, 0);
        EXPECT_EQ(moved, wxPoint(c.across * notch, c.down * notch));
        EXPECT_EQ(view->Zoom(), 2.0);
        // The status bar follows the pixel now under the still mouse.
        wxPoint pixel;
        ASSERT_TRUE(view->PictureAt(pointer, pixel));
        EXPECT_TRUE(window->GetStatusBar()->GetStatusText().EndsWith(
            wxString::Format("Pixel %d, %d", pixel.x, pixel.y)))
            << window->GetStatusBar()->GetStatusText();
    }

    for (const auto& [rotation, zoom] : {std::pair{120, 3.0}, std::pair{-120, 2.0}, std::pair{-120, 1.0}}) {
        SCOPED_TRACE("Ctrl, wheel " + std::to_string(rotation));
        wxPoint before, after;
        ASSERT_TRUE(view->PictureAt(pointer, before));
        turn(rotation, wxMOUSE_WHEEL_VERTICAL, false, true);
        EXPECT_EQ(view->Zoom(), zoom);
        ASSERT_TRUE(view->PictureAt(pointer, after));
        EXPECT_EQ(after, before);
    }
    CloseProgram(frame);
}

TEST(PlaneWindow, CopyPutsThePlanePictureOnTheClipboard) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);  // the copy is 1x whatever the zoom
    EXPECT_TRUE(ChooseMenu(window, wxID_COPY));
    const wxImage copied = ClipboardImage();
    EXPECT_TRUE(SameImage(copied, ExportedPlane(frame, 0)));
    // The plane as the cartridge's description has it.
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    cart::RoomOracle oracle(desc);
    EXPECT_TRUE(SameImage(copied, ToImage(test::ExpectedPlane(oracle, frame->Document().Model(), 0))));
    CloseProgram(frame);
}

TEST(PlaneWindow, FollowsThePlaneAndTheAddTwoRuleOfTheMainWindow) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    const GameData& model = frame->Document().Model();
    // The pictures are also the planes as the cartridge's description has them.
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    cart::RoomOracle oracle(desc);
    for (int plane : {1, 4}) {
        ChooseEntry(Controls(frame).planeChoice, plane);
        EXPECT_EQ(window->GetTitle(), "Plane Map - " + Controls(frame).planeChoice->GetString(plane));
        EXPECT_TRUE(SameImage(window->View()->Picture(), ExportedPlane(frame, plane)));
        EXPECT_TRUE(SameImage(window->View()->Picture(), ToImage(test::ExpectedPlane(oracle, model, plane))));
    }
    ClickCheck(Controls(frame).addTwoCheck, true);
    PlaneVariant addTwo;
    addTwo.addTwo = true;
    EXPECT_TRUE(SameImage(window->View()->Picture(), ToImage(ComposePlane(model, 4, addTwo))));
    EXPECT_TRUE(SameImage(window->View()->Picture(), ToImage(test::ExpectedPlane(oracle, model, 4, true))));
    // Walking within the plane moves the frame to the new room, not the picture.
    const wxImage before = window->View()->Picture();
    const wxRect marked = window->View()->Marker();
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    EXPECT_TRUE(SameImage(window->View()->Picture(), before));
    const wxSize room = RoomPixels(model, 4);
    EXPECT_EQ(marked.GetSize(), room);
    EXPECT_EQ(window->View()->Marker(), wxRect(marked.GetPosition() + wxPoint(room.x, 0), room));
    CloseProgram(frame);
}

// What the view draws over its whole window, at window coordinates.
wxImage Drawn(const ZoomedPictureView* view) {
    wxPoint at;
    const wxImage part = view->Rendered(wxRect(wxPoint(0, 0), view->GetClientSize()), at);
    EXPECT_EQ(at, wxPoint(0, 0));  // scrolled to the top left
    return part;
}

bool IsBlack(const wxImage& image, const wxPoint& p) {
    return image.GetRed(p.x, p.y) == 0 && image.GetGreen(p.x, p.y) == 0 && image.GetBlue(p.x, p.y) == 0;
}

TEST(PlaneWindow, GridLinesFollowTheRoomBoundaries) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    EXPECT_FALSE(view->GridShown());
    const wxSize room = RoomPixels(frame->Document().Model(), 0);
    const wxImage off = Drawn(view);
    EXPECT_TRUE(ChooseMenu(window, PlaneWindow::ID_GRID));
    EXPECT_TRUE(view->GridShown());
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        view->SetZoom(zoom, wxPoint(0, 0));
        view->Scroll(0, 0);
        const wxImage on = Drawn(view);
        // Away from the frame of room (0, 0): the lines after rooms 1 and 2.
        const wxPoint column(2 * room.x * zoom, (room.y + 20) * zoom);
        const wxPoint row((room.x + 20) * zoom, 2 * room.y * zoom);
        EXPECT_TRUE(IsBlack(on, column));
        EXPECT_TRUE(IsBlack(on, row));
        // Beside the lines, the picture's own pixels.
        const wxImage& picture = view->Picture();
        for (const wxPoint& beside : {column + wxPoint(1, 0), row + wxPoint(0, 1)}) {
            const wxPoint pixel(beside.x / zoom, beside.y / zoom);
            EXPECT_EQ(on.GetRed(beside.x, beside.y), picture.GetRed(pixel.x, pixel.y));
            EXPECT_EQ(on.GetGreen(beside.x, beside.y), picture.GetGreen(pixel.x, pixel.y));
        }
    }
    // Off again: the column shows the picture.
    EXPECT_TRUE(ChooseMenu(window, PlaneWindow::ID_GRID));
    view->SetZoom(1, wxPoint(0, 0));
    view->Scroll(0, 0);
    EXPECT_TRUE(SameImage(Drawn(view), off));
    CloseProgram(frame);
}

// The keys typed on the keyboard, through the X server.
TEST(PlaneWindow, KeysOpenZoomFitAndShowTheGrid) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    frame->Raise();
    Controls(frame).mapView->SetFocus();
    Settle();
    wxUIActionSimulator user;
    user.Char('M', wxMOD_CONTROL);
    for (int i = 0; i < 20 && !frame->PlaneMap(); ++i) Settle();
    PlaneWindow* window = frame->PlaneMap();
    ASSERT_NE(window, nullptr);
    window->Raise();
    window->View()->SetFocus();
    Settle();
    ZoomedPictureView* view = window->View();

    auto typed = [&](int key, int modifiers, auto done) {
        user.Char(key, modifiers);
        for (int i = 0; i < 20 && !done(); ++i) Settle();
        return done();
    };
    EXPECT_TRUE(typed('=', wxMOD_CONTROL, [&] { return view->Zoom() == 2; }));
    EXPECT_TRUE(typed('-', wxMOD_CONTROL, [&] { return view->Zoom() == 1; }));
    EXPECT_TRUE(typed('g', wxMOD_NONE, [&] { return view->GridShown(); }));
    EXPECT_TRUE(typed('g', wxMOD_NONE, [&] { return !view->GridShown(); }));
    EXPECT_TRUE(typed('0', wxMOD_CONTROL, [&] { return view->Zoom() != 1; }));
    CloseProgram(frame);
}

TEST(PlaneWindow, NothingOpenShowsNoWindow) {
    MainWindow* frame = StartProgram();
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    EXPECT_EQ(frame->PlaneMap(), nullptr);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

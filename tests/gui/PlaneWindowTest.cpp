// The plane window through the real windows: the picture is the plane
// export's, zoom changes what is shown, clicks and hovering name rooms, the
// picture goes to the clipboard, and the window follows the main window.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include "GuiHarness.h"
#include "export/Exports.h"
#include "export/FileNaming.h"
#include "export/PictureAssembly.h"
#include "views/PictureBitmaps.h"

namespace quillot::gui {
namespace {

PlaneWindow* OpenPlaneWindow(QuillotFrame* frame) {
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
wxImage ExportedPlane(const QuillotFrame* frame, int plane) {
    const std::string path = ScratchDir() + "/plane.png";
    EXPECT_TRUE(ExportPlane(frame->panel->Model(), plane, path));
    return wxImage(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

wxImage ClipboardImage() {
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_BITMAP)) return wxImage();
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data)) return wxImage();
    return data.GetBitmap().ConvertToImage();
}

std::string Hex2(int value) { return "0x" + HexDigits(static_cast<uint32_t>(value), 2); }

// The room size in pixels of a plane, from the model's table of planes.
wxSize RoomPixels(const GameData& game, int plane) {
    const PlaneSize size = game.PlaneDimensions(plane);
    return wxSize(16 * size.metatilesAcross, 16 * size.metatilesDown);
}

TEST(PlaneWindow, ShowsThePlaneExportPixelsWithTheTitleOfThePlane) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(frame->panel->HasImage());
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), "Plane Map - " + frame->panel->planeChoice->GetString(0));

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
    const wxRect room(wxPoint(0, 0), RoomPixels(frame->panel->Model(), 0));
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

TEST(PlaneWindow, ZoomStepsAndFitChangeTheShownSize) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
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
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);  // clicks map through the zoom
    const wxSize room = RoomPixels(frame->panel->Model(), 0);
    const wxPoint pixel(2 * room.x + 5, 1 * room.y + 7);
    window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
    Settle();
    const wxPoint at = window->View()->WindowPointOf(pixel);
    Click(window->View(), at.x, at.y);
    EXPECT_EQ(frame->panel->Current().x, 2);
    EXPECT_EQ(frame->panel->Current().y, 1);
    EXPECT_TRUE(frame->panel->infoText->GetValue().StartsWith("X=2, Y=1, "));
    EXPECT_EQ(window->View()->Marker(), wxRect(wxPoint(2 * room.x, room.y), room));
    CloseProgram(frame);
}

TEST(PlaneWindow, HoverNamesTheRoomAreaAndMetatileUnderTheMouse) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    const GameData& model = frame->panel->Model();
    const wxSize room = RoomPixels(model, 0);
    const struct {
        int roomX, roomY, metatileX, metatileY;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 3, 2}, {3, 2, 9, 7}};
    for (const auto& c : cases) {
        const wxPoint pixel(c.roomX * room.x + 16 * c.metatileX + 4,
                            c.roomY * room.y + 16 * c.metatileY + 9);
        window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
        Settle();
        const wxPoint at = window->View()->WindowPointOf(pixel);
        SendMouse(window->View(), wxEVT_MOTION, at.x, at.y);

        // The same room, selected in a model of its own.
        GameData oracle;
        oracle.Attach(model.Image());
        RoomSelection selection;
        selection.x = c.roomX;
        selection.y = c.roomY;
        oracle.SelectRoom(selection);
        const PlaneDescription where = oracle.DescribePlane(0);
        const int number = oracle.RoomIndex(c.roomX, c.roomY, where.floor);
        const std::string expected =
            "Room " + std::to_string(c.roomX) + ", " + std::to_string(c.roomY) + " (" +
            Hex2(number) + ")  Area " + Hex2(oracle.RoomArea(number, where.roomGroup) & 0x7F) +
            "  Metatile " + Hex2(oracle.RoomLayout().At(c.metatileX, c.metatileY)) + "  Pixel " +
            std::to_string(pixel.x) + ", " + std::to_string(pixel.y);
        EXPECT_EQ(window->GetStatusBar()->GetStatusText(), wxString::FromUTF8(expected.c_str()));
    }
    // Off the picture: nothing.
    SendMouse(window->View(), wxEVT_LEAVE_WINDOW, -1, -1);
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(), "");
    CloseProgram(frame);
}

TEST(PlaneWindow, CopyPutsThePlanePictureOnTheClipboard) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ChooseMenu(window, PlaneWindow::ID_ZOOM_IN);  // the copy is 1x whatever the zoom
    EXPECT_TRUE(ChooseMenu(window, wxID_COPY));
    EXPECT_TRUE(SameImage(ClipboardImage(), ExportedPlane(frame, 0)));
    CloseProgram(frame);
}

TEST(PlaneWindow, FollowsThePlaneAndTheAddTwoRuleOfTheMainWindow) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    const GameData& model = frame->panel->Model();
    for (int plane : {1, 4}) {
        ChooseEntry(frame->panel->planeChoice, plane);
        EXPECT_EQ(window->GetTitle(), "Plane Map - " + frame->panel->planeChoice->GetString(plane));
        EXPECT_TRUE(SameImage(window->View()->Picture(), ExportedPlane(frame, plane)));
    }
    ClickCheck(frame->panel->addTwoCheck, true);
    PlaneVariant addTwo;
    addTwo.addTwo = true;
    EXPECT_TRUE(SameImage(window->View()->Picture(), ToImage(ComposePlane(model, 4, addTwo))));
    // Walking within the plane moves the frame, not the picture.
    const wxImage before = window->View()->Picture();
    PressKey(frame->panel->mapView, WXK_RIGHT);
    EXPECT_TRUE(SameImage(window->View()->Picture(), before));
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
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    EXPECT_FALSE(view->GridShown());
    const wxSize room = RoomPixels(frame->panel->Model(), 0);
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
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    frame->Raise();
    frame->panel->mapView->SetFocus();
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
    QuillotFrame* frame = StartProgram();
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    EXPECT_EQ(frame->PlaneMap(), nullptr);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

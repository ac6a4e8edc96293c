// The drawing panels on a window of their own: bitmap hand-over, grid,
// hover frame and markers, read back from the screen.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "tests/gui/GuiHarness.h"
#include "views/BackedPanel.h"

namespace quillot::gui {
namespace {

// Sends mouse events to a grid panel in a bare frame and checks the cell it reports and the pixels
// it paints. Three units meet here: mouse events use panel pixels, the pointer and the grid's
// extent use picture pixels, and markers use cells. The first two are the same until SetScale.
// Tests of the painting set bitmap, grid and markers first, then refresh and read the screen. Each
// test gets a fresh frame, so no grid, marker or hover state carries over.
class Panels : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(400, 300));
        holder = new wxPanel(frame);
        grid = new BackedPanelWithGrid(holder, wxID_ANY, wxPoint(0, 0), wxSize(160, 128));
        grid->SetBackgroundColour(*wxBLUE);
        frame->Show();
        Settle();
    }
    void TearDown() override {
        frame->Destroy();
        // Destroy only queues the frame for deletion; the idle pass carries it out before the next
        // test. The children, holder and grid, are deleted with their parent.
        wxTheApp->ProcessIdle();
    }
    wxFrame* frame = nullptr;
    wxPanel* holder = nullptr;
    BackedPanelWithGrid* grid = nullptr;
};

TEST_F(Panels, StartsEmptyWithNoHoverBeforeTheFirstGrid) {
    EXPECT_FALSE(grid->Bitmap().IsOk());
    EXPECT_EQ(grid->CellWidth(), 16);
    EXPECT_EQ(grid->GridWidth(), 0);
    grid->TrackHover(true);
    SendMouse(grid, wxEVT_MOTION, 5, 5);
    EXPECT_FALSE(grid->HoverMarker().visible);  // a 0 x 0 extent holds no pointer
    EXPECT_EQ(grid->HoverCell().x, 0);
}

TEST_F(Panels, HoverFollowsThePointerWithinTheExtent) {
    grid->SetGrid(10, 8, 160, 128);
    grid->TrackHover(true);
    const struct {
        int x, y;
        bool visible;
        // A hidden marker keeps the cell it last showed, so the cases depend on their order: (160,
        // 5) still expects 15, 15 from the case before. The extent is half open: 159 is inside and
        // 160 outside. For (35, 17), 35 / 10 = 3 and 17 / 8 = 2.
        int column, row;
    } cases[] = {{0, 0, true, 0, 0},       {159, 127, true, 15, 15}, {160, 5, false, 15, 15},
                 {35, 17, true, 3, 2},     {-1, 5, false, 3, 2},     {5, 128, false, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SendMouse(grid, wxEVT_MOTION, c.x, c.y);
        EXPECT_EQ(grid->HoverMarker().visible, c.visible);
        EXPECT_EQ(grid->HoverMarker().column, c.column);
        EXPECT_EQ(grid->HoverMarker().row, c.row);
        EXPECT_EQ(grid->Mouse().x, c.x);
        // Unlike the marker, the hover cell goes on past the right edge: x = 160 gives 16. Left of
        // the picture it must be -1, where plain integer division of -1 by 10 would give 0.
        EXPECT_EQ(grid->HoverCell().x, c.x >= 0 ? c.x / 10 : -1);  // none left of the picture
    }
}

TEST_F(Panels, SetGridReevaluatesTheRestingPointer) {
    grid->SetGrid(10, 8, 160, 128);
    grid->TrackHover(true);
    SendMouse(grid, wxEVT_MOTION, 100, 50);
    EXPECT_EQ(grid->HoverMarker().column, 10);
    // No mouse event follows, so the new cell must come from the remembered pointer (100, 50): 100
    // / 20 = 5 and 50 / 16 = 3.
    grid->SetGrid(20, 16, 160, 128);  // larger cells: the frame moves
    EXPECT_TRUE(grid->HoverMarker().visible);
    EXPECT_EQ(grid->HoverMarker().column, 5);
    EXPECT_EQ(grid->HoverMarker().row, 3);
    grid->SetGrid(20, 16, 60, 40);  // smaller extent: the frame hides
    EXPECT_FALSE(grid->HoverMarker().visible);
    // The height of 5 is ignored once the width is -1.
    grid->SetGrid(16, 16, -1, 5);  // -1 takes both extents from the client size
    EXPECT_EQ(grid->GridWidth(), grid->GetClientSize().x);
    EXPECT_EQ(grid->GridHeight(), grid->GetClientSize().y);
    // The event's own position (3, 3) lies inside the extent but must not be used.
    SendMouse(grid, wxEVT_LEAVE_WINDOW, 3, 3);
    EXPECT_EQ(grid->Mouse().x, -1);
    EXPECT_EQ(grid->Mouse().y, -1);
    EXPECT_EQ(grid->HoverCell().x, -1);
    EXPECT_FALSE(grid->HoverMarker().visible);
    // Leaving erased the remembered position, so there is no pointer to place in the new grid.
    grid->SetGrid(16, 16, 160, 128);  // does not bring it back
    EXPECT_FALSE(grid->HoverMarker().visible);
}

TEST_F(Panels, WithoutTrackingTheCellIsStillKnown) {
    grid->SetGrid(10, 8, 160, 128);
    // TrackHover was not called: it governs the frame, not the cell, which is 45 / 10 = 4 and 30 /
    // 8 = 3.
    SendMouse(grid, wxEVT_MOTION, 45, 30);
    EXPECT_EQ(grid->HoverCell().x, 4);
    EXPECT_EQ(grid->HoverCell().y, 3);
    EXPECT_FALSE(grid->HoverMarker().visible);
}

TEST_F(Panels, BitmapAndMarkersReachTheScreen) {
    wxImage picture(160, 128);
    picture.SetRGB(wxRect(0, 0, 160, 128), 0, 200, 0);
    grid->ShowBitmap(wxBitmap(picture));
    grid->SetGrid(10, 8, 160, 128);
    CellMarker marker;
    marker.thickness = 2;
    marker.visible = true;
    // Red keeps its default, which the pixels below show to be 255.
    marker.green = marker.blue = 0;
    grid->AddMarker(CellMarker());
    CellMarker moved = marker;
    moved.column = moved.row = 0;
    // MoveMarker replaces the whole marker, not just its cell: the default one added above takes
    // on this visibility, thickness and colour.
    grid->MoveMarker(0, moved);
    EXPECT_TRUE(grid->Marker(0).visible);
    // The 10 x 8 cell grows by one pixel, half the thickness, on each side. Across it spans -1 to
    // 10, so the left bar is columns -1 and 0, of which -1 is off the panel.
    EXPECT_EQ(grid->MarkerRect(grid->Marker(0)), wxRect(-1, -1, 12, 10));
    grid->Refresh();
    const wxImage screen = ScreenOf(grid);
    auto rgb = [&](int x, int y) {
        return std::make_tuple(int(screen.GetRed(x, y)), int(screen.GetGreen(x, y)),
                               int(screen.GetBlue(x, y)));
    };
    const auto red = std::make_tuple(255, 0, 0);
    const auto green = std::make_tuple(0, 200, 0);
    EXPECT_EQ(rgb(0, 0), red);    // one pixel of the top and left bars shows
    EXPECT_EQ(rgb(1, 1), green);
    EXPECT_EQ(rgb(9, 4), red);    // right bar: columns 9 and 10
    EXPECT_EQ(rgb(10, 4), red);
    EXPECT_EQ(rgb(11, 4), green);
    EXPECT_EQ(rgb(4, 7), red);    // bottom bar: rows 7 and 8
    EXPECT_EQ(rgb(4, 8), red);
    EXPECT_EQ(rgb(4, 9), green);
    EXPECT_EQ(rgb(50, 50), green);
}

TEST_F(Panels, PlainPanelShowsItsBitmapAtTheCorner) {
    // Placed at x = 200, clear of the grid panel, which ends at 159.
    auto* plain = new BackedPanel(holder, wxID_ANY, wxPoint(200, 0), wxSize(64, 32));
    wxImage picture(64, 32);
    picture.SetRGB(wxRect(0, 0, 64, 32), 10, 20, 30);
    // One odd pixel in the corner would expose a picture drawn with an offset.
    picture.SetRGB(wxRect(0, 0, 1, 1), 250, 240, 230);
    plain->ShowBitmap(wxBitmap(picture));
    plain->Refresh();
    const wxImage screen = ScreenOf(plain);
    EXPECT_EQ(screen.GetRed(0, 0), 250);
    EXPECT_EQ(screen.GetGreen(0, 0), 240);
    EXPECT_EQ(screen.GetRed(63, 31), 10);
    EXPECT_EQ(screen.GetBlue(63, 31), 30);
}

}  // namespace
}  // namespace quillot::gui

namespace quillot::gui {
namespace {

// At 3x each picture pixel is a 3 x 3 block: the pointer is read in picture
// pixels, markers and the hover frame cover the blocks of their 1x pixels.
TEST_F(Panels, AScaledPanelEnlargesAndReadsThePointerInPicturePixels) {
    grid->SetSize(wxSize(160 * 3, 128 * 3));
    holder->SetSize(wxSize(160 * 3, 128 * 3));
    // The frame from SetUp is 400 x 300, too small to show all of a 480 x 384 panel.
    frame->SetClientSize(wxSize(160 * 3, 128 * 3));
    wxImage picture(160, 128);
    picture.SetRGB(wxRect(0, 0, 160, 128), 0, 200, 0);
    picture.SetRGB(wxRect(40, 30, 1, 1), 250, 240, 230);
    grid->ShowBitmap(wxBitmap(picture));
    grid->SetScale(3);
    EXPECT_EQ(grid->Scale(), 3);
    EXPECT_EQ(grid->Bitmap().GetWidth(), 160);  // the picture stays at 1x
    // Cells and extent stay in picture pixels; on the panel a cell covers 30 x 24.
    grid->SetGrid(10, 8, 160, 128);
    grid->TrackHover(true);
    const struct {
        int x, y;            // panel pixels
        // Division by the scale rounds down, also below zero: -1 gives -1 and -4 gives -2, where
        // truncation would give 0 and -1. At the far edge 479 / 3 = 159 is still inside, 480 / 3 =
        // 160 is not.
        int pictureX, pictureY;
        bool visible;
    } cases[] = {{0, 0, 0, 0, true},      {2, 2, 0, 0, true},         {3, 5, 1, 1, true},
                 {479, 383, 159, 127, true}, {480, 10, 160, 3, false}, {-1, 4, -1, 1, false},
                 {-3, -4, -1, -2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SendMouse(grid, wxEVT_MOTION, c.x, c.y);
        EXPECT_EQ(grid->PicturePoint(wxPoint(c.x, c.y)), wxPoint(c.pictureX, c.pictureY));
        EXPECT_EQ(grid->Mouse(), wxPoint(c.pictureX, c.pictureY));
        EXPECT_EQ(grid->HoverMarker().visible, c.visible);
        if (c.visible) {
            EXPECT_EQ(grid->HoverCell(), wxPoint(c.pictureX / 10, c.pictureY / 8));
            EXPECT_EQ(grid->HoverMarker().column, c.pictureX / 10);
        }
    }
    CellMarker marker;
    marker.thickness = 2;
    marker.visible = true;
    marker.green = marker.blue = 0;
    marker.column = marker.row = 1;
    grid->AddMarker(marker);
    // At 1x, cell (1, 1) starts at (10, 8), and its frame is (9, 7) with size 12 x 10; times 3
    // that is (27, 21) with size 36 x 30.
    EXPECT_EQ(grid->MarkerRect(grid->Marker(0)), wxRect(27, 21, 36, 30));
    // With the pointer gone, no hover frame can cover the pixels read below.
    SendMouse(grid, wxEVT_LEAVE_WINDOW, 0, 0);
    grid->Refresh();
    Settle();
    const wxImage screen = ScreenByImport(grid, wxSize(480, 384));
    ASSERT_TRUE(screen.IsOk());
    auto rgb = [&](int x, int y) {
        return std::make_tuple(int(screen.GetRed(x, y)), int(screen.GetGreen(x, y)), int(screen.GetBlue(x, y)));
    };
    const auto red = std::make_tuple(255, 0, 0);
    const auto green = std::make_tuple(0, 200, 0);
    const auto light = std::make_tuple(250, 240, 230);
    // Pixel (40, 30) as the block (120..122, 90..92).
    EXPECT_EQ(rgb(120, 90), light);
    EXPECT_EQ(rgb(122, 92), light);
    // The neighbours must be pure green: enlarging may not blend colours.
    EXPECT_EQ(rgb(119, 90), green);
    EXPECT_EQ(rgb(123, 92), green);
    EXPECT_EQ(rgb(120, 93), green);
    // The marker: two 1x pixels thick, six panel pixels; then the picture.
    EXPECT_EQ(rgb(27, 30), red);
    EXPECT_EQ(rgb(32, 30), red);
    EXPECT_EQ(rgb(33, 30), green);
    // The rectangle ends at 27 + 36 - 1 = 62, so the right bar is columns 57 to 62. Row 40 lies
    // between the top and bottom bars.
    EXPECT_EQ(rgb(62, 40), red);
    EXPECT_EQ(rgb(57, 40), red);
    EXPECT_EQ(rgb(56, 40), green);
    // SetGrid with -1 takes the extent from the client size, in picture pixels.
    grid->SetGrid(16, 16, -1, -1);
    EXPECT_EQ(grid->GridWidth(), grid->GetClientSize().x / 3);
    // Back at 1x the picture is shown as it is again.
    grid->SetScale(1);
    grid->Refresh();
    const wxImage again = ScreenByImport(grid, wxSize(160, 128));
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(std::make_tuple(int(again.GetRed(40, 30)), int(again.GetGreen(40, 30)), int(again.GetBlue(40, 30))),
              light);
    // Green right beside the light pixel shows that it is one pixel wide again, not three.
    EXPECT_EQ(std::make_tuple(int(again.GetRed(41, 30)), int(again.GetGreen(41, 30)), int(again.GetBlue(41, 30))),
              green);
}

}  // namespace
}  // namespace quillot::gui

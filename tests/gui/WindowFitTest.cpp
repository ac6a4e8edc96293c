// The main window on a desktop with a window manager, read from the screen
// as a person sees it: a first size that uses the screen, the room in the
// middle of its box on the window's own background, no band of empty space
// when maximised, and no control shown smaller than its text needs.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/gui/WindowManager.h"
#include "views/PictureBitmaps.h"

namespace quillot::gui {
namespace {

void SettleLong() {
    for (int i = 0; i < 10; ++i) Settle();
}

// Every control shown is at least its best size: a label, choice, check
// box or spin control smaller than that has its text cut.
void ExpectNothingCut(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown()) continue;
        const bool labelled = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxChoice*>(child) ||
                              dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxSpinCtrl*>(child);
        if (labelled) {
            const wxSize best = child->GetBestSize(), shown = child->GetSize();
            EXPECT_GE(shown.x, best.x) << child->GetClassInfo()->GetClassName() << " \""
                                       << child->GetLabel() << "\"";
            EXPECT_GE(shown.y, best.y) << child->GetClassInfo()->GetClassName() << " \""
                                       << child->GetLabel() << "\"";
        }
        ExpectNothingCut(child);
    }
}

// A view on the screen: its picture where the view says, in the middle of
// the view, enlarged pixel for pixel, and around it the window's own
// background, no colour block. The rectangles of `marked` (panel pixels)
// carry the view's markers and are left out.
void ExpectPictureCentred(BackedPanelWithGrid* view, std::vector<wxRect> marked = {}) {
    const wxSize client = view->GetClientSize();
    const int scale = view->Scale();
    const wxSize picture(view->Bitmap().GetWidth() * scale, view->Bitmap().GetHeight() * scale);
    const wxPoint origin = view->Origin();
    EXPECT_EQ(origin.x, (client.x - picture.x) / 2);
    EXPECT_EQ(origin.y, (client.y - picture.y) / 2);
    // The real pointer may rest over the view: its hover frame is not the picture.
    SendMouse(view, wxEVT_LEAVE_WINDOW, -1, -1);
    wxImage screen = ScreenByImport(view, client);
    ASSERT_TRUE(screen.IsOk());
    wxImage expected(client);
    expected.Paste(EnlargeImage(Shown(view), scale), origin.x, origin.y);
    for (const wxRect& mark : marked) {
        screen.SetRGB(mark.Intersect(wxRect(client)), 0, 0, 0);
        expected.SetRGB(mark.Intersect(wxRect(client)), 0, 0, 0);
    }
    // Away from the frame's rounded corners.
    const wxRect inner(origin + wxPoint(8 * scale, 8 * scale), picture - wxSize(16 * scale, 16 * scale));
    EXPECT_EQ(DifferingPixels(screen.GetSubImage(inner), expected.GetSubImage(inner)), 0);
    const wxColour background = view->GetBackgroundColour();
    EXPECT_EQ(background, wxPanel::GetClassDefaultAttributes().colBg);
    // The middle of each margin wider than the frame's edge.
    std::vector<wxPoint> margins;
    if (origin.x > 8) margins.insert(margins.end(), {{origin.x / 2, client.y / 2}, {client.x - origin.x / 2, client.y / 2}});
    if (origin.y > 8) margins.insert(margins.end(), {{client.x / 2, origin.y / 2}, {client.x / 2, client.y - origin.y / 2}});
    for (const wxPoint& at : margins) {
        SCOPED_TRACE(testing::Message() << "margin at " << at.x << "," << at.y);
        EXPECT_EQ(wxColour(screen.GetRed(at.x, at.y), screen.GetGreen(at.x, at.y), screen.GetBlue(at.x, at.y)),
                  background);
    }
}

void ExpectRoomCentred(BackedPanelWithGrid* view) { ExpectPictureCentred(view); }

// The minimap's red marker frames the room on show.
void ExpectMinimapCentred(BackedPanelWithGrid* minimap) {
    ExpectPictureCentred(minimap, {minimap->MarkerRect(minimap->Marker(0))});
}

// The columns side by side fill the panel's width, and each column's boxes
// reach down to the panel's bottom: no band wider than kBand pixels is left.
constexpr int kBand = 12;

void ExpectNoEmptyBands(MainWindow* frame) {
    EditingPanel* panel = PanelOf(frame);
    const PanelControls c = Controls(frame);
    const wxSize room = panel->GetClientSize();
    std::vector<wxRect> columns;
    for (wxWindow* column : {c.vramPaletteColumn, c.tilesetColumn, c.mapColumn, c.minimapColumn})
        if (column->IsShown()) columns.push_back(column->GetRect());
    ASSERT_FALSE(columns.empty());
    int right = 0;
    for (const wxRect& column : columns) {
        SCOPED_TRACE(testing::Message() << "column at x " << column.x);
        EXPECT_LE(column.x - right, kBand);
        right = column.GetRight() + 1;
        EXPECT_LE(room.y - (column.GetBottom() + 1), kBand);
    }
    EXPECT_LE(room.x - right, kBand);
    // Inside each column, its lowest box reaches its bottom.
    for (wxWindow* column : {c.vramPaletteColumn, c.tilesetColumn, c.mapColumn, c.minimapColumn}) {
        if (!column->IsShown()) continue;
        int bottom = 0;
        for (wxWindow* child : column->GetChildren())
            if (child->IsShown() && dynamic_cast<wxStaticBox*>(child)) bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
        EXPECT_LE(column->GetClientSize().y - bottom, kBand) << column->GetName();
    }
}

bool WaitForMaximized(MainWindow* frame, bool maximized) {
    SettleUntil([&] { return frame->IsMaximized() == maximized; });
    SettleLong();
    return frame->IsMaximized() == maximized;
}

TEST(WindowFit, TheFirstSizeUsesTheScreenAndMaximisedLeavesNoBands) {
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "no window manager: tools/install-deps.sh installs openbox";
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    SettleLong();
    ASSERT_FALSE(frame->IsMaximized());
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Two thirds of the screen, or more where the controls need it; never past it.
    const wxSize outer = frame->GetSize();
    EXPECT_GE(frame->GetClientSize().x, screen.width * 2 / 3);
    EXPECT_GE(frame->GetClientSize().y, screen.height * 2 / 3);
    EXPECT_LE(outer.x, screen.width);
    EXPECT_LE(outer.y, screen.height);
    {
        SCOPED_TRACE("first size");
        ExpectRoomCentred(Controls(frame).mapView);
        ExpectNothingCut(frame);
    }
    // A room smaller than the view is centred too.
    for (int step = 0; step < 40 && Controls(frame).mapView->Bitmap().GetWidth() == 256; ++step)
        PressKey(Controls(frame).mapView, WXK_RIGHT);

    frame->Maximize();
    ASSERT_TRUE(WaitForMaximized(frame, true));
    {
        SCOPED_TRACE("maximised");
        EXPECT_GE(Controls(frame).mapView->Scale(), 1);
        ExpectRoomCentred(Controls(frame).mapView);
        ExpectMinimapCentred(Controls(frame).minimapView);
        ExpectNoEmptyBands(frame);
        ExpectNothingCut(frame);
    }
    // With the sheet columns hidden the room view and the minimap take
    // their width.
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Show &VRAM and Palette")));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Show &Tileset")));
    SettleLong();
    {
        SCOPED_TRACE("maximised, two columns");
        EXPECT_GE(Controls(frame).mapView->Scale(), 2);
        ExpectRoomCentred(Controls(frame).mapView);
        ExpectNoEmptyBands(frame);
        ExpectNothingCut(frame);
    }
    frame->Maximize(false);
    EXPECT_TRUE(WaitForMaximized(frame, false));
    ExpectNothingCut(frame);
    CloseProgram(frame);
}

// The window cannot be made so small that a control is cut: the plane
// picker holds the longest plane name.
TEST(WindowFit, NoControlIsCutAtTheSmallestSize) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    frame->SetClientSize(wxSize(200, 150));
    SettleLong();
    ExpectNothingCut(frame);
    wxChoice* planes = Controls(frame).planeChoice;
    int longest = 0;
    for (unsigned i = 0; i < planes->GetCount(); ++i)
        longest = std::max(longest, planes->GetTextExtent(planes->GetString(i)).x);
    EXPECT_GT(planes->GetSize().x, longest);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

// What the plane window paints is what it renders: the enlarged picture,
// its grid lines and the room frame, pixel for pixel on the screen, at whole
// and fractional zooms and off a tile's edge; its scroll bars stand beside
// the picture rather than over it.

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

PlaneWindow* OpenPlaneWindow(MainWindow* frame) {
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* window = frame->PlaneMap();
    if (window) {
        window->Raise();
        Settle();
    }
    return window;
}

// Window pixels whose colour on the screen is not the rendered view's.
int OffTheRendering(ZoomedPictureView* view, const wxImage& screen) {
    const wxSize client = view->GetClientSize();
    wxPoint at;
    const wxImage rendered = view->Rendered(wxRect(wxPoint(0, 0), client), at);
    EXPECT_TRUE(rendered.IsOk());
    const wxRect compared =
        wxRect(at, rendered.GetSize()).Intersect(wxRect(wxPoint(0, 0), client)).Intersect(wxRect(screen.GetSize()));
    EXPECT_GT(compared.width * compared.height, 200 * 200);
    int off = 0;
    for (int y = compared.y; y < compared.GetBottom(); ++y)
        for (int x = compared.x; x < compared.GetRight(); ++x) {
            const int rx = x - at.x, ry = y - at.y;
            if (screen.GetRed(x, y) != rendered.GetRed(rx, ry) || screen.GetGreen(x, y) != rendered.GetGreen(rx, ry) ||
                screen.GetBlue(x, y) != rendered.GetBlue(rx, ry))
                ++off;
        }
    return off;
}

TEST(PlanePaint, TheScreenShowsTheRenderedViewWithGridAndFrame) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    window->ShowGrid(true);
    const struct {
        double zoom;
        wxPoint scroll;
    } cases[] = {{1.0, {0, 0}}, {3.0, {301, 77}}, {1.5, {37, 21}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        view->SetZoom(c.zoom, wxPoint(0, 0));
        view->Scroll(c.scroll);
        ASSERT_EQ(view->GetViewStart(), c.scroll);
        const wxImage screen = ScreenByImport(view, view->GetClientSize());
        ASSERT_TRUE(screen.IsOk());
        EXPECT_EQ(OffTheRendering(view, screen), 0);
    }
    CloseProgram(frame);
}

TEST(PlanePaint, ScrollBarsStandBesideThePicture) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindow(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    view->SetZoom(4, wxPoint(0, 0));
    Settle();
    // The picture is larger than the window both ways: both bars show, and
    // the picture's area is the window less their width.
    ASSERT_GT(view->ShownSize().x, view->GetSize().x);
    ASSERT_GT(view->ShownSize().y, view->GetSize().y);
    EXPECT_LT(view->GetClientSize().x, view->GetSize().x);
    EXPECT_LT(view->GetClientSize().y, view->GetSize().y);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
